/*
 * Implements the base window that hosts QML content and ties it to the desktop: shortcuts, menus,
 * full screen, staying on top, size limits and style changes. The constructor prepares a QML
 * context with the window as its context object, and loadQML() then creates the content inside it.
 * Many reactions are put off to the event loop through timers or queued calls, so that they run
 * after the current event. State such as full screen is recorded when the window system reports
 * it, not when it is requested. An accepted close event schedules the window's own deletion, so a
 * window that gets closed must live on the heap.
 */
#include "window.h"

#include "Providers/branded_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Services/client_services.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "Utils/Windows/window_manager.h"
#include "libqml/utils/font_registry.h"
#include "libqml/utils/style.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/native_event_observer.h>
#include <quor/checks.h>

#include <QtCore/QThread>
#include <QtGui/QAccessible>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

struct ApplicationShortcut
{
    Providers::MenuActionId::Value action;
    Utils::KeyboardShortcuts::Shortcut shortcut;
};

// addApplicationShortcuts() walks this table, so a further application-wide shortcut needs only a
// row here. Its key sequence must differ from those of the other rows and of the close shortcut,
// since addShortcut() refuses duplicates.
const ApplicationShortcut kApplicationShortcuts[] = {
    {Providers::MenuActionId::ActionQuit, Utils::KeyboardShortcuts::sQuit},
    {Providers::MenuActionId::ActionSignOut, Utils::KeyboardShortcuts::sSignOut},
    {Providers::MenuActionId::ActionHelp, Utils::KeyboardShortcuts::sHelp},
};

// Time between a setFullscreen() request and the actual change of state; a request that starts the
// timer again begins the wait anew.
constexpr int kFullScreenDelayMs = 200;
// The largest window size Qt knows (QWINDOWSIZE_MAX).
constexpr int kMaximumWindowSide = 16777215;

bool isApplicationSettingOn(SettingKey::ApplicationKey key)
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType).value(key).toBool();
}

// This platform has no foreground window of other processes: the window
// with the keyboard focus stands in for it.
WId foregroundWindow()
{
    // Zero means that no window of this application has the focus. It differs from a real window's
    // id, so a forced activation then goes ahead.
    QWindow *focus = QGuiApplication::focusWindow();
    return focus ? focus->winId() : 0;
}

} // namespace

// Shared by all windows, and set only when a QML menu is opened from a QMenu; native menus are
// tracked per window in m_Menu. It turns null by itself when the menu is deleted.
QPointer<QMenu> Window::s_OpenedMenu;

Window::Window(bool alwaysOnTop, bool unused, bool addApplicationShortcuts, QWindow *parent)
    : Utils::QmlHelpInterface(parent)
    , m_Context(new QQmlContext(rootContext()))
    , m_AlwaysOnTop(alwaysOnTop)
{
    Q_UNUSED(unused)
    installEventFilter(this);
    if (addApplicationShortcuts)
        this->addApplicationShortcuts();
    addCloseWindowShortcut();
    // With the argument true the flag is already set, so applyAlwaysOnTop() emits no change. With
    // only the setting on, the flag goes from false to true and alwaysOnTopChanged is emitted.
    if (alwaysOnTop || isApplicationSettingOn(SettingKey::AlwaysOnTop))
        applyAlwaysOnTop(true);
    setIcon(QGuiApplication::windowIcon());
    setResizeMode(QQuickView::SizeRootObjectToView);
    m_Context->setContextObject(this);
    // Left to the event loop, so the limits are first applied after the constructors of derived
    // classes have finished too.
    QTimer::singleShot(0, this, &Window::setMinMaxSizes);
    makeConnections();
    m_FullScreenTimer.setSingleShot(true);
    m_FullScreenTimer.setInterval(kFullScreenDelayMs);
    CONNECT(&m_FullScreenTimer, &QTimer::timeout, this, &Window::changeFullScreenState);
}

