#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class CommunicationSessionUiHelper;

// An active call dropped on a monitored colleague of the Team Telephony
// window is transferred to the colleague's line once the user confirms.
class BlfContactsDragDropHandler : public QObject
{
    Q_OBJECT

public:
    // dropAllowed: configuration item CallTransfer.
    BlfContactsDragDropHandler(Kelvo::Sessions::SessionManagerBase *session, bool dropAllowed,
                               CommunicationSessionUiHelper *uiHelper, QObject *parent);

    // text: the dragged session's id, as decimal digits.
    Q_INVOKABLE bool checkDropAllowed(QObject *target, const QString &text) const;
    Q_INVOKABLE void handleDrop(QObject *target, const QString &text);
    void askUserToTransfer(Kelvo::Contacts::IContact *target, const QString &text);

    // The line a call is transferred to: the monitored line's address, else
    // the contact's number.
    static QString transferAddress(const Kelvo::Contacts::IContact *contact);

public slots:
    // mapping: the target contact's id, ",", the session's id.
    void transferButtonClicked(const QString &mapping);

private:
    Kelvo::Controllers::CommunicationSession *sessionOf(const QString &text) const;
    static bool isTransferable(const Kelvo::Controllers::CommunicationSession *session);
    QString draggedPartyName(Kelvo::Controllers::CommunicationSession *session) const;

    QPointer<Kelvo::Controllers::CommsSessionController> m_SessionController;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<CommunicationSessionUiHelper> m_UiHelper;
    const bool m_DropAllowed;
};

} // namespace Utils
