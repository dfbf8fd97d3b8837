#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

class QAction;
class QObject;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Controllers {
class CommsSessionController;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// The "Add Room" row under the My Room button: offered when project rooms
// may be created, enabled while chat is on and connected.
class RoomPopupRows
{
    Q_DECLARE_TR_FUNCTIONS(Utils::MenuHandler)

public:
    RoomPopupRows(Kelvo::Sessions::SessionManagerBase *session,
                  Kelvo::Actions::Provider *actionsProvider,
                  Kelvo::Controllers::CommsSessionController *commsController,
                  const Kelvo::Configuration::Config *configuration);

    // "Add Room", a child of parent; null when project rooms may not be
    // created. The row follows the chat connection while owner lives.
    QAction *createAddRoomAction(QObject *parent, const QObject *owner) const;
    // Chat must be on and connected. The provider offers its Chat action
    // only for a selected contact; when it has one, that action must be
    // enabled too.
    bool canAddRoom() const;

private:
    bool configured(int item) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsController;
    QPointer<const Kelvo::Configuration::Config> m_Configuration;
};

} // namespace Utils