Window::Window(QWindow *parent)
    : Window(false, false, true, parent)
{ }

// The order matters: listeners of closing() still find a complete window, then the menu and the
// image providers go, then the content. The context goes last and through deleteLater(), because
// the content was created in it. Inner contexts made by loadQML() are its children and go with it.
Window::~Window()
{
    emit closing();
    closeCurrentMenu();
    if (QQmlEngine *qmlEngine = engine()) {
        for (const QString &id : qAsConst(m_ImageProviderIds))
            qmlEngine->removeImageProvider(id);
    }
    // The QML goes first, while this is still a window: its last bindings
    // read this window, not the bare view it turns into.
    delete rootObject();
    if (m_Context)
        m_Context->deleteLater();
}

// Without the application's services (a plain Qt application) there are no
// application actions to reach.
void Window::addApplicationShortcuts()
{
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    Providers::MenuActionProvider *provider = services ? services->menuActionProvider() : nullptr;
    if (!provider)
        return;
    for (const ApplicationShortcut &entry : kApplicationShortcuts) {
        QAction *action = provider->getAction(entry.action);
        // A null action is registered all the same: its key sequence is then taken, and pressing
        // it does nothing.
        addShortcut(Utils::KeyboardShortcuts::getShortcut(entry.shortcut),
                    new Utils::Functor(
                        [action] {
                            if (action)
                                action->trigger();
                        },
                        this));
    }
}

void Window::addCloseWindowShortcut()
{
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow),
                new Utils::Functor([this] { close(); }, this));
}

void Window::makeConnections()
{
    // A burst of colorsChanged, such as a whole set of branding colours, ends in one
    // nimbraStyleChanged in a later event-loop turn.
    m_StyleChangeTimer.setSingleShot(true);
    m_StyleChangeTimer.setInterval(0);
    CONNECT(Style::instance(), &Style::colorsChanged, &m_StyleChangeTimer,
            QOverload<>::of(&QTimer::start));
    CONNECT(&m_StyleChangeTimer, &QTimer::timeout, this, &Window::nimbraStyleChanged);
    if (QScreen *currentScreen = screen())
        CONNECT(currentScreen, &QScreen::availableGeometryChanged, this, &Window::setMinMaxSizes);
    // While a slot is connected here, Qt leaves a graphics failure to the application instead of
    // ending the program itself.
    CONNECT(this, &QQuickWindow::sceneGraphError, this, &Window::onSceneGraphError);
    // frameSwapped can come from the render thread; the queued connection brings the handler to
    // the window's thread. The connection is kept so that the first call can drop it.
    m_FirstFrameConnection = CONNECT(this, &QQuickWindow::frameSwapped, this,
                                     &Window::onFirstFrameSwapped, Qt::QueuedConnection);
    CONNECT(qGuiApp, &QGuiApplication::screenAdded, this, &Window::windowScreenChanged);
    CONNECT(qGuiApp, &QGuiApplication::screenRemoved, this, &Window::windowScreenChanged);
    CONNECT(this, &QWindow::screenChanged, this, &Window::windowScreenChanged);
    CONNECT(this, &QWindow::screenChanged, this, &Window::setMinMaxSizes);
    CONNECT(this, &Window::isFullscreenChanged, this, &Window::setMinMaxSizes);
    CONNECT(this, &QWindow::windowStateChanged, this, &Window::onWindowStateChanged);
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    if (Kelvo::Utils::NativeEventObserver *observer
        = services ? services->nativeEventObserver() : nullptr)
        CONNECT(observer, &Kelvo::Utils::NativeEventObserver::windowNCAreaClicked, this,
                &Window::onNCAreaClicked);
}

bool Window::loadQML(const QString &url, bool resizeToRoot)
{
    return loadQML(url, resizeToRoot, nullptr);
}

