/*
 * Takes a dragged session id and a target contact from the hover check through a question to the
 * transfer itself. checkDropAllowed() answers while dragging, handleDrop() opens the question, and
 * the click on its button calls transferButtonClicked(). Between these steps only ids travel, and
 * each step looks the session up again, because the call may end or the contact vanish while the
 * user decides. Session, contacts and helper are held by QPointer, so their destruction reads as
 * null.
 */
#include "blf_contacts_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace Utils {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

// Dragged ids come from QML: only plain decimal digits name something.
bool isDecimal(const QString &text)
{
    // Nine digits at most keep toInt() within range: 999999999 fits a 32-bit int, while some
    // ten-digit numbers don't. Signs, blanks and an empty text are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

BlfContactsDragDropHandler::BlfContactsDragDropHandler(Kelvo::Sessions::SessionManagerBase *session,
                                                       bool dropAllowed,
                                                       CommunicationSessionUiHelper *uiHelper,
                                                       QObject *parent)
    : QObject(parent)
    , m_SessionController(session ? session->commsSessionController() : nullptr)
    , m_Contacts(session ? session->contactsManager() : nullptr)
    , m_UiHelper(uiHelper)
    , m_DropAllowed(dropAllowed)
{ }

QString BlfContactsDragDropHandler::transferAddress(const IContact *contact)
{
    if (!contact)
        return QString();
    // The order is the preference: with an empty BlfAddress, work phone "200" and extension "15",
    // the answer is "200". An empty result means the contact can't be a target.
    for (Properties::Key key : {Properties::BlfAddress, Properties::WorkPhone,
                                Properties::ExtensionNumber, Properties::MobilePhone}) {
        const QString address = contact->getPropertyValue(key).toString();
        if (!address.isEmpty())
            return address;
    }
    return QString();
}

CommunicationSession *BlfContactsDragDropHandler::sessionOf(const QString &text) const
{
    if (!m_SessionController || !isDecimal(text))
        return nullptr;
    return m_SessionController->getSession(text.toInt(nullptr, 10));
}

bool BlfContactsDragDropHandler::isTransferable(const CommunicationSession *session)
{
    // A null session is accepted and gives false, so callers can pass the result of sessionOf()
    // straight in.
    const CallBasePtr *call = session ? session->getCall() : nullptr;
    return call
        && (call->getCallState() == CallBasePtr::InACall
            || call->getCallState() == CallBasePtr::OnHold);
}

bool BlfContactsDragDropHandler::checkDropAllowed(QObject *target, const QString &text) const
{
    if (text.contains(QLatin1Char(',')) || !m_DropAllowed)
        return false;
    // An object that isn't a contact casts to null, for which transferAddress() returns an empty
    // text, so one test refuses both cases.
    if (transferAddress(qobject_cast<IContact *>(target)).isEmpty())
        return false;
    return isTransferable(sessionOf(text));
}

void BlfContactsDragDropHandler::handleDrop(QObject *target, const QString &text)
{
    askUserToTransfer(qobject_cast<IContact *>(target), text);
}

QString BlfContactsDragDropHandler::draggedPartyName(CommunicationSession *session) const
{
    // The session must not be null here; askUserToTransfer() makes sure of it through
    // isTransferable(). A room session is named by its title, others by their contact.
    if (session->isMyRoomSession())
        return m_UiHelper ? m_UiHelper->getFormCommunicationTitle(session) : QString();
    const IContact *contact = session->getContact();
    return contact ? contact->getDisplayName() : QString();
}

void BlfContactsDragDropHandler::askUserToTransfer(IContact *target, const QString &text)
{
    CommunicationSession *session = sessionOf(text);
    if (!target || !isTransferable(session))
        return;
    const QString targetName = target->getDisplayName();
    const QString partyName = draggedPartyName(session);
    // Without both names the question would have a gap, so the drop is dropped silently.
    if (targetName.isEmpty() || partyName.isEmpty())
        return;
    Dialogs::MessageWindow *box = Dialogs::MessageWindow::asynch_question(
        tr("Transfer"), tr("Do you want to transfer %1 to %2?").arg(partyName, targetName), false,
        QDialogButtonBox::Cancel);
    // The names come from the server: never rich text.
    box->getTextLabel()->setTextFormat(Qt::PlainText);
    // The question goes when the call ends before the user answers.
    if (CallBasePtr *call = session->getCall()) {
        // The box is the context object of this connection, so the lambda can't run with a
        // destroyed box. A move between InACall and OnHold leaves the question open.
        CONNECT(call, &CallBasePtr::callStateChanged, box, [box](CallBasePtr *changed) {
            const CallBasePtr::CallState state = changed->getCallState();
            if (state == CallBasePtr::Disconnected || state == CallBasePtr::NotInACall)
                box->close();
        });
    }
    CONNECT(session, &CommunicationSession::closed, box, &QWidget::close);
    QPushButton *transfer = box->addButton(tr("Transfer"), QDialogButtonBox::AcceptRole, false);
    // Ids are kept instead of pointers, since either object may be gone at the click. Contact 42
    // and session 7 give "42,7".
    const QString mapping = QString::number(target->getId()) + QLatin1Char(',') + text;
    CONNECT(transfer, &QPushButton::clicked, this,
            [this, mapping] { transferButtonClicked(mapping); });
    box->setFocusOnButton(QDialogButtonBox::Cancel);
}

void BlfContactsDragDropHandler::transferButtonClicked(const QString &mapping)
{
    const QStringList parts = mapping.split(QLatin1Char(','));
    // Only the contact id is checked here; sessionOf() applies the same digit check to the second
    // part.
    if (parts.size() < 2 || !isDecimal(parts.at(0)))
        return;
    CommunicationSession *session = sessionOf(parts.at(1));
    const IContact *contact = m_Contacts ? m_Contacts->getContact(parts.at(0).toInt()) : nullptr;
    const QString address = transferAddress(contact);
    // A contact that is gone has an empty address too, so past this test the contact is not null.
    if (!session || address.isEmpty()) {
        LOG_WARNING << "Transfer not made: the call or the colleague is gone";
        return;
    }
    LOG_INFO << "Transferring session " << session->getSessionId() << " to contact "
             << contact->getId();
    session->transferCall(address);
}

} // namespace Utils
