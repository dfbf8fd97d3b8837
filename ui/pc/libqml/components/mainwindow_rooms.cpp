#include "mainwindow.h"

#include "Dialogs/message_window.h"
#include "Models/recent_numbers_model.h"
#include "Providers/factory.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/chat_room_actions.h"
#include "Utils/checked_connect.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"
#include "Utils/myroom_helper.h"
#include "Utils/presence_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "libqml/components/blf_window.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/timeline.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/presence/presence_on_demand_handler.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip/utils/blf_holder.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/sessions/xmpp_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtWidgets/QPushButton>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

// Configuration items.
// Search results whose presence is shown on demand.
constexpr int s_PresenceModelKind = 0x10000;
const char s_RoomsViewName[] = "roomsView";

QString interfaceLanguage()
{
    const QString language = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                                 .value(SettingKey::InterfaceLanguage)
                                 .toString();
    return language.isEmpty() ? QStringLiteral("en") : language;
}

bool userSetting(Kelvo::Sessions::SessionManagerBase *session, SettingKey::UserKey key)
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(session))
        .value(key, true)
        .toBool();
}

} // namespace

// The session's signals that reach the room, presence and history commands.
void MainWindow::connectCommandSignals()
{
    if (!m_Session)
        return;
    if (Kelvo::Contacts::Contacts *contacts = contactsManager())
        CONNECT(contacts, &Kelvo::Contacts::Contacts::furiganaSelectedChanged, this,
                &MainWindow::onFuriganaSelectedChanged);
    if (isConfigOn(ConfigItem::VisualVoiceMail)) {
        CONNECT(m_TimelineModel, &Kelvo::Models::Timeline::voicemailDeleteFailed, this,
                &MainWindow::deleteVoicemailsFailed);
        CONNECT(m_TimelineModel, &Kelvo::Models::Timeline::voicemailSetReadStatusFailed, this,
                &MainWindow::settingVoicemailsReadStatusFailed);
    }
    auto *xmpp = qobject_cast<Kelvo::Sessions::XmppSession *>(
        m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP));
    if (xmpp && isConfigOn(ConfigItem::XmppEnabled) && isConfigOn(ConfigItem::PresenceRules))
        CONNECT(xmpp, &Kelvo::Sessions::XmppSession::presenceRulesEnabled, this,
                &MainWindow::presenceRulesEnabled);
    if (Kelvo::Sessions::Sip::Utils::BlfHolder *blf = m_Session->getBlf())
        CONNECT(blf, &Kelvo::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, this,
                &MainWindow::createBlfWindow);
    // The My Room button and its menu start the own room; contacts dropped
    // on the button are not invited from here.
    if (Kelvo::MyRoom::Controller *rooms = m_Session->myroomController())
        CONNECT(this, &MainWindow::startMyRoom, rooms, [rooms](const QString &dropped) {
            if (!dropped.isEmpty())
                LOG_INFO << "My Room started without inviting the dropped contacts";
            rooms->startMyRoom(QString());
        });
}

QString MainWindow::getMyRoomToolTip() const
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    return Utils::MyRoomHelper::getMyRoomDetails(contacts ? contacts->ownContact() : nullptr,
                                                 isConfigOn(ConfigItem::ProjectRooms),
                                                 isConfigOn(ConfigItem::RoomsUseUlvo));
}

void MainWindow::createChatRoomActions()
{
    Kelvo::Controllers::XmppChatController *chat
        = m_Session ? m_Session->xmppChatController() : nullptr;
    if (!chat || m_ChatRoomActions)
        return;
    Utils::WindowManagerChatHelper *helper
        = m_CommsWindowManager ? m_CommsWindowManager->getChatHelper() : nullptr;
    m_ChatRoomActions
        = new Utils::ChatRoomActions(m_Session->commsSessionController(), chat, helper, this);
    // The manager made its helper before this window existed: a room just
    // created brings the rooms list to the front from here.
    if (helper)
        UNIQUE_CONNECT(helper, &Utils::WindowManagerChatHelper::projectRoomCreated, this,
                       &MainWindow::showRoomsList);
}

void MainWindow::joinRoom(const QString &roomJid)
{
    if (m_ChatRoomActions && m_XmppConnected && !m_OfflineMode)
        m_ChatRoomActions->join(roomJid);
    else
        LOG_INFO << "Room " << roomJid << " not joined: chat rooms are not available now";
}

void MainWindow::clearAndFetchRooms()
{
    if (m_ActiveView == QLatin1String(s_RoomsViewName) && m_ChatRoomsFilter)
        m_ChatRoomsFilter->clearAndFetchRooms();
}

