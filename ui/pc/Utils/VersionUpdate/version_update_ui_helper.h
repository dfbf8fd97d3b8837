#pragma once

#include <QtCore/QObject>

namespace Utils {

// Shows the version-update dialogs and reports the user's choices.
class VersionUpdateUIHelper : public QObject
{
    Q_OBJECT

public:
    explicit VersionUpdateUIHelper(QObject *parent = nullptr);

signals:
    void automaticUpdateAccepted();
    void closeApplication();
    void updateRejected();
    void versionUpdateSkipped();
    void versionUpdateDialogClosed();

public slots:
    void onNoNewUpdate();
    void onDownloadInProgress();
    void onUpdateDownloadError();
    void onUpdateDownloadStarted();
    void onErrorInStartingUpdater();
};

} // namespace Utils
