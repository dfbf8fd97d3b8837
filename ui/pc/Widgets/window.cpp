#include "window.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QPair>
#include <QtCore/QTimer>
#include <QtCore/QVector>
#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QShortcut>

namespace Widgets {

namespace {

using ApplicationShortcut
    = QPair<Providers::MenuActionId::Value, Utils::KeyboardShortcuts::Shortcut>;

// Built once per process, on the first window.
const QVector<ApplicationShortcut> &applicationShortcuts()
{
    static const QVector<ApplicationShortcut> table = {
        {Providers::MenuActionId::ActionQuit, Utils::KeyboardShortcuts::sQuit},
        {Providers::MenuActionId::ActionSignOut, Utils::KeyboardShortcuts::sSignOut},
        {Providers::MenuActionId::ActionHelp, Utils::KeyboardShortcuts::sHelp},
    };
    return table;
}

// The user's always-on-top choice.
bool alwaysOnTopSetting()
{
    return Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .value(Kelvo::Setting::SettingKey::AlwaysOnTop, false)
        .toBool();
}

QSize largestWindowSize()
{
    const QRect area = Utils::availableScreenGeometry();
    return area.isValid() ? area.size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

Window::Window(QWidget *parent, bool alwaysOnTop, bool registerWithWindowManager)
    : Utils::WidgetHelpInterface(parent)
{
    // A window also when it has a parent, which then only owns it.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    if (alwaysOnTop || alwaysOnTopSetting())
        setAlwaysOnTop(true);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Give Me a Name"));
    setMaximumSize(largestWindowSize());
    addApplicationShortcuts(registerWithWindowManager);
    addCloseWindowShortcut();
    Utils::centerWidgetOnMainWindowScreen(this);
    m_CentredAt = pos();
}

Window::~Window() = default;

// The constructor centred the window by the size it had before its subclass
// laid it out. Unless someone placed it since, the first show centres it again
// by the size it has now.
void Window::showEvent(QShowEvent *event)
{
    if (!m_Shown && pos() == m_CentredAt)
        Utils::centerWidgetOnMainWindowScreen(this);
    m_Shown = true;
    Utils::WidgetHelpInterface::showEvent(event);
}

void Window::setAlwaysOnTop(bool alwaysOnTop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
}

void Window::showAndActivate()
{
    QTimer::singleShot(0, this, [this] {
        show();
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

void Window::setCanMinimize(bool canMinimize)
{
    setFrameHint(Qt::WindowMinimizeButtonHint, canMinimize);
}

void Window::setCanMaximize(bool canMaximize)
{
    setFrameHint(Qt::WindowMaximizeButtonHint, canMaximize);
}

void Window::setResizable(bool resizable)
{
    setFrameHint(Qt::MSWindowsFixedSizeDialogHint, !resizable);
    fixSize(!resizable);
    setCanMaximize(resizable);
    update();
}

void Window::closeEvent(QCloseEvent *event)
{
    if (canClose())
        event->accept();
    else
        event->ignore();
}

bool Window::canClose()
{
    return true;
}

void Window::setTitle(const QString &title)
{
    setWindowTitle(title);
    setWindowIconText(title);
}

// With the customize hint the frame shows only the buttons enabled explicitly.
void Window::setFrameHint(Qt::WindowType hint, bool on)
{
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(hint, on);
    setWindowFlags(flags);
}

void Window::addApplicationShortcuts(bool registerWithWindowManager)
{
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    if (!services)
        return;
    const Providers::MenuActionProvider *provider = services->menuActionProvider();
    for (const ApplicationShortcut &entry : applicationShortcuts()) {
        auto *shortcut = new QShortcut(Utils::KeyboardShortcuts::getShortcut(entry.second), this);
        shortcut->setContext(Qt::WindowShortcut);
        // Straight to the action's receivers, whether or not the action is enabled.
        QAction *action = provider ? provider->getAction(entry.first) : nullptr;
        CONNECT(shortcut, &QShortcut::activated, action,
                [action] { emit action->triggered(false); });
    }
    if (registerWithWindowManager && services->windowManager())
        services->windowManager()->registerWindow(this);
}

void Window::addCloseWindowShortcut()
{
    auto *shortcut = new QShortcut(
        Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow), this);
    shortcut->setContext(Qt::WindowShortcut);
    CONNECT(shortcut, &QShortcut::activated, this, &QWidget::close);
}

// X11 window managers ignore the fixed-size hint, so a window that may not
// be resized also gets equal minimum and maximum sizes; with a layout they
// follow its contents.
void Window::fixSize(bool fixed)
{
    if (QLayout *windowLayout = layout()) {
        windowLayout->setSizeConstraint(fixed ? QLayout::SetFixedSize
                                              : QLayout::SetDefaultConstraint);
    } else if (fixed) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
    }
    if (!fixed)
        setMaximumSize(largestWindowSize());
}

} // namespace Widgets