void MainWindow::myRoomReady()
{
    m_MyRoomReady = true;
    emit myRoomReadyChanged();
}

void MainWindow::emitStartMyRoom()
{
    emit startMyRoom(QString());
}

void MainWindow::ensureMyRoomHelperExists()
{
    if (m_MyRoomHelper)
        return;
    m_MyRoomHelper = new Utils::MyRoomHelper(m_Session, this);
    CHECK_RETURN(m_Session);
    CONNECT(m_MyRoomHelper.data(), &Utils::MyRoomHelper::guestInvitationCopied, m_Session.data(),
            &Kelvo::Sessions::SessionManagerBase::guestLinkCopied);
}

void MainWindow::copyMeetingLink()
{
    ensureMyRoomHelperExists();
    m_MyRoomHelper->copyVyzioMeetingInvitation();
}

void MainWindow::emailMeetingLink()
{
    ensureMyRoomHelperExists();
    m_MyRoomHelper->sendVyzioMeetingInvitationViaEmail();
}

void MainWindow::copyGuestLink()
{
    ensureMyRoomHelperExists();
    m_MyRoomHelper->copyInvitation();
}

void MainWindow::emailGuestLink()
{
    ensureMyRoomHelperExists();
    m_MyRoomHelper->emailGuestLink();
}

void MainWindow::getInvitation()
{
    ensureMyRoomHelperExists();
    m_MyRoomHelper->getInvitation();
}

// The question does not block; only its own button replaces the link.
void MainWindow::resetGuestLink()
{
    const QString text = Kelvo::Setting::Settings::isUCaaSVariant()
        ? tr("A new Meeting ID will be created. Future meetings in your Room will not be able to "
             "be reached using the existing Guest Links or Meeting ID. Please be sure to update "
             "any future meetings with the new link and Meeting ID.")
        : tr("The current meeting link will be replaced. New guests will not be able to access "
             "your Room using the previous link.");
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Generate New Meeting Link"), text, false, QDialogButtonBox::Cancel);
    question->addButton(tr("Generate New Link"), QDialogButtonBox::AcceptRole, false);
    question->setFocusOnButton(QDialogButtonBox::Cancel);
    Kelvo::MyRoom::Controller *controller = m_Session ? m_Session->myroomController() : nullptr;
    if (!controller) {
        LOG_ERROR << "m_Session->myroomController() failed. continue with failed assertion";
        return;
    }
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, controller,
            &Kelvo::MyRoom::Controller::resetGuestLink);
}

// The chat connection and the offline mode it brings decide what the
// contact list shows.
void MainWindow::onXmppConnectStateChanged(const Kelvo::Sessions::SubSession *subSession)
{
    const bool connected = subSession->getState() == Kelvo::Sessions::SubSession::Connected;
    if (connected == m_XmppConnected || !m_Session)
        return;
    m_XmppConnected = connected;
    const Kelvo::Controllers::IPresenceController *presence = m_Session->presenceController();
    const bool offline = presence && presence->getOfflineMode();
    if (offline != m_OfflineMode) {
        m_OfflineMode = offline;
        emit offlineModeChanged();
    }
    emit xmppConnectStateChanged();
}

// The availability menu gets its "Availability Rules" row once.
void MainWindow::presenceRulesEnabled()
{
    Utils::PresenceHelper *presence
        = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr;
    CHECK_RETURN(presence);
    presence->createConfigureAction();
    UNIQUE_CONNECT(presence, &Utils::PresenceHelper::configureActionTriggered, this,
                   &MainWindow::openPresenceRules);
}

void MainWindow::openPresenceRules()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::Services,
                          Utils::Settings::SettingsSectionType::PresenceRules, -1);
}

void MainWindow::openCallCenterQueuesSettings()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::Services,
                          Utils::Settings::SettingsSectionType::Queues, -1);
}

// The transfer numbers are made once, on the first opening of the dialog.
void MainWindow::onOpenAdvancedPresenceDialog()
{
    if (!m_RecentNumbersModel) {
        m_RecentNumbersModel = new Models::RecentNumbersModel(
            m_Session, contactsManager(), m_Session ? m_Session->searchController() : nullptr,
            this);
        if (Utils::PresenceHelper *presence
            = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr) {
            m_RecentNumbersModel->addOwnPresenceTransferNumber(presence->getOwnTransferNumber());
            CONNECT(presence, &Utils::PresenceHelper::ownPresenceTransferNumberChanged,
                    m_RecentNumbersModel,
                    &Models::RecentNumbersModel::addOwnPresenceTransferNumber);
        }
    }
    setShowNordicPresenceDialog(true);
}

