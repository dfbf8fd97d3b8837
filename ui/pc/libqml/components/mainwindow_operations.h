#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Providers {
class DefaultCallActionProvider;
}

namespace QML {

class MainWindowActiveComms;
class Window;

// How the main window gets out of the way around calls: it minimises again
// or goes to the background after the calls it was raised for, and hides
// when closed. A choice of the user (maximising, always on top, full screen,
// another chat) ends the automatic minimising.
class MainWindowOperations : public QObject
{
    Q_OBJECT

public:
    MainWindowOperations(const MainWindowServices &services,
                         const Providers::DefaultCallActionProvider *defaultCallProvider,
                         const MainWindowActiveComms &activeComms, Window &window);

    bool needsToMinimize() const;
    void setNeedsToMinimize(bool needsToMinimize);
    void aboutToAnswerCall();
    void aboutToMakeCall(const QString &jid, bool &canSucceed);
    // The last active communication is over: the window goes back where it was.
    void activeCommsEnded();
    void disableAutoMinimize();
    void callAdded(const QString &jid);
    void chatChangedActivity(const QString &jid);
    // A program pinned to the taskbar stays there as a minimised window.
    void hideToBackground();

private:
    bool isMinimizedOrHidden() const;
    bool isWindowingModel() const;

    MainWindowServices m_Services;
    QPointer<const Providers::DefaultCallActionProvider> m_DefaultCallProvider;
    const MainWindowActiveComms &m_ActiveComms;
    Window &m_Window;
    bool m_NeedsToMinimize = false;
    bool m_NeedsToGoToBackground = false;
    QString m_JidToMinimize;
};

} // namespace QML
