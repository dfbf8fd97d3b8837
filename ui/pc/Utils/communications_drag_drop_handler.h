#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommsSessionController;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class CommunicationSessionUiHelper;

// Drops of contacts and active communications onto an active communication
// of the main window or a communications window. One per such window; QML
// reaches it as "commsDragDropHandler".
class CommunicationsDragDropHandler : public QObject
{
    Q_OBJECT

public:
    // transferOffered: a single dragged call may be transferred (server
    // configuration item CallTransfer).
    CommunicationsDragDropHandler(Kelvo::Sessions::SessionManagerBase *session,
                                  bool transferOffered, CommunicationSessionUiHelper *uiHelper,
                                  QObject *parent);

    // The two id texts as one: either alone when the other is empty.
    Q_INVOKABLE QString mergeSelections(const QString &actives, const QString &contacts) const;
    // Whether a dropped text is a list of contact ids separated by ",", each
    // decimal and naming a contact of the user; anything else is refused.
    Q_INVOKABLE bool areKnownContactIds(const QString &ids) const;

private:
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<CommunicationSessionUiHelper> m_UiHelper;
    const bool m_TransferOffered;
};

} // namespace Utils
