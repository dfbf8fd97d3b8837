/*
 * Keeps one user-interface object for each communication session it is told of, from the session's
 * creation to its destruction. Initialize() connects to the session controller; each new session
 * then gets its object in the map and the communications model, and its destroyed signal takes the
 * object out again. The map is the shared state behind the lookups, and the manager owns the
 * objects in it. Beside this it prepares an ad hoc contact for voice mail, whose actions
 * checkVoiceMails() triggers.
 */
#include "communications_window_manager.h"

#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_data.h"
#include "notificationmanager.h"
#include "preferences_watcher.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/voice_mail_number_helper.h>
#include <quor/apache_logger.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <algorithm>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Kelvo::Controllers::CommunicationSession;

namespace {

// With audio calls voice mail is dialled by the client, else from the phone.

} // namespace

CommunicationsWindowManager::CommunicationsWindowManager(
    NotificationManager *notificationManager, Kelvo::Contacts::Contacts *contactsManager,
    Preferences::Watcher * /*pw: heard by the call windows' helper*/)
    : m_CommsModel(new Models::CommunicationsModel(this))
    , m_TabbedCommsModel(new Models::TabbedCommunicationsModel(this))
    , m_NotificationManager(notificationManager)
    , m_ContactsManager(contactsManager)
{
    // Registered under its full name, so that the meta-type system can find the pointer type by
    // that text.
    qRegisterMetaType<CommunicationSessionUiData *>("Utils::CommunicationSessionUiData*");
}

CommunicationsWindowManager::~CommunicationsWindowManager()
{
    // The contact has no other owner here; it is null, and the delete harmless, when no voice mail
    // number ever came.
    delete m_VoiceMailContact;
}

bool CommunicationsWindowManager::Initialize(Kelvo::Sessions::SessionManagerBase *session,
                                             Providers::Factory *factory)
{
    m_Session = session;
    m_ProvidersFactory = factory;
    // The members are set before this test, so a call with a null session also clears the earlier
    // one; it returns false and connects nothing.
    if (!session)
        return false;
    CONNECT(session->commsSessionController(),
            &Kelvo::Controllers::CommsSessionController::sessionCreated, this,
            &CommunicationsWindowManager::sessionCreated);
    // Must follow the assignments above, since it reads both the session and the factory from the
    // members.
    initMWI();
    return true;
}

// Runs once from Initialize() and, while the number is still empty, again at each change of it.
// Once the contact exists, further calls return at once, so there is only one contact and one
// provider.
void CommunicationsWindowManager::initMWI()
{
    Kelvo::Utils::VoiceMailNumberHelper *helper
        = m_Session ? m_Session->getVoiceMailNumberHelper() : nullptr;
    if (m_VoiceMailContact || !helper)
        return;
    // Drops the connection of an earlier run before a new one may be made. Otherwise two runs with
    // an empty number would leave two connections, and the next change would call this method
    // twice.
    disconnect(helper, nullptr, this, nullptr);
    const QString number = helper->getVoiceMailNumber();
    if (number.isEmpty()) {
        CONNECT(helper, &Kelvo::Utils::VoiceMailNumberHelper::voiceMailNumberChanged, this,
                &CommunicationsWindowManager::initMWI);
        return;
    }
    if (!m_ContactsManager || !m_ProvidersFactory)
        return;
    m_VoiceMailContact = m_ContactsManager->createContact(-1);
    m_VoiceMailContact->setAdHoc(true);
    m_VoiceMailContact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    m_VoiceMailActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    using Kelvo::Actions::Action;
    // checkVoiceMails() looks up just these three actions; one added there has to be accepted here
    // too.
    m_VoiceMailActionsProvider->setAcceptedActions(
        {Action::Call, Action::VideoCall, Action::JaskCall}, false);
    // The contact offers its calls through a source of its own.
    m_VoiceMailActionsProvider->setActionSource(
        new Kelvo::Actions::ContactSourceComposite({m_VoiceMailContact}, this));
}

