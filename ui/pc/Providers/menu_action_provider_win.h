#pragma once

#include "menu_action_provider.h"

namespace Providers {

// The provider with the two ready-made menus of the desktop.
class MenuActionProviderWin : public MenuActionProvider
{
    Q_OBJECT

public:
    explicit MenuActionProviderWin(QObject *parent);

    // Lives for one showing.
    QMenu *getActionsMenu() override;
    // The caller owns it.
    QMenu *getOptionsMenu() override;
};

} // namespace Providers
