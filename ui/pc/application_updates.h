#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>

class ApplicationPrompts;
namespace Kelvo {
class Client;
namespace VersionUpdateControl {
class VersionUpdateHandler;
}
} // namespace Kelvo
namespace Utils {
class ClientServices;
class VersionUpdateUIHelper;
} // namespace Utils

// The version updates: the update windows, the choices the user makes in
// them, and the hand-over to the updater.
class ApplicationUpdates : public QObject
{
    Q_OBJECT

public:
    // meetingUrl is the meeting link the updater starts the program again with.
    ApplicationUpdates(const Utils::ClientServices *services, const ApplicationPrompts &prompts,
                       std::function<QUrl()> meetingUrl, QObject *parent);
    ~ApplicationUpdates() override;

    // The client's download and updater reports reach the update windows.
    void connectClient(Kelvo::Client *client);
    // A user who may not install updates hears only of a mandatory one, and
    // the program quits (quitRequested).
    void newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                         bool triggeredByMenu, const QUrl &url);
    // Prepares the updater hand-over: the updater argument file.
    void formatArgumentsForUpdater();
    // Offers again an update that the session already knows; false when there is none.
    bool triggerAvailableUpdate();
    void raiseRequestDialog();
    // The update windows go with the session.
    void sessionClosed();

signals:
    void updateTriggered();
    void closeApplication();
    void updateRejected();
    void updateVersionSkipped();
    void versionUpdateDialogClosed();
    void quitRequested();

private:
    void onAutomaticUpdateAccepted();
    // Writes the updater's texts into the per-user temporary folder.
    void writeUpdaterArgumentsFile();
    // The open session's, else the client's current session's; null without one.
    Kelvo::VersionUpdateControl::VersionUpdateHandler *versionUpdateHandler() const;

    const Utils::ClientServices *m_Services = nullptr;
    const ApplicationPrompts &m_Prompts;
    std::function<QUrl()> m_MeetingUrl;
    QPointer<Utils::VersionUpdateUIHelper> m_Dialogs;
};
