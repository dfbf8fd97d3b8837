#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {
namespace Menu {
class MenuModel;
}

// The user-interface side of one communication session of the core library:
// what its tab or window shows and the rules for ending it.
class CommunicationSessionUiData : public QObject
{
    Q_OBJECT

public:
    CommunicationSessionUiData(Kelvo::Controllers::CommunicationSession *session,
                               Providers::Factory *factory,
                               Kelvo::Sessions::SessionManagerBase *sessionManager,
                               Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent);
    ~CommunicationSessionUiData() override;

    Kelvo::Controllers::CommunicationSession *getSession() const;
    // Whether the session may end without asking the user: always when the
    // user switched the question off; otherwise when no call (and, for a
    // group the user owns, no share) would be cut off.
    bool canCloseWithoutConfirmation() const;

private:
    bool isShareBusy() const;

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Menu::MenuModel> m_MyRoomInvitationsMenuModel;
};

} // namespace Utils
