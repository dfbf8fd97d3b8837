#include "kelvo/controllers/communication_session.h"

#include "../sim/server.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/models/chat_model.h"
#include "kelvo/webcollab/webcollab_new.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

CommunicationSession::CommunicationSession(const Info &info, Contacts::IContact *contact,
                                           QObject *parent)
    : Actions::Source(parent)
    , m_Info(info)
    , m_Contact(contact)
{ }

void CommunicationSession::setGroup(bool group)
{
    setPart(Group, group);
}

void CommunicationSession::setContact(Contacts::IContact *contact)
{
    if (m_Contact == contact)
        return;
    m_Contact = contact;
    emit contactChanged();
}

void CommunicationSession::setCall(CallBasePtr *call)
{
    if (m_Call == call)
        return;
    if (m_Call) {
        m_Call->disconnect(this);
        m_Call->deleteLater();
    }
    m_Call = call;
    if (call) {
        call->setParent(this);
        connectCall();
    }
    emit callChanged();
    setPart(Call, call != nullptr);
}

void CommunicationSession::connectCall()
{
    connect(m_Call, &CallBasePtr::callStateChanged, this, &CommunicationSession::callStateChanged);
    connect(m_Call, &CallBasePtr::videoStateChanged, this,
            &CommunicationSession::videoStateChanged);
    connect(m_Call, &CallBasePtr::callTypeChanged, this, &CommunicationSession::callTypeChanged);
    connect(m_Call, &CallBasePtr::callRecordingStateChanged, this,
            &CommunicationSession::callRecordingStateChanged);
    connect(m_Call, &CallBasePtr::closed, this, &CommunicationSession::onCallClosed);
}

// A call that ends leaves the session only when nothing else of it remains.
void CommunicationSession::onCallClosed()
{
    setCall(nullptr);
    if (!chatActive() && !m_Webcollab)
        finish();
}

QList<Actions::ActionData> CommunicationSession::getActions() const
{
    return {};
}

int CommunicationSession::getSourceType() const
{
    return 7;
}

bool CommunicationSession::callActive() const
{
    return m_Call && m_Call->getCallState() != CallBasePtr::NotInACall;
}

void CommunicationSession::setWebCollab(Webcollab::WebcollabNew *webcollab)
{
    if (m_Webcollab == webcollab)
        return;
    if (m_Webcollab)
        m_Webcollab->deleteLater();
    m_Webcollab = webcollab;
    if (webcollab)
        webcollab->setParent(this);
    emit webcollabChanged();
    setPart(Webcollab, webcollab != nullptr);
}

void CommunicationSession::acceptChat()
{
    request(QStringLiteral("acceptChat"), [this](bool ok) {
        if (ok) {
            ensureChatModel();
            setPart(Chat, true);
        }
    });
}

void CommunicationSession::ignoreChat()
{
    request(QStringLiteral("ignoreChat"), [this](bool ok) {
        if (ok)
            setPart(Chat, false);
    });
}

void CommunicationSession::ensureChatModel()
{
    if (!m_ChatModel)
        m_ChatModel = new Models::ChatModel(m_Info.address, this);
}

bool CommunicationSession::sendChatMessage(const QString &text)
{
    Sim::Server *server = Sim::Server::of(this);
    if (m_Info.address.isEmpty() || text.trimmed().isEmpty() || !server) {
        LOG_WARNING << "Chat message of session " << m_Info.sessionId
                    << " not sent: no peer, text or server";
        return false;
    }
    ensureChatModel();
    server->send(
        this, QStringLiteral("sendMessage"),
        {{QStringLiteral("sessionId"), m_Info.sessionId},
         {QStringLiteral("to"), m_Info.address},
         {QStringLiteral("text"), text}},
        [this, text](const Sim::Server::Reply &reply) {
            if (!reply.ok()) {
                emit chatMessageFailed(text, reply.code, reply.text);
                return;
            }
            m_ChatModel->appendMessage(
                {reply.result.value(QStringLiteral("messageId")).toString(), QString(), text,
                 QDateTime::fromString(reply.result.value(QStringLiteral("time")).toString(),
                                       Qt::ISODateWithMs),
                 true});
            setPart(Chat, true);
        });
    return true;
}

void CommunicationSession::receiveChatMessage(const QString &messageId, const QString &senderJid,
                                              const QString &text, const QDateTime &time)
{
    ensureChatModel();
    m_ChatModel->appendMessage({messageId, senderJid, text, time, false});
    setPart(Chat, true);
}

void CommunicationSession::close()
{
    LOG_INFO << "Closing communication session " << m_Info.sessionId;
    if (m_Call)
        m_Call->close();
    setWebCollab(nullptr);
    request(QStringLiteral("closeSession"), [this](bool) {
        setPart(Chat, false);
        finish();
    });
}

void CommunicationSession::finish()
{
    if (m_Finished)
        return;
    m_Finished = true;
    LOG_INFO << "Communication session " << m_Info.sessionId << " ended";
    emit closed();
}

void CommunicationSession::setPart(SessionSubState part, bool on)
{
    if (m_State.testFlag(part) == on)
        return;
    const SessionSubStates old = m_State;
    m_State.setFlag(part, on);
    emit stateChanged();
    if (part == Chat)
        emit chatActiveChanged();
    emit sessionStateChanged(this, static_cast<uint>(old), static_cast<uint>(m_State),
                             m_Info.incoming, false);
}

void CommunicationSession::request(const QString &name, std::function<void(bool ok)> onReply)
{
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Session " << m_Info.sessionId << ": " << name << " not sent, no server";
        onReply(false);
        return;
    }
    server->send(this, name, {{QStringLiteral("sessionId"), m_Info.sessionId}},
                 [onReply](const Sim::Server::Reply &reply) { onReply(reply.ok()); });
}

Contacts::IContact *CommunicationSession::getContact() const
{
    return m_Contact;
}

CallBasePtr *CommunicationSession::getCall() const
{
    return m_Call;
}

Webcollab::WebcollabNew *CommunicationSession::getWebCollab() const
{
    return m_Webcollab;
}

} // namespace Controllers
} // namespace Kelvo
