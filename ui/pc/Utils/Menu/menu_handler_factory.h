#pragma once

class QObject;

namespace Utils {

class MenuActionStore;
class MenuBarLayout;

namespace Menu {
class MenuModel;
}

// Makes the handlers that fill the rows of action groups and bind the
// core-library action rows of context layouts. A kind whose handler class is
// not part of the program yet gives null: the store logs that and builds the
// other menus.
class MenuHandlerFactory
{
public:
    enum class Kind {
        SelectionActions,
        ContactsCommsActions,
        ContactActions,
        IncomingCall,
        CommsActions,
        Groups,
        ExecutiveCall,
        CurrentCommunications,
        ExecutiveTransfer,
        TransferConference,
        CommsParticipants
    };

    struct Arguments
    {
        MenuActionStore *store = nullptr;
        // The context layout, null for an action group.
        const MenuBarLayout *layout = nullptr;
        // The menu an action group fills, null for a context.
        Menu::MenuModel *menu = nullptr;
        // What the actions act on, when it is not the store's own source.
        QObject *actionSource = nullptr;
        // The handler follows a source of its own (the contact of a
        // communication, the voice-mail contact) rather than the store's.
        bool ownSource = false;
        // Transfer (true) or conference (false) targets.
        bool transfer = false;
        QObject *parent = nullptr;
    };

    static QObject *create(Kind kind, const Arguments &arguments);
};

} // namespace Utils
