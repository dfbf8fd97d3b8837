#include "kelvo/controllers/communication_session.h"

#include "../sim/server.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/webcollab/webcollab_new.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

CommunicationSession::CommunicationSession(const Info &info, Contacts::IContact *contact,
                                           QObject *parent)
    : QObject(parent)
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
    connect(m_Call, &CallBasePtr::closed, this, [this] { setCall(nullptr); });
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
    record(QStringLiteral("acceptChat"));
    Sim::Server::instance().respond(this, [this] { setPart(Chat, true); });
}

void CommunicationSession::ignoreChat()
{
    record(QStringLiteral("ignoreChat"));
    Sim::Server::instance().respond(this, [this] { setPart(Chat, false); });
}

void CommunicationSession::close()
{
    LOG_INFO << "Closing communication session " << m_Info.sessionId;
    record(QStringLiteral("closeSession"));
    if (m_Call)
        m_Call->close();
    setWebCollab(nullptr);
    Sim::Server::instance().respond(this, [this] {
        setPart(Chat, false);
        emit closed();
    });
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

void CommunicationSession::record(const QString &request) const
{
    Sim::Server::instance().record(request, {{QStringLiteral("sessionId"), m_Info.sessionId}});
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