// The object is the context object of a context inside the window's, which
// the content is made in; the window's own context stays as it was.
bool Window::loadQML(const QString &url, bool resizeToRoot, QObject *contextObject)
{
    // The window's text is laid out with the application's faces.
    FontRegistry::waitUntilRegistered();
    const QUrl source = QUrl::fromUserInput(url);
    auto *component = new QQmlComponent(engine(), source, this);
    // On failure the component is discarded before setContent(), so the window keeps the content
    // it had.
    if (component->isError()) {
        LOG_ERROR << component->errorString();
        for (const QQmlError &error : component->errors())
            LOG_ERROR << error.toString();
        delete component;
        return false;
    }
    QQmlContext *context = m_Context;
    if (contextObject) {
        // The first argument makes names that are not found here fall through to the window's
        // context; the second makes that context own this one, so it needs no cleanup of its own.
        context = new QQmlContext(m_Context, m_Context);
        context->setContextObject(contextObject);
    }
    QObject *object = component->create(context);
    if (object)
        object->setParent(this);
    setContent(source, component, object);
    if (!resizeToRoot)
        return true;
    CHECK_RETURN_VAL(rootObject(), false);
    QSize size(static_cast<int>(rootObject()->width()), static_cast<int>(rootObject()->height()));
    // A root without width or height gives the window its minimum size. Otherwise each side is
    // raised on its own: a root of 300x200 with a minimum of 400x100 opens at 400x200. An invalid
    // minimum of -1x-1 leaves a real size as it is.
    size = size.isEmpty() ? minimumSize() : size.expandedTo(minimumSize());
    resize(size);
    setMinMaxSizes();
    return true;
}

void Window::setContextProperty(const QString &name, QObject *value)
{
    // Set on the window's own context, the name is also found from the inner context of a
    // loadQML() call, unless that call's context object has a property of the same name.
    if (m_Context)
        m_Context->setContextProperty(name, value);
}

void Window::addImageProvider(const QString &id, QQmlImageProviderBase *provider)
{
    engine()->addImageProvider(id, provider);
    // The engine owns the provider; the id is remembered so that the destructor can take it out
    // again.
    m_ImageProviderIds.append(id);
}

void Window::addShortcut(const QKeySequence &shortcut, Utils::Functor *functor)
{
    // The first functor registered for a sequence stays; a later one is reported in the log and
    // not stored.
    if (!m_ShortcutSequences.contains(shortcut))
        m_ShortcutSequences.insert(shortcut, functor);
    else
        LOG_ERROR << "addShortcut: " << shortcut.toString()
                  << " condition: ( !m_ShortcutSequences.contains( shortcut ) ) failed";
    // clang-format off
    CHECK(m_ShortcutSequences.contains( shortcut ));
    // clang-format on
}

void Window::doShowAndActivate(bool force)
{
    LOG_DEBUG << "Going to force the window on top: " << (force ? "yes" : "no");
    if (!isVisible())
        show();
    // Showing a window does not bring it back from the task bar, so a minimized one is restored
    // before it is raised.
    if (windowState() == Qt::WindowMinimized)
        showNormal();
    raise();
    requestActivate();
    const WId foreground = foregroundWindow();
    const WId own = winId();
    LOG_DEBUG << "foreground window: " << foreground << ", own window: " << own;
    // The second attempt runs only when forced and when another window, or none, holds the focus
    // after the first one.
    if (!force || foreground == own)
        return;
    LOG_DEBUG << "Forcefully trying to set window on top";
    this->foreground();
    raise();
    requestActivate();
}

// Every window of this process shares the GUI thread, so the foreground
// window's input never needs attaching: activation alone brings it forward.
void Window::foreground()
{
    const Qt::HANDLE current = QThread::currentThreadId();
    LOG_INFO << "curThrID: " << current << ", curFrgHwndThrID: " << current;
    setForeground();
}

void Window::setForeground()
{
    requestActivate();
    // requestActivate() returns nothing, so being hidden is the only failure that can be told
    // here.
    if (!isVisible())
        LOG_ERROR << "SetForegroundWindow returned zero";
}

