#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Models {
class Timeline;
}
namespace Sessions {
class SubSession;
}
} // namespace Kelvo

namespace Models {
class ErrorInfoModel;
}

namespace QML {

// What the main window tells about the state of the session: the chat
// connection, the offline mode it brings, and the error banners.
class MainWindowStatus : public QObject
{
    Q_OBJECT

public:
    MainWindowStatus(const MainWindowServices &services, Kelvo::Models::Timeline *history,
                     QObject *parent);

    Models::ErrorInfoModel *errorInfo() const;
    bool isXmppConnected() const;
    bool hasXmppError() const;
    bool isRosterReceived() const;
    bool isOfflineMode() const;
    // Chat rooms may be entered now.
    bool canJoinRooms() const;
    // The chat connection, when the account has chat.
    Kelvo::Sessions::SubSession *xmpp() const;
    void xmppStateChanged(const Kelvo::Sessions::SubSession *subSession);

signals:
    void xmppConnectStateChanged();
    void offlineModeChanged();

private:
    void createErrorInfo(Kelvo::Models::Timeline *history);
    void connectUpdateDownload();
    void connectSearchErrors();

    MainWindowServices m_Services;
    Models::ErrorInfoModel *m_ErrorInfo = nullptr;
    bool m_XmppConnected = false;
    bool m_OfflineMode = false;
};

} // namespace QML
