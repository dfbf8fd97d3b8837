#include "communication_session_ui_data.h"

#include "Providers/factory.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>

namespace Utils {

using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::SettingKey;
using Kelvo::Webcollab::WebcollabNew;

CommunicationSessionUiData::CommunicationSessionUiData(
    Kelvo::Controllers::CommunicationSession *session, Providers::Factory *factory,
    Kelvo::Sessions::SessionManagerBase *sessionManager,
    Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_ProvidersFactory(factory)
    , m_SessionManager(sessionManager)
    , m_MyRoomInvitationsMenuModel(myRoomInvitationsMenuModel)
{ }

CommunicationSessionUiData::~CommunicationSessionUiData() = default;

Kelvo::Controllers::CommunicationSession *CommunicationSessionUiData::getSession() const
{
    return m_Session;
}

bool CommunicationSessionUiData::canCloseWithoutConfirmation() const
{
    const QString user = m_SessionManager ? m_SessionManager->getUsername() : QString();
    if (!Kelvo::Setting::Settings(SettingKey::UserType, user)
             .value(SettingKey::ConfirmEndingCommunications)
             .toBool())
        return true;
    if (!m_Session)
        return true;
    if (m_Session->isGroup() && m_Session->isSessionOwner())
        return !m_Session->callActive()
            && (Kelvo::Setting::Settings::isUCaaSVariant() || !isShareBusy());
    if (!m_Session->callActive())
        return true;
    // Calls set up through the server's call control go on without this client.
    const CallBasePtr::CallType type = m_Session->getCall()->getCallType();
    return type == CallBasePtr::Jask || type == CallBasePtr::JaskConference;
}

// A share is busy unless it is idle, failed, or joined while the user holds the floor.
bool CommunicationSessionUiData::isShareBusy() const
{
    const WebcollabNew *share = m_Session->getWebCollab();
    if (!share)
        return false;
    switch (share->getState()) {
    case WebcollabNew::None:
    case WebcollabNew::Error:
        return false;
    case WebcollabNew::Joined:
        return !share->isFloorHolder();
    default:
        return true;
    }
}

} // namespace Utils