Utils::TextFieldActionsHandler *
Window::setTextFieldActionsHandler(Utils::TextFieldActionsHandler *handler)
{
    // A null handler makes the window create one for itself. The return value is the handler in
    // use either way.
    m_TextFieldActionsHandler = handler ? handler : new Utils::TextFieldActionsHandler(this);
    return m_TextFieldActionsHandler;
}

bool Window::isMaximized() const
{
    return windowState() == Qt::WindowMaximized;
}

bool Window::isAlwaysOnTop() const
{
    return m_AlwaysOnTop;
}

bool Window::isFullscreen() const
{
    return m_IsFullscreen;
}

bool Window::isFirstFrameShown() const
{
    return m_FirstFrameShown;
}

void Window::onFirstFrameSwapped()
{
    QObject::disconnect(m_FirstFrameConnection);
    // Disconnecting does not withdraw calls that are already queued. Several frames may have been
    // swapped before the first call ran, and this test keeps the signal to one emission.
    if (m_FirstFrameShown)
        return;
    m_FirstFrameShown = true;
    emit firstFrameShownChanged();
}

QString Window::languageChangeProperty() const
{
    return QString();
}

bool Window::isAltPressed() const
{
    return m_AltPressed;
}

void Window::setAltPressed(bool pressed)
{
    if (m_AltPressed == pressed)
        return;
    m_AltPressed = pressed;
    emit altPressedChanged();
}

Utils::Menu::MenuModel *Window::menuModel() const
{
    return m_MenuModel;
}

void Window::setTitle(const QString &title)
{
    // The class name is needed: a plain setTitle() would call this method again without end.
    QWindow::setTitle(title);
}

QString Window::getTitle() const
{
    return QWindow::title();
}

bool Window::handleClose()
{
    // event() asks this on a close request: true lets the window close and be deleted, false makes
    // it ignore the request and stay open.
    return true;
}

QSize Window::minimumSize() const
{
    return QSize();
}

QSize Window::maximumSize() const
{
    return QSize(kMaximumWindowSide, kMaximumWindowSide);
}

void Window::notifyAccessibility(QObject *obj)
{
    if (!obj || !QAccessible::isActive())
        return;
    for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::NameChanged}) {
        QAccessibleEvent event(obj, type);
        // Child -1 stands for the object itself rather than one of its children.
        event.setChild(-1);
        QAccessible::updateAccessibility(&event);
    }
}

QSize Window::boundSizeToLimit(const QSize &original, const QSize &limit) const
{
    // The result touches the limit on at least one side, so small sizes grow as well. With a limit
    // of 200x200, both 400x200 and 100x50 become 200x100.
    return original.scaled(limit, Qt::KeepAspectRatio);
}

QString Window::elideToFitWithOtherText(const QString &textToElide, const QFont &font,
                                        int elideMode, const QString &otherText,
                                        const QFont &otherFont, int totalWidth) const
{
    // The other text is never shortened: of 200 pixels, with 60 taken by it, 140 remain for this
    // one. elideMode carries the number of a Qt::TextElideMode, such as 1 for ElideRight.
    return QFontMetrics(font).elidedText(textToElide, static_cast<Qt::TextElideMode>(elideMode),
                                         totalWidth - calcTextWidth(otherText, otherFont));
}

void Window::ensureWindowFitsScreen(const QSize &newSize)
{
    Utils::ensureWindowFitsScreen(this, newSize.width(), newSize.height());
}

void Window::positionWindowToCenter()
{
    Utils::centerOnOwnScreen(this);
}

void Window::aboutToOpenMenu()
{
    // Only a menu marked by openQmlMenuFor() is deleted; an unmarked one stays with its owner.
    if (s_OpenedMenu && s_OpenedMenu->property("deleteOnClose").toBool())
        delete s_OpenedMenu;
}

