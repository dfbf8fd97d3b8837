#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace Dialogs {
class MessageWindow;
}
namespace QML {
class AutoUpdateRequestDialog;
}

namespace Utils {

class ManualUpdateRequestDialogHelper;

// Shows the version-update dialogs and reports the user's choices. It owns
// every update window through guarded pointers: a window exists exactly
// while its pointer is set, and at most one of each kind exists.
class VersionUpdateUIHelper : public QObject
{
    Q_OBJECT

public:
    explicit VersionUpdateUIHelper(QObject *parent = nullptr);
    ~VersionUpdateUIHelper() override;

    // Whether the current user may install an update; allowWithoutAdminRights
    // lets a user who is no administrator install when the system allows it.
    static bool canInstallUpdate(bool allowWithoutAdminRights);

    void initialize(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                    bool triggeredByMenu, const QUrl &url);
    // Called instead of initialize while an update window is open.
    void reinitializeUpdateDialog(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, const QUrl &url);
    // Any update window but the updater-error message.
    bool isAnyUpdateDialogPresent() const;
    void raiseUpdateRequestDialog();
    // Closes every update window without reporting a rejection.
    void uninitialize();

signals:
    void automaticUpdateAccepted();
    void closeApplication();
    void updateRejected();
    void versionUpdateSkipped();
    void versionUpdateDialogClosed();

public slots:
    void onNoNewUpdate();
    void onDownloadInProgress(qint64 received, qint64 total);
    void onUpdateDownloadError(bool mandatory);
    void onUpdateDownloadStarted();
    void onErrorInStartingUpdater();
    void onVersionUpdateAccepted();
    void onMandatoryUpdateAccepted();
    void onMandatoryUpdateRejected();

private:
    void initializeForAutomaticUpdate(bool isAlreadyDownloaded, bool triggeredByMenu);
    void initializeForManualUpdate(const QUrl &url);
    // Disconnects and closes the request window without a rejection.
    void dropRequestDialog();
    // Closes every other update window, then shows a new information message.
    Dialogs::MessageWindow *showMessage(const QString &title, const QString &text);

    bool m_Mandatory = false;
    bool m_IsAutomaticUpdate = false;
    QPointer<QML::AutoUpdateRequestDialog> m_AutoUpdateRequestDialog;
    QPointer<QML::AutoUpdateRequestDialog> m_UpdateStatusDialog;
    QPointer<ManualUpdateRequestDialogHelper> m_ManualUpdateRequestDialog;
    QPointer<Dialogs::MessageWindow> m_UpdateFailedDialog;
    QPointer<Dialogs::MessageWindow> m_DownloadInProgressDialog;
    QPointer<Dialogs::MessageWindow> m_UpdaterErrorDialog;
};

} // namespace Utils
