#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo

namespace Utils {

class MenuActionStore;

// The session actions of a communications window's Communication menu (chat,
// call, call from the phone, video): each row is bound to the session's core
// action of the same id and shows only while the session offers it.
class CommsActionsHandler : public QObject
{
    Q_OBJECT

public:
    CommsActionsHandler(MenuActionStore *store, const MenuBarLayout &layout,
                        Kelvo::Controllers::CommunicationSession *session,
                        Kelvo::Actions::Provider *provider, QObject *parent);
    ~CommsActionsHandler() override;

private slots:
    void onCheckActions();

private:
    QPointer<MenuActionStore> m_Store;
    const MenuBarLayout m_Layout;
    QPointer<Kelvo::Actions::Provider> m_ActionsProvider;
};

} // namespace Utils