void Window::openMenu(QMenu *menu, QPoint pos, bool deleteOnClose,
                      Utils::Menu::MenuModel *menuModel)
{
    if (menu && s_OpenedMenu)
        LOG_ERROR << Q_FUNC_INFO
                  << " can't open new menu before the previous menu has been destroyed";
    const bool modelShowsRows = menuModel && !menuModel->isEmpty(false);
    // A menu needs at least one action, and a model passed along with it must have rows too.
    // Without a menu, the model alone decides. A menu of three actions passes with a null model
    // but not with an empty one.
    const bool valid
        = menu ? !menu->actions().isEmpty() && (!menuModel || modelShowsRows) : modelShowsRows;
    if (!valid) {
        LOG_ERROR << (menu ? "empty" : "null") << " menu";
        LOG_ERROR << (menuModel ? "empty" : "null") << " menuModel";
        // A refused menu is never shown, so no hide would come to delete it; this has to happen
        // here.
        if (deleteOnClose && menu)
            delete menu;
        return;
    }
    // The setting is read at each opening, so a change takes effect with the next menu.
    if (isApplicationSettingOn(SettingKey::QmlMenus))
        openQmlMenuFor(menu, pos, deleteOnClose, menuModel);
    else
        openNativeMenu(menu, pos, deleteOnClose, menuModel);
}

// The window's QML frame drops an open QML menu on menuModelChanged and
// opens one for menuModel on openQmlMenu.
void Window::openQmlMenuFor(QMenu *menu, QPoint pos, bool deleteOnClose,
                            Utils::Menu::MenuModel *menuModel)
{
    // Only a model made here from a QMenu has this window as its parent; one passed in by a caller
    // is left alone.
    if (m_MenuModel && m_MenuModel->parent() == this)
        delete m_MenuModel;
    if (menuModel) {
        m_MenuModel = menuModel;
    } else {
        m_MenuModel = Utils::Menu::MenuModel::createModelFromQMenu(menu, this);
        // QPointers are cleared before destroyed is emitted, so QML asking for the model on this
        // signal gets null and not a dying object.
        CONNECT(m_MenuModel.data(), &QObject::destroyed, this, &Window::menuModelChanged);
        if (deleteOnClose)
            CONNECT(m_MenuModel.data(), &QObject::destroyed, menu, &QObject::deleteLater);
        menu->setProperty("deleteOnClose", deleteOnClose);
        aboutToOpenMenu();
        s_OpenedMenu = menu;
    }
    emit menuModelChanged();
    emit openQmlMenu(pos);
}

QPoint Window::pointerPosition() const
{
    return mapFromGlobal(QCursor::pos());
}

// A menu made here from a model always goes when it hides.
void Window::openNativeMenu(QMenu *menu, QPoint pos, bool deleteOnClose,
                            Utils::Menu::MenuModel *menuModel)
{
    if (!menu) {
        menu = new QMenu;
        new Utils::Menu::MenuAdapter(menuModel, menu, -1);
        deleteOnClose = true;
    }
    // A position of (0, 0) counts as not given and means the mouse pointer; any other is taken in
    // window coordinates.
    const QPoint globalPos = pos.isNull() ? QCursor::pos() : mapToGlobal(pos);
    // The menu is still at work while it emits aboutToHide, so its deletion waits for the event
    // loop.
    if (deleteOnClose)
        CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPos);
    m_Menu = menu;
    CONNECT(menu, &QMenu::aboutToHide, this, &Window::disconnectMenuClosingSignals);
    connectMenuClosingSignals();
}

void Window::connectMenuClosingSignals()
{
    // An open native menu does not follow the window, so any move or resize closes it. The
    // connections are kept because they must end with this menu.
    m_MenuClosingConnections
        = {CONNECT(this, &QWindow::xChanged, this, &Window::closeCurrentMenu),
           CONNECT(this, &QWindow::yChanged, this, &Window::closeCurrentMenu),
           CONNECT(this, &QWindow::widthChanged, this, &Window::closeCurrentMenu),
           CONNECT(this, &QWindow::heightChanged, this, &Window::closeCurrentMenu)};
}

