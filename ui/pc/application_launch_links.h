#pragma once

#include "Utils/Launch/dial_link_pace.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Dialogs {
class MessageWindow;
}
namespace Kelvo {
namespace Communications {
class ProtocolUriSchemeHandler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Utils {
class ClientServices;
struct LaunchLink;
class NimbraUrlHandler;
} // namespace Utils

// The launch links of the application: those of this start's arguments and
// those that later-started instances send. Product links open rooms or go to
// the main window's portal, dial links wait for a session, meeting links go
// to the variant through meetingLinkReceived.
class ApplicationLaunchLinks : public QObject
{
    Q_OBJECT

public:
    ApplicationLaunchLinks(const Utils::ClientServices *services, QObject *parent);
    ~ApplicationLaunchLinks() override;

    // Logs that an argument of this start (index 0 is the program) is no
    // launch link and is ignored, by its scheme and length only.
    static void logIgnoredArgument(int index, const QString &argument);

    void handleArguments();
    // A later start's message: an activation (activationRequested) or the
    // tokens of its arguments, the first its program path.
    void handleMessage(const QString &message);
    void handleMessageTokens(const QStringList &tokens);
    void handleNimbraUrl(const QString &payload);
    // A product link clicked in the main window; only with the session's room ready.
    void handleClickedNimbraLink(const QString &link);
    // Hands a waiting dial link to the session's handler.
    void handleProtocolUrl();
    void showProtocolUriError();

    QUrl meetingUrl() const { return m_VxmeetUrl; }
    void setMeetingUrl(const QUrl &url) { m_VxmeetUrl = url; }

    // The room link waiting for a session opens in it; it is dropped when the session closes.
    void sessionOpened(Kelvo::Sessions::SessionManagerBase &session);
    void sessionClosed();

signals:
    void customPlexaUrlClicked(QString url);
    void meetingLinkReceived(const QUrl &url);
    void activationRequested();

private:
    void handleMessageLink(const Utils::LaunchLink &link);
    void handleDialLink(const Utils::LaunchLink &link);
    static void logFurtherDialLinks(int dialLinks);
    void onLinkRefused();

    QPointer<const Utils::ClientServices> m_Services;
    Utils::NimbraUrlHandler *m_NimbraUrlHandler = nullptr;
    QUrl m_VxmeetUrl;
    // A dial link without its leading "--", waiting for a session.
    QString m_ProtocolUrl;
    QPointer<Kelvo::Communications::ProtocolUriSchemeHandler> m_ProtocolUriSchemeHandler;
    QPointer<Dialogs::MessageWindow> m_InvalidLinkDialog;
    // Drops dial links that come faster than a person opens them.
    Utils::DialLinkPace m_DialPace;
};
