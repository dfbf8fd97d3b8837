#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Kelvo

namespace Utils {

class CommunicationsWindowManager;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The user's other open communications in a communication's "Transfer To"
// or "Conference With" menu: one row per other session, titled as its tab,
// shown only while the window's session can really be transferred to it or
// conferenced with it; choosing a row asks the session controller to do it.
class TransferConferenceHandler : public QObject
{
    Q_OBJECT

public:
    // menu: the rows' model, also a fitting parent; isTransfer: the transfer
    // menu (else the conference menu); ownAddress: the own contact's chat
    // address, for the conferencing options.
    TransferConferenceHandler(Menu::MenuModel *menu, bool isTransfer, const QString &ownAddress,
                              CommunicationsWindowManager *windowManager,
                              Kelvo::Controllers::CommsSessionController *controller,
                              Kelvo::Controllers::CommunicationSession *session, QObject *parent);
    ~TransferConferenceHandler() override;

private slots:
    void onSessionCreated(Kelvo::Controllers::CommunicationSession *sess);
    void onSessionRemoved(Kelvo::Controllers::CommunicationSession *sess);
    void onSessionModified(Kelvo::Controllers::CommunicationSession *sess);
    void onSessionAddingToConference();

private:
    void connectToSession(Kelvo::Controllers::CommunicationSession *session);
    void createMenuItem(Kelvo::Controllers::CommunicationSession *session);
    // Where a new row goes: at the n-th separator (3rd in the transfer menu,
    // 1st in the conference menu), else at the end.
    int insertionRow() const;
    void trigger(Kelvo::Controllers::CommunicationSession *session);
    void checkMenuItemVisibility(Kelvo::Controllers::CommunicationSession *session);
    bool isAllowed(Kelvo::Controllers::CommunicationSession *session) const;
    bool ownCallIsExecutive() const;
    bool
    areSessionsBeingMergedAsConference(Kelvo::Controllers::CommunicationSession *session) const;

    QHash<Kelvo::Controllers::CommunicationSession *, QPointer<Menu::MenuItem>> m_MenuItems;
    QPointer<Menu::MenuModel> m_Menu;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    const bool m_IsTransfer;
    const QString m_OwnAddress;
    bool m_AddingToConference = false;
};

} // namespace Utils
