#include "communication_session_ui_data.h"

#include "application.h"

#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/textfield_actions_handler.h"
#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>

namespace Utils {

using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::SettingKey;
using Kelvo::Webcollab::WebcollabNew;

namespace {

// The actions a communication offers in its menus and toolbars.
const QList<Kelvo::Actions::Action::Id> s_SessionActions
    = {Kelvo::Actions::Action::Call, Kelvo::Actions::Action::VideoCall,
       Kelvo::Actions::Action::JaskCall, Kelvo::Actions::Action::Chat};

} // namespace

CommunicationSessionUiData::CommunicationSessionUiData(
    Kelvo::Controllers::CommunicationSession *session, Providers::Factory *factory,
    Kelvo::Sessions::SessionManagerBase *sessionManager,
    Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent)
    : TabData(parent)
    , m_Session(session)
    , m_ProvidersFactory(factory)
    , m_SessionManager(sessionManager)
    , m_MyRoomInvitationsMenuModel(myRoomInvitationsMenuModel)
    , m_ConfigXML(factory ? factory->getConfigXML() : nullptr)
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
{
    createActionsProvider();
    if (m_Session && m_Session->isGroup() && !m_Session->isCrossLaunchSession())
        setInfoPaneVisible(true);
    createMenuActionsAndHandler();
}

CommunicationSessionUiData::~CommunicationSessionUiData()
{
    delete m_ActionsProvider;
}

void CommunicationSessionUiData::createActionsProvider()
{
    if (!m_ProvidersFactory || !m_SessionManager) {
        LOG_ERROR << "m_ProvidersFactory && m_SessionManager"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    m_ActionsProvider
        = m_ProvidersFactory->createActionsProvider(nullptr, true, m_SessionManager->getConfig());
    m_ActionsProvider->setAcceptedActions(s_SessionActions, false);
    m_ActionsProvider->setActionSource(m_Session);
}

// The menu bar of the session's window: the communications layout (the live
// meeting's in that variant) pruned by the session's configuration.
void CommunicationSessionUiData::createMenuActionsAndHandler()
{
    m_MenuActions = new Actions::CommunicationsWindowMenuActions(this);
    m_ParticipantMenuActions = new Actions::ParticipantMenuActions(m_Session, this);
    const unsigned context = Kelvo::Setting::Settings::isLiveMeetingVariant()
        ? MenuBar::WindowContext::ELMCommsWindow
        : MenuBar::WindowContext::ECommsWindow;
    MenuBarLayout layout(context);
    MenuBarLayoutFilter::filterLayout(m_SessionManager ? m_SessionManager->getConfig() : nullptr,
                                      layout);
    auto *application = qobject_cast<Application *>(QCoreApplication::instance());
    m_MenuBarHandler = new MenuBarHandler(
        layout, m_SessionManager, application ? application->getMenuActionProvider() : nullptr,
        m_ProvidersFactory, m_MenuActions, m_ParticipantMenuActions, m_TextFieldActionsHandler,
        getWindow(), this);
    m_MenuBarHandler->createActions();
}

Kelvo::Controllers::CommunicationSession *CommunicationSessionUiData::getSession() const
{
    return m_Session;
}

QObject *CommunicationSessionUiData::getActionsProvider() const
{
    return m_ActionsProvider;
}

QObject *CommunicationSessionUiData::getConfigXML() const
{
    return m_ConfigXML;
}

QObject *CommunicationSessionUiData::getMessageModel() const
{
    return m_MessageModel;
}

QObject *CommunicationSessionUiData::getCommsSessionUiHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

MenuBarHandler *CommunicationSessionUiData::getMenuBarHandler() const
{
    return m_MenuBarHandler;
}

QObject *CommunicationSessionUiData::getPlexaUrlLoader() const
{
    return nullptr;
}

Actions::CommunicationsWindowMenuActions *CommunicationSessionUiData::getMenuActions() const
{
    return m_MenuActions;
}

TextFieldActionsHandler *CommunicationSessionUiData::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

QObject *CommunicationSessionUiData::getContactCardData() const
{
    return nullptr;
}

CallSettingsToolbarHelper *CommunicationSessionUiData::getCallSettingsToolbarHelper() const
{
    return nullptr;
}

QAbstractItemModel *CommunicationSessionUiData::getParticipantsSortedNoGroup() const
{
    return nullptr;
}

void CommunicationSessionUiData::setInfoPaneVisible(bool visible)
{
    if (m_InfoPaneVisible == visible)
        return;
    m_InfoPaneVisible = visible;
    emit infoPaneVisibleChanged(visible);
    if (visible)
        setPlexaVisible(false);
}

void CommunicationSessionUiData::setPlexaVisible(bool visible)
{
    if (m_PlexaVisible == visible)
        return;
    m_PlexaVisible = visible;
    emit plexaVisibleChanged(visible);
}

void CommunicationSessionUiData::setPreviewing(bool previewing)
{
    if (m_Previewing == previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged(previewing);
}

void CommunicationSessionUiData::setUiVisible(bool visible)
{
    if (m_UiVisible == visible)
        return;
    m_UiVisible = visible;
    emit uiVisibleChanged(visible);
}

void CommunicationSessionUiData::setDialpadVisible(bool visible)
{
    if (m_DialpadVisible == visible)
        return;
    m_DialpadVisible = visible;
    emit dialpadVisibleChanged(visible);
}

void CommunicationSessionUiData::quit()
{
    if (!canCloseWithoutConfirmation()) {
        LOG_INFO << "Communication not closed: ending it needs the user's confirmation";
        return;
    }
    if (m_Session)
        m_Session->close();
    closeUi();
}

void CommunicationSessionUiData::sendFile()
{
    emit openFileSelectionDialog();
}

void CommunicationSessionUiData::openBriskTargetSelector()
{
    emit openShareTargetSelector();
}

void CommunicationSessionUiData::setHistoryAgeSelected(int historyLink)
{
    if (!m_MessageModel) {
        LOG_ERROR << "m_MessageModel"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    QMetaObject::invokeMethod(m_MessageModel, "setHistoryAgeSelected", Q_ARG(int, historyLink));
}

QString CommunicationSessionUiData::iconPath() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return QString();
    const bool video = call->getCallType() == CallBasePtr::Video
        || call->getCallType() == CallBasePtr::VideoConference;
    return video ? QStringLiteral("windows/MainWindow/Tabs/video.png")
                 : QStringLiteral("windows/MainWindow/Tabs/audio_call.png");
}

void CommunicationSessionUiData::connectWindowSpecificSignals(QML::Window *window,
                                                              bool connectClose)
{
    TabData::connectWindowSpecificSignals(window, connectClose);
    m_MenuBarHandler->setWindow(window);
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
