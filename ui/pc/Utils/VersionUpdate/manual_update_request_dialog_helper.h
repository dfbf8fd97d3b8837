#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// The message windows of an update the program cannot install itself: the
// question whether to update, then the instructions, then the download
// address in the web browser and the end of the program.
class ManualUpdateRequestDialogHelper : public QObject
{
    Q_OBJECT

public:
    ManualUpdateRequestDialogHelper(bool mandatory, const QUrl &url);
    ~ManualUpdateRequestDialogHelper() override;

    void showDialog();
    void uninitialize();
    bool isAnyDialogPresent() const;
    void raiseDialog();

signals:
    void mandatoryVersionUpdateRejected();
    void closeApplication();
    void updateDialogClosed();

public slots:
    void onUpdateAccepted();
    void onUpdateRejected();
    void onAdditionalInformationAccepted();

private:
    // Only web addresses are handed to the desktop.
    bool openDownloadAddress() const;

    bool m_Mandatory;
    QUrl m_Url;
    QPointer<Dialogs::MessageWindow> m_NewVersionFoundDialog;
    QPointer<Dialogs::MessageWindow> m_AdditionalInfoDialog;
};

} // namespace Utils