void CommunicationsWindowManager::checkVoiceMails()
{
    // No provider means that no voice mail number has arrived yet, so there is nothing to call.
    if (!m_VoiceMailActionsProvider)
        return;
    using Kelvo::Actions::Action;
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    Action *action = nullptr;
    // With audio calls on, video is preferred and a plain call is the fallback when the video
    // action is missing or disabled. With them off, or without a configuration, JaskCall is used.
    if (config && config->value(ConfigItem::AudioCalls).toBool()) {
        action = m_VoiceMailActionsProvider->getActionById(Action::VideoCall);
        if (!action || !action->isEnabled())
            action = m_VoiceMailActionsProvider->getActionById(Action::Call);
    } else {
        action = m_VoiceMailActionsProvider->getActionById(Action::JaskCall);
    }
    if (action)
        action->trigger();
}

CommunicationSessionUiData *
CommunicationsWindowManager::getCommsUiDataForSession(CommunicationSession *session) const
{
    // An unknown session gives null, as does one whose destruction has already been handled.
    return m_SessionUiData.value(session);
}

QList<CommunicationSessionUiData *> CommunicationsWindowManager::getAllCommsUiData() const
{
    // The list is a copy, but its objects stay the manager's and are deleted with their sessions,
    // so callers should not keep the pointers.
    return m_SessionUiData.values();
}

// A dialog that is not on top would open behind an always-on-top window:
// the user's choice, or a shown window (the main window) that stays on top.
bool CommunicationsWindowManager::isWindowAlwaysOnTop() const
{
    if (Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
            .value(Kelvo::Setting::SettingKey::AlwaysOnTop, false)
            .toBool())
        return true;
    // With the setting off, one visible window with the hint is enough for true; a hidden one with
    // the hint does not count.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

Models::CommunicationsModel *CommunicationsWindowManager::getCommunicationsModel() const
{
    return m_CommsModel;
}

Models::TabbedCommunicationsModel *CommunicationsWindowManager::getTabbedCommunicationsModel() const
{
    return m_TabbedCommsModel;
}

CreationUiData *
CommunicationsWindowManager::createUiDataForCreationUi(Models::CreationUiModes::Mode mode)
{
    LOG_WARNING << "New-communication tabs are not available; no tab opened for mode " << int(mode);
    // Callers get null for every mode and have to cope with it.
    return nullptr;
}

// The address is not logged: it may carry a token.
WebTabData *CommunicationsWindowManager::openTabWebView(const QString & /*url*/)
{
    LOG_WARNING << "Web tabs are not available; no tab opened";
    return nullptr;
}

void CommunicationsWindowManager::sessionCreated(CommunicationSession *session)
{
    createCommsUiData(session);
}

void CommunicationsWindowManager::createCommsUiData(CommunicationSession *session)
{
    auto *uiData
        = new CommunicationSessionUiData(session, m_ProvidersFactory, m_Session, nullptr, this);
    // Entered in the map before the model announces it, so that whoever reacts to the new row can
    // already find the object by its session.
    m_SessionUiData.insert(session, uiData);
    m_CommsModel->addCommunication(uiData);
    CONNECT(session, &QObject::destroyed, this, &CommunicationsWindowManager::sessionDestroyed);
}

// The session is being destroyed: only its address is used.
void CommunicationsWindowManager::sessionDestroyed(QObject *session)
{
    // By the time destroyed is emitted the derived part of the session is gone, so the pointer
    // serves as a key and must not be cast back and used. Taking the entry out also makes a second
    // call for the same address return below.
    CommunicationSessionUiData *uiData = m_SessionUiData.take(session);
    if (!uiData)
        return;
    // Both models let go of the object before it is deleted, so neither is left with a pointer to
    // freed memory.
    m_CommsModel->removeCommunication(uiData);
    m_TabbedCommsModel->removeTab(uiData);
    delete uiData;
}

} // namespace Utils
