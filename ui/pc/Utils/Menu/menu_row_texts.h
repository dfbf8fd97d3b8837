#pragma once

#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/menu_id.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace Utils {

// The translated texts of the menu rows. They keep the translation context
// of the menu action store, whose rows they name; a text depends only on the
// row's id and the state handed in.
class MenuRowTexts
{
    Q_DECLARE_TR_FUNCTIONS(Utils::MenuActionStore)

public:
    // The text of a core-library action row in or outside a communications
    // window, while its kind of communication is active or not; empty for
    // an id without one.
    static QString kelvoActionText(int kelvoActionId, MenuBar::Context::Value context,
                                   bool inCommsWindow, bool active);
    // The texts of the menu-bar action rows and of the menus; the user's
    // room being an external meeting platform's room renames the My Room
    // rows.
    static QString actionText(MenuBar::ActionId::Value id, bool crossLaunchMeeting);
    static QString menuText(MenuBar::MenuId::Value id, bool crossLaunchMeeting);

    // See MenuActionStore::limitText and MenuActionStore::escapeMnemonics.
    static QString limitText(const QString &text, int maxLength, int reservedLength);
    static QString escapeMnemonics(const QString &name);
};

} // namespace Utils
