#pragma once

#include "Utils/MenuBar/action_id.h"

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Utils {
class PropertyNotifier;
}
} // namespace Kelvo

namespace Utils {

class MenuActionStore;

namespace Actions {
class ParticipantMenuActions;
}

namespace Menu {
class MenuItem;
}

// Wires the rows of the communications windows and of the participant
// menus: their receivers belong to one communication, its session, UI data,
// share and participants. The objects it looks up while wiring are fixed for
// the row's life.
class CommunicationMenuWiring
{
public:
    CommunicationMenuWiring(MenuActionStore &store, Menu::MenuItem *row);

    void connect(MenuBar::ActionId::Value id);

private:
    // Each recipe takes the id of its row.
    struct Recipe
    {
        MenuBar::ActionId::Value id;
        void (CommunicationMenuWiring::*wire)(MenuBar::ActionId::Value);
    };
    static const Recipe s_Recipes[];

    void connectParticipantsPane(MenuBar::ActionId::Value);
    void connectInCallDialpad(MenuBar::ActionId::Value);
    void connectShowComms(MenuBar::ActionId::Value);
    void connectHideComms(MenuBar::ActionId::Value);
    void connectChatHistory(MenuBar::ActionId::Value);
    void connectSendFile(MenuBar::ActionId::Value);
    void connectCopyAttendees(MenuBar::ActionId::Value);
    void connectParticipantActions(MenuBar::ActionId::Value id);
    void connectDismissAll(MenuBar::ActionId::Value);
    void connectTransferToExecutive(MenuBar::ActionId::Value);
    void connectStartShare(MenuBar::ActionId::Value);
    void connectResumeShare(MenuBar::ActionId::Value);
    void connectStopShare(MenuBar::ActionId::Value);
    void connectShareAction(MenuBar::ActionId::Value id);
    void connectShareScale(MenuBar::ActionId::Value id);
    void connectShowAppWhenSharing(MenuBar::ActionId::Value);
    void connectAllowParticipantShare(MenuBar::ActionId::Value);
    void connectParticipantMute(MenuBar::ActionId::Value id);
    void connectPrivateChat(MenuBar::ActionId::Value);
    void connectModeration(MenuBar::ActionId::Value id);
    // The store's participant, named on the row for the participant actions;
    // null, and logged, without either.
    Kelvo::Data::CommsSessionParticipant *
    bindParticipant(const Actions::ParticipantMenuActions *actions);
    void voteAffiliations(MenuBar::ActionId::Value id,
                          Kelvo::Data::CommsSessionParticipant *participant,
                          Kelvo::Utils::PropertyNotifier *chat);
    void connectStartWebCollab();

    MenuActionStore &m_Store;
    Menu::MenuItem *const m_Row;
    Kelvo::Controllers::CommunicationSession *const m_Session;
};

} // namespace Utils