void Window::disconnectMenuClosingSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_MenuClosingConnections))
        disconnect(connection);
    m_MenuClosingConnections.clear();
}

void Window::closeCurrentMenu()
{
    if (m_Menu)
        m_Menu->close();
}

void Window::showAndActivate()
{
    doShowAndActivate(false);
}

bool Window::setAlwaysOnTop(bool onTop)
{
    return applyAlwaysOnTop(onTop);
}

// A failed topmost call leaves the flag as it was.
bool Window::applyAlwaysOnTop(bool onTop)
{
    const bool applied = Utils::setWindowTopmost(this, onTop);
    if (applied && onTop != m_AlwaysOnTop) {
        m_AlwaysOnTop = onTop;
        emit alwaysOnTopChanged(onTop);
    }
    return applied;
}

void Window::setFullscreen(bool set)
{
    const Qt::WindowState state = windowState();
    // Remembered on the way in, for the way out: a maximized window that went to full screen
    // returns to maximized, any other to normal.
    if (set)
        m_SavedWindowState = state;
    LOG_INFO << "Current window state: " << int(state)
             << QStringLiteral(", %1 fullscreen")
                    .arg(set ? QStringLiteral("set") : QStringLiteral("unset"));
    const bool fullscreen = state == Qt::WindowFullScreen;
    if (fullscreen != set)
        m_FullScreenTimer.start();
}

void Window::setMinMaxSizes()
{
    const QSize minimum = minimumSize();
    const QSize maximum = maximumSize();
    QWindow::setMinimumSize(minimum);
    QWindow::setMaximumSize(maximum);
    // The maximum is applied last and wins over a larger minimum. A size of 300x900 with limits
    // 400x100 and 800x600 becomes 400x600.
    const QSize bounded = size().expandedTo(minimum).boundedTo(maximum);
    // A window at (0, 0) is only resized, so that this call does not fix an explicit position for
    // it.
    if (position() != QPoint(0, 0))
        setGeometry(QRect(position(), bounded));
    else
        resize(bounded);
}

int Window::calcTextWidth(const QString &text, const QFont &font) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

void Window::onActiveChanged()
{
    if (!isActive())
        return;
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    if (!services) {
        LOG_ERROR << "The application's services are missing";
        return;
    }
    Kelvo::Utils::NativeEventObserver *observer = services->nativeEventObserver();
    if (!observer)
        return;
    // Runs at every activation; without disconnecting first, each one would add a connection, and
    // the window would hide and show several times for one change.
    disconnect(observer, &Kelvo::Utils::NativeEventObserver::desktopVisibleChanged, this,
               &Window::onDesktopVisibleChanged);
    CONNECT(observer, &Kelvo::Utils::NativeEventObserver::desktopVisibleChanged, this,
            &Window::onDesktopVisibleChanged);
}

// Hiding and showing again makes the window paint once the desktop is back.
bool Window::onDesktopVisibleChanged(bool desktopVisible)
{
    if (!desktopVisible)
        return false;
    LOG_TRACE << "Desktop has become back visible";
    if (!isVisible())
        return false;
    LOG_TRACE << "Updating window";
    // Read before hiding, so that a maximized or full-screen window comes back in the same state.
    const Qt::WindowStates states = windowStates();
    hide();
    setWindowStates(states);
    setVisible(true);
    return true;
}

void Window::onNCAreaClicked(WId id)
{
    // The observer reports clicks by window id, so those on other windows are dropped here.
    if (id == winId())
        emit ncAreaClicked();
}