QAbstractItemModel *MainWindow::getRecentNumbersModel() const
{
    return m_RecentNumbersModel;
}

// Directory results get presence like the contact list.
void MainWindow::onPresenceOnDemandFeatureEnabled()
{
    CHECK_RETURN(m_SearchManager);
    Kelvo::Presence::PresenceOnDemandHandler *handler
        = m_Session ? m_Session->getPresenceOnDemandHandler() : nullptr;
    CHECK_RETURN(handler);
    QList<Utils::Search::Search *> searches = m_SearchManager->getSearches();
    if (Utils::Search::Search *enterprise = m_SearchManager->getEnterpriseSearch())
        searches.append(enterprise);
    for (const Utils::Search::Search *search : qAsConst(searches)) {
        if (Kelvo::Contacts::ContactsImpl *contacts = search->getContacts())
            handler->addModel(contacts->getModel(s_PresenceModelKind));
    }
}

// Made once, when the server first offers the busy lamp field; a later
// "not available" leaves it.
void MainWindow::createBlfWindow(bool blfAvailable)
{
    LOG_INFO << "blfAvailable: " << blfAvailable;
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    if (!blfAvailable || m_BlfWindow || !isConfigOn(ConfigItem::TeamTelephony) || !contacts)
        return;
    m_BlfWindow = new BlfWindow(contacts->getModel(Kelvo::Contacts::Contacts::BlfKind), m_Session,
                                m_MenuHandler, m_ProvidersFactory, m_CommsWindowManager,
                                userSetting(m_Session, SettingKey::BlfWindowOnTop),
                                isConfigOn(ConfigItem::CallTransfer));
    placeBlfWindow();
}

void MainWindow::showBlfWindow()
{
    CHECK_RETURN(m_BlfWindow);
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(SettingKey::BlfWindowShown, true);
    m_BlfWindow->showAndActivate();
    placeBlfWindow();
}

// Beside the main window unless sessions have windows of their own.
void MainWindow::placeBlfWindow()
{
    if (!m_BlfWindow || isConfigOn(ConfigItem::StartMinimized))
        return;
    m_BlfWindow->placeBeside(frameGeometry());
    m_BlfWindow->applyPreferences();
}

// Call from the desk phone when the account offers it, else a call.
void MainWindow::testCallTriggered()
{
    if (!m_TestCallActionsProvider)
        return;
    using Kelvo::Actions::Action;
    Action *action = m_TestCallActionsProvider->getActionById(Action::JaskCall);
    if (!action || !action->isEnabled())
        action = m_TestCallActionsProvider->getActionById(Action::Call);
    if (action)
        action->trigger();
}

void MainWindow::preferencesChanged()
{
    if (m_TestCallSource)
        m_TestCallSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone,
                                           getTestCallNumber());
    const QString language = interfaceLanguage();
    for (Kelvo::Services::WebButtonHandler *handler : m_WebButtonHandlers) {
        if (handler)
            handler->setActiveLanguage(language);
    }
    placeBlfWindow();
}

QString MainWindow::getTestCallNumber() const
{
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    return config ? testCallNumberFor(config->value(ConfigItem::TestCallNumbers)
                                          .value<QList<Kelvo::Configuration::StringsPair>>(),
                                      interfaceLanguage())
                  : QString();
}

// Pairs without a number do not count; the language's number wins over the first one.
QString MainWindow::testCallNumberFor(const QList<QPair<QString, QString>> &pairs,
                                      const QString &language)
{
    QString first;
    for (const Kelvo::Configuration::StringsPair &pair : pairs) {
        if (pair.second.isEmpty())
            continue;
        if (pair.first == language)
            return pair.second;
        if (first.isEmpty())
            first = pair.second;
    }
    return first;
}

// The test call dials the configured number from an ad-hoc contact of its own.
void MainWindow::createTestCallProvider()
{
    const QString number = getTestCallNumber();
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    if (number.isEmpty() || !contacts || !m_ProvidersFactory)
        return;
    m_TestCallSource = contacts->createContact(-1);
    m_TestCallSource->setAdHoc(true);
    m_TestCallSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    using Kelvo::Actions::Action;
    m_TestCallActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    m_TestCallActionsProvider->setAcceptedActions({Action::Call, Action::JaskCall}, false);
    m_TestCallActionsProvider->setActionSource(
        new Kelvo::Actions::ContactSourceComposite({m_TestCallSource}, this));
}

} // namespace QML
