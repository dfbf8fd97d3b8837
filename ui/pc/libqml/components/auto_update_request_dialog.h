#pragma once

#include "libqml/window/window.h"

namespace QML {

// The request window of an update that the core library installs itself,
// and, without an update, the answer to a check that found nothing. Its
// texts follow the update's kind; a mandatory update that is not downloaded
// yet turns into the download's progress window when accepted. Closing it by
// any means but an accept or a skip reports a rejection, once.
class AutoUpdateRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool mandatory READ isMandatory CONSTANT)
    Q_PROPERTY(QString contentTextTitle READ contentTextTitle NOTIFY contentTextTitleChanged)
    Q_PROPERTY(QString contentText READ contentText NOTIFY contentTextChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(bool triggeredByMenu READ isTriggeredByMenu CONSTANT)
    Q_PROPERTY(bool updateAvailable READ isUpdateAvailable CONSTANT)
    Q_PROPERTY(bool showProgressBar READ isProgressBarShown WRITE showDownloadProgressBar NOTIFY
                   showDownloadProgressChanged)
    Q_PROPERTY(float downloadProgress READ downloadProgress WRITE setDownloadProgress NOTIFY
                   downloadProgressChanged)

public:
    AutoUpdateRequestDialog(bool mandatory, bool isAlreadyDownloaded, bool triggeredByMenu,
                            bool updateAvailable);

    bool isMandatory() const { return m_Mandatory; }
    QString contentTextTitle() const { return m_ContentTextTitle; }
    QString contentText() const { return m_ContentText; }
    QString buttonText() const { return m_ButtonText; }
    bool isTriggeredByMenu() const { return m_TriggeredByMenu; }
    bool isUpdateAvailable() const { return m_UpdateAvailable; }
    bool isProgressBarShown() const { return m_ShowProgressBar; }
    // A percentage, or -1 while the package's size is unknown.
    float downloadProgress() const { return m_DownloadProgress; }

    void showDownloadProgressBar(bool show);
    void setDownloadProgress(int percentage);

    QSize minimumSize() const override;
    QSize maximumSize() const override;

signals:
    void accepted();
    void rejected();
    void mandatoryUpdateAccepted();
    void skipThisVersionUpdate();
    void contentTextTitleChanged();
    void contentTextChanged();
    void buttonTextChanged();
    void showDownloadProgressChanged(bool show);
    void downloadProgressChanged(float percentage);

public slots:
    void accept();
    void reject();
    void skipVersion();
    // Closes the window without reporting a rejection.
    void downloadFailed();
    void showAndActivate() override;

protected:
    bool event(QEvent *event) override;

private:
    void updateTitle();
    void updateTexts();
    void setText(QString &field, const QString &text, void (AutoUpdateRequestDialog::*changed)());

    const bool m_Mandatory;
    const bool m_IsAlreadyDownloaded;
    const bool m_TriggeredByMenu;
    const bool m_UpdateAvailable;
    bool m_RejectOnClose = true;
    bool m_VersionSkipped = false;
    bool m_Closed = false;
    bool m_ShowProgressBar = false;
    float m_DownloadProgress = 0;
    QString m_ContentTextTitle;
    QString m_ContentText;
    QString m_ButtonText;
};

} // namespace QML