bool Window::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::WindowStateChange:
        closeCurrentMenu();
        break;
    case QEvent::Leave:
        emit leaveEvent();
        break;
    case QEvent::Close:
        if (!handleClose()) {
            // Returning here keeps the refused event from the base class and skips the deletion
            // below.
            event->ignore();
            return true;
        }
        event->accept();
        deleteLater();
        break;
    case QEvent::LanguageChange:
        emit languageChanged();
        event->accept();
        break;
    default:
        break;
    }
    return Utils::QmlHelpInterface::event(event);
}

// The key event is never consumed: the focused item still gets it, and the
// functor runs after it from the event loop.
bool Window::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Key and modifiers form a single combination, so Ctrl+W matches a sequence stored for
        // Ctrl+W, while a stored sequence of several successive combinations never matches.
        const QKeySequence sequence(keyEvent->key() | int(keyEvent->modifiers()));
        Utils::Functor *functor = m_ShortcutSequences.value(sequence);
        // The method is called by name, so exec must remain known to the functor's meta-object; a
        // failed lookup shows only in the log at run time.
        if (functor && !QMetaObject::invokeMethod(functor, "exec", Qt::QueuedConnection))
            LOG_ERROR << "QMetaObject::invokeMethod( functor, \"exec\", Qt::QueuedConnection )"
                      << " failed";
    }
    return Utils::QmlHelpInterface::eventFilter(object, event);
}

// Nudging the window once after its first expose makes some platforms lay
// out its content at the right place.
void Window::exposeEvent(QExposeEvent *event)
{
    if (m_FirstExpose && isExposed()) {
        m_FirstExpose = false;
        QTimer::singleShot(0, this, [this] {
            const QPoint position = this->position();
            // Setting the same position would change nothing, so the window goes one pixel down
            // and back: (100, 50), (100, 51), (100, 50).
            setPosition(position.x(), position.y() + 1);
            setPosition(position);
        });
    }
    Utils::QmlHelpInterface::exposeEvent(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    // The base class runs first and fits the root object to the window, so receivers of
    // sizeChanged() find the content at its new size.
    Utils::QmlHelpInterface::resizeEvent(event);
    emit sizeChanged();
}

void Window::focusOutEvent(QFocusEvent *event)
{
    Utils::QmlHelpInterface::focusOutEvent(event);
    // Losing the focus to a popup does not count as leaving the menu bar.
    if (event->reason() != Qt::PopupFocusReason)
        emit menuBarFocusOut(Qt::OtherFocusReason);
}

void Window::mousePressEvent(QMouseEvent *event)
{
    Utils::QmlHelpInterface::mousePressEvent(event);
    emit menuBarFocusOut(Qt::MouseFocusReason);
}

void Window::changeFullScreenState()
{
    // Decides by the state last reported, and leaves the flag alone: onWindowStateChanged()
    // updates it once the change has happened.
    if (!m_IsFullscreen)
        showFullScreen();
    else if (m_SavedWindowState == Qt::WindowMaximized)
        showMaximized();
    else
        showNormal();
}

void Window::onWindowStateChanged(Qt::WindowState windowState)
{
    // Also catches changes that did not start in setFullscreen(). Changes between other states,
    // such as normal to maximized, end at the comparison below.
    const bool fullscreen = windowState & Qt::WindowFullScreen;
    if (fullscreen == m_IsFullscreen)
        return;
    m_IsFullscreen = fullscreen;
    emit isFullscreenChanged(fullscreen);
}

void Window::onSceneGraphError(QQuickWindow::SceneGraphError error, const QString &message)
{
    Q_UNUSED(error)
    LOG_ERROR << "Error rendering window content: " << message;
    if (Utils::ClientServices *services = Utils::ClientServices::forWindows())
        emit services->sceneGraphFailed();
}

QObject *Window::self()
{
    return this;
}

QObject *Window::style() const
{
    return Style::instance();
}

QObject *Window::brandedImages() const
{
    return Providers::BrandedImageProvider::instance();
}

QObject *Window::flippedImages() const
{
    return Providers::FlippedImageProvider::instance();
}

QObject *Window::textFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

} // namespace QML
