/*
 * Turns key presses seen anywhere in the application into calls of the handler's own methods. The
 * event filter passes each press on once, onKeyPress joins modifiers and held keys into one
 * combination, and the shortcut map gives the method name, which is invoked through the
 * meta-object system.
 */
#include "shortcut_handler.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/style_view.h"

#include <quor/checks.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>

namespace Utils {

namespace {

// Must match the signal's name exactly, because it is looked up only at run time.
const char s_SessionDebugWindow[] = "showSessionDebugWindow";

bool isPlainKey(int key)
{
    // Modifier keys are left out: they come in through keyboardModifiers() and would otherwise be
    // counted twice.
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F35);
}

QKeySequence sessionDebugWindowSequence()
{
    return KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowSessionDebugWindow);
}

} // namespace

ShortcutHandler::ShortcutHandler(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = qApp)
        application->installEventFilter(this);
    // The map is keyed by sequence, so of two shortcuts with the same sequence only the later one
    // inserted would remain.
    m_Shortcuts.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowStyleView),
                       QStringLiteral("showStyleView"));
    m_Shortcuts.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowQmlLoggerWindow),
                       QStringLiteral("showQmlLoggerWindow"));
}

void ShortcutHandler::enableSessionShortcuts(const Kelvo::Configuration::Config *config)
{
    CHECK_RETURN(config);
    m_Shortcuts.insert(sessionDebugWindowSequence(), QString::fromLatin1(s_SessionDebugWindow));
    emit shortcutsChanged();
}

void ShortcutHandler::disableSessionShortcuts()
{
    m_Shortcuts.remove(sessionDebugWindowSequence());
    emit shortcutsChanged();
}

QStringList ShortcutHandler::activeShortcuts() const
{
    return m_Shortcuts.values();
}

void ShortcutHandler::shortcutLinkClicked(const QString &name)
{
    if (!QMetaObject::invokeMethod(this, name.toUtf8().constData()))
        LOG_ERROR << "QMetaObject::invokeMethod( this, name.toUtf8().constData() )"
                  << " failed";
}

void ShortcutHandler::showQmlLoggerWindow()
{
    QML::Window *window = QML::QmlLoggerWindow::instance();
    window->showAndActivate();
}

// A second use reloads the open window's QML.
void ShortcutHandler::showStyleView()
{
    QML::StyleView *view = QML::StyleView::instance();
    if (!view)
        view = new QML::StyleView(nullptr);
    view->loadContent();
    view->show();
}

// One key press reaches the filter once per receiver it is delivered to (the
// window, the focus item, its parents); it counts only at its first delivery.
bool ShortcutHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const PressIdentity identity{press, press->key(), press->timestamp()};
        if (!(identity == m_LastPress)) {
            m_LastPress = identity;
            onKeyPress(press->key());
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Any release forgets all held keys, so a key still down counts again only with its next
        // press event.
        m_HeldKeys.clear();
        m_LastPress = PressIdentity();
    }
    return QObject::eventFilter(watched, event);
}

// Held plain keys add up, so a sequence can also be reached by holding
// several keys at once.
void ShortcutHandler::onKeyPress(int key)
{
    if (isPlainKey(key))
        m_HeldKeys.insert(key);
    // Ctrl+Shift+D gives 0x04000000 + 0x02000000 + 0x44 = 0x06000044, the value Qt uses for that
    // shortcut. With K held as well, 0x4B is added and the order of the two letters makes no
    // difference.
    int combination = int(QGuiApplication::keyboardModifiers());
    for (const int held : qAsConst(m_HeldKeys))
        combination += held;
    const QString name = m_Shortcuts.value(QKeySequence(combination));
    if (!name.isEmpty())
        shortcutLinkClicked(name);
}

} // namespace Utils
