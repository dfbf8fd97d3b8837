#pragma once

#include "Utils/Windows/widget_help_interface.h"

#include <QtCore/QPoint>

class QCloseEvent;
class QShowEvent;

namespace Widgets {

// Base of every widget window: deletes itself when closed, reacts to the
// application's help, quit, sign-out and close-window shortcuts, stays on top
// when asked to or when the user chose so, opens centred and never grows
// beyond the available screen area.
class Window : public Utils::WidgetHelpInterface
{
    Q_OBJECT

public:
    Window(QWidget *parent, bool alwaysOnTop, bool registerWithWindowManager);
    ~Window() override;

    void setAlwaysOnTop(bool alwaysOnTop);
    // Sets the window title and the icon text.
    virtual void setTitle(const QString &title);

public slots:
    // Shows, restores, raises and activates the window from the event loop.
    void showAndActivate();
    void setCanMinimize(bool canMinimize);
    void setCanMaximize(bool canMaximize);
    void setResizable(bool resizable);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Whether a close request may proceed.
    virtual bool canClose();

private:
    void setFrameHint(Qt::WindowType hint, bool on);
    void addApplicationShortcuts(bool registerWithWindowManager);
    void addCloseWindowShortcut();
    void fixSize(bool fixed);

    // Where the constructor centred the window, and whether it has shown.
    QPoint m_CentredAt;
    bool m_Shown = false;
};

} // namespace Widgets
