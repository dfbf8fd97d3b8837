/*
 * Builds the availability menu, turns picked states into published presence, and decides which
 * location the user's presence carries. A picked row either goes straight to the own presence or,
 * for a state of the personal assistant, is remembered until publishAdvancedPresence() supplies
 * the remaining values. Locations arrive from two sides in either order: the SOAP record is the
 * automatic one, the XMPP or own record carries the user's earlier choice. Two flags,
 * m_LocationHandled and m_OwnLocationReceived, make the first decision wait for what it needs and
 * happen once per connection. The choices themselves live in the user settings, which the
 * receiving slots write before handleLocations() reads them.
 */
#include "presence_helper.h"

#include "Dialogs/location_publish.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Presence/location_text.h"
#include "Utils/Services/prompts.h"

#include <kelvo/configuration/config.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Kelvo::Presence::PresenceState;
using Kelvo::Setting::SettingKey;
using Kelvo::Utils::Location::Info;

namespace {

// Configuration items of the session.

const char KPresentIcon[] = "/presence/presence_present.png";
const char KAwayIcon[] = "/presence/presence_away.png";
const char KBusyIcon[] = "/presence/presence_busy.png";
const char KInactiveIcon[] = "/presence/presence_inactive.png";

// Ties a menu row's state to its icon. The state becomes the row's data, from which retranslate()
// derives the text and menuItemTriggered() the state to publish, so a row needs no text in these
// tables.
struct StateRow
{
    int state;
    const char *icon;
};

// Rows the menu has under any configuration, in the order they are added. A state listed here
// needs a non-empty text from availabilityText(), or its row stays blank.
const StateRow KBasicRows[] = {{PresenceState::Available, KPresentIcon},
                               {PresenceState::Away, KAwayIcon},
                               {PresenceState::Busy, KBusyIcon},
                               {PresenceState::Offline, KInactiveIcon}};

// Rows added only when the configuration has both the personal assistant and the configurable
// options. The same nine states are the ones customStateToText() knows, so a new row here needs a
// case there and in availabilityText().
const StateRow KConfigurableRows[]
    = {{PresenceState::BusinessTrip, KAwayIcon}, {PresenceState::GoneForDay, KAwayIcon},
       {PresenceState::Lunch, KAwayIcon},        {PresenceState::Meeting, KBusyIcon},
       {PresenceState::OutOfOffice, KAwayIcon},  {PresenceState::TemporarilyOut, KAwayIcon},
       {PresenceState::Training, KBusyIcon},     {PresenceState::Unavailable, KBusyIcon},
       {PresenceState::Vacation, KAwayIcon}};

// Kept in lower case because avatarRefusal() lowers the suffix before it looks here. The filter in
// chooseAvatar() spells out the same endings and has to be changed along with this list.
const QStringList KAvatarSuffixes{QStringLiteral("png"), QStringLiteral("jpg"),
                                  QStringLiteral("gif"), QStringLiteral("jpeg")};
// 10 * 1024 * 1024 = 10485760 bytes. A file of exactly that size passes and one byte more is
// refused; the refusal text in avatarRefusal() repeats the limit in words.
constexpr qint64 KMaxAvatarBytes = 10 * 1024 * 1024;

// Why a picture cannot be the avatar; empty when it can.
QString avatarRefusal(const QUrl &url)
{
    // Has to come first: toLocalFile() yields an empty string for a URL that is not a local file,
    // and the later checks would then give a misleading reason.
    if (!url.isLocalFile())
        return QStringLiteral("not a local file");
    const QFileInfo file(url.toLocalFile());
    // suffix() is the part after the last dot, so "me.old.PNG" gives "PNG", is lowered to "png"
    // and passes, while a name without a dot gives an empty suffix and is refused.
    if (!KAvatarSuffixes.contains(file.suffix().toLower()))
        return QStringLiteral("not a picture file");
    // A directory named "x.png" gets past the suffix check and is stopped here, as is a path that
    // does not exist.
    if (!file.isFile())
        return QStringLiteral("no such file");
    if (file.size() > KMaxAvatarBytes)
        return QStringLiteral("larger than 10 MB");
    return QString();
}

} // namespace

// The order matters: the voter and the session manager are set in the initializer list because
// building the menu already registers rows with the voter and reads the configuration. The super
// presence mode is read once here and kept for the helper's lifetime. Without a session manager or
// a presence controller the helper still works, with that mode off.
PresenceHelper::PresenceHelper(Kelvo::Sessions::SessionManagerBase *sm,
                               Kelvo::Presence::PresenceData *ownPresence, Prompts *prompts,
                               QObject *parent)
    : QObject(parent)
    , m_OwnPresence(ownPresence)
    , m_Voter(new AggregationVoter(this))
    , m_SessionManager(sm)
    , m_Prompts(prompts)
{
    LOG_DEBUG << "Construct";
    createAvailabilityMenuModel();
    createLocationPublish();
    // A plain QObject is not among the receivers of Qt's own language change events, so event()
    // relies on this subscription to get them.
    QObjectLanguageChange::Subscribe(this);
    Kelvo::Controllers::IPresenceController *controller = sm ? sm->presenceController() : nullptr;
    if (controller)
        m_UseSuperPresence = controller->isSuperPresence();
    else
        LOG_ERROR << "sm->presenceController() not initialized, check xmpp config!";
    if (sm) {
        CONNECT(sm, &Kelvo::Sessions::SessionManagerBase::reconnectionStateChanged, this,
                &PresenceHelper::sessionReconnectionStateChanged);
        // In super presence mode the location handling also starts over when the XMPP sub-session
        // is initialized, not just on a reconnection.
        if (m_UseSuperPresence)
            CONNECT(sm, &Kelvo::Sessions::SessionManagerBase::subSessionStateChanged, this,
                    &PresenceHelper::onSubSessionStateChanged);
    }
    // Connects signal to signal: the change is passed on as this helper's own signal, with no slot
    // in between.
    if (ownPresence)
        CONNECT(ownPresence, &Kelvo::Presence::PresenceData::transferNumberChanged, this,
                &PresenceHelper::ownPresenceTransferNumberChanged);
}

// The menu and the location dialog have no parent: the menu may be shown by
// the tray after the helper started to go, and a widget may not be deleted
// once the application object is going; both are released from the event loop.
PresenceHelper::~PresenceHelper()
{
    LOG_DEBUG << "Destruct";
    if (m_LocationPublishDialog)
        m_LocationPublishDialog->deleteLater();
    if (m_AvailabilityMenu)
        m_AvailabilityMenu->deleteLater();
}

// The model belongs to the top-level menu item and is created along with it in
// createAvailabilityMenuModel().
Menu::MenuModel *PresenceHelper::getMenuModel() const
{
    CHECK_RETURN_VAL(m_Menu, nullptr);
    return m_Menu->getMenuModel();
}

QMenu *PresenceHelper::getAvailabilityMenu() const
{
    return m_AvailabilityMenu;
}

Menu::MenuItem *PresenceHelper::getPresenceMenuItem() const
{
    return m_Menu;
}

PresenceState::IMPState PresenceHelper::getAdvancedPresenceState() const
{
    return m_AdvancedPresenceState;
}

bool PresenceHelper::showPersonalAssistantSilentAlert() const
{
    return configurationItem(ConfigItem::SilentAlert);
}

QString PresenceHelper::getOwnTransferNumber() const
{
    // m_OwnPresence is a QPointer and turns null when the presence object is destroyed, so callers
    // then get an empty number.
    return m_OwnPresence ? m_OwnPresence->getTransferNumber() : QString();
}

// Reads a switch of the session's configuration. A missing session manager, a missing
// configuration and a value that does not convert to true all count as off, so optional menu
// sections stay out when in doubt.
bool PresenceHelper::configurationItem(int item) const
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// Builds the menu once; the check on m_Menu stops a second run from adding the rows twice. Rows
// are added without text in their final order: standard label, automatic row, basic rows,
// configurable label, configurable rows. The closing retranslate() fills in the texts, so first
// display and language change share one path.
void PresenceHelper::createAvailabilityMenuModel()
{
    CHECK_RETURN(!m_Menu);
    m_Menu = new Menu::MenuItem(this, static_cast<unsigned>(MenuBar::WindowContext::EAllContexts));
    Menu::MenuModel *model = m_Menu->getCreateMenuModel(false);
    const bool personalAssistant = configurationItem(ConfigItem::PersonalAssistant);
    // The configurable options count only together with the personal assistant, while the
    // automatic row needs either the assistant or its own switch. With the assistant off and the
    // other two switches on, the menu has the automatic row and the four basic rows, but no labels
    // and no configurable rows.
    const bool configurable
        = personalAssistant && configurationItem(ConfigItem::ConfigurablePresenceOptions);
    const bool automatic = personalAssistant || configurationItem(ConfigItem::AutomaticPresence);
    Kelvo::Controllers::IPresenceController *controller
        = m_SessionManager ? m_SessionManager->presenceController() : nullptr;

    if (configurable) {
        m_StandardOptionsLabel = addLabel();
        if (m_SessionManager)
            CONNECT(m_SessionManager->getExecutiveHandler(),
                    &Kelvo::Controllers::ExecutiveHandler::personalAssistantStatusReceived, this,
                    &PresenceHelper::onPersonalAssistantStatusReceived);
    }
    if (automatic) {
        // This row gets no data, unlike the state rows. menuItemTriggered() and retranslate()
        // therefore recognise it by its pointer.
        m_AutomaticItem = model->addMenuItem(model->createMenuItem(QString()));
        m_AutomaticItem->setIconSource(QStringLiteral("/presence/automatic_presence.png"));
        m_AutomaticItem->setShortcut(
            KeyboardShortcuts::getShortcut(KeyboardShortcuts::sPresenceAutomatic));
        emit connectItem(SessionStateWatcherEnabler::Xmpp, m_AutomaticItem);
        registerClickable(m_AutomaticItem);
        if (personalAssistant && controller)
            CONNECT(controller,
                    &Kelvo::Controllers::IPresenceController::settingAdvancedPresenceFailed, this,
                    &PresenceHelper::onPersonalAssistantStatusSettingFailed);
    }
    for (const StateRow &row : KBasicRows)
        addStateRow(row.state, QLatin1String(row.icon));
    if (configurable) {
        m_ConfigurableOptionsLabel = addLabel();
        for (const StateRow &row : KConfigurableRows)
            addStateRow(row.state, QLatin1String(row.icon));
    }
    m_AvailabilityMenu = new QMenu();
    new Menu::MenuAdapter(m_Menu, m_AvailabilityMenu,
                          static_cast<int>(MenuBar::WindowContext::EAllContexts));
    CONNECT(model, &Menu::MenuModel::triggered, this, &PresenceHelper::menuItemTriggered);
    retranslate();
}

// A label row (not clickable), hidden by the helper's vote until the
// personal assistant reports the service on.
Menu::MenuItem *PresenceHelper::addLabel()
{
    Menu::MenuItem *label = m_Menu->getMenuModel()->addLabel(QString());
    label->getAggregator()->setVisibleBySender(false, this);
    return label;
}

// Storing the state as data is what marks a row as a state row: retranslate() and
// connectEnablersForAvailabilityMenu() pass over items whose data is not valid.
Menu::MenuItem *PresenceHelper::addStateRow(int state, const QString &icon)
{
    Menu::MenuModel *model = m_Menu->getMenuModel();
    Menu::MenuItem *row = model->addMenuItem(model->createMenuItem(QString()));
    row->setData(state);
    row->setIconSource(icon);
    registerClickable(row);
    return row;
}

// Puts the row under the common enabled vote that setAvailabilityMenuEnabled() casts. Labels and
// separators are not registered, as they cannot be clicked.
void PresenceHelper::registerClickable(Menu::MenuItem *row)
{
    m_Voter->addAggregator(row->getAggregator(), AggregationVoter::EnabledFlag);
}

// Sets all texts again in the current language. State rows are found by their data; the menu
// itself, the labels, the automatic row and the rules row have none and are set by name. The
// optional items are null when the configuration left them out or they were not created yet.
void PresenceHelper::retranslate()
{
    CHECK_RETURN(m_Menu);
    m_Menu->setText(tr("Availa&bility"));
    for (Menu::MenuItem *row : m_Menu->getMenuModel()->getItems()) {
        if (row->getData().isValid())
            row->setText(availabilityText(row->getData().toInt()));
    }
    if (m_ConfigureAction)
        m_ConfigureAction->setText(tr("Availability Rules"));
    if (m_AutomaticItem)
        m_AutomaticItem->setText(tr("automatic"));
    if (m_StandardOptionsLabel)
        m_StandardOptionsLabel->setText(tr("Standard Options"));
    if (m_ConfigurableOptionsLabel)
        m_ConfigurableOptionsLabel->setText(tr("Configurable Options"));
}

bool PresenceHelper::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class must still see the event, since QObject::event() also carries out queued slot
    // calls and deferred deletion.
    return QObject::event(event);
}

// Text of a state in lower case, or empty for an unknown one. With allStates false the offline,
// away, available and busy groups give an empty string, leaving the more specific states. "manual"
// needs both flags and does not follow from the state: AwayManual with the default arguments gives
// "away", and with both flags true "manual away".
QString PresenceHelper::availabilityText(int state, bool indicateIfManual, bool isManual,
                                         bool allStates) const
{
    const bool manual = indicateIfManual && isManual;
    switch (state) {
    case PresenceState::Pending:
        return tr("pending");
    case PresenceState::Offline:
    case PresenceState::OfflineManual:
        return !allStates ? QString() : manual ? tr("manual offline") : tr("offline");
    case PresenceState::AwayIdle:
    case PresenceState::Away:
    case PresenceState::AwayManual:
        return !allStates ? QString() : manual ? tr("manual away") : tr("away");
    case PresenceState::AwayOnMobile:
    case PresenceState::OnMobile:
        return tr("mobile");
    case PresenceState::OfflineInCall:
    case PresenceState::InCall:
    case PresenceState::InConference:
        return tr("call");
    case PresenceState::AvailableManual:
    case PresenceState::Available:
        return !allStates ? QString() : manual ? tr("manual available") : tr("available");
    case PresenceState::OnDeskPhone:
        return tr("deskphone");
    case PresenceState::BusyManual:
    case PresenceState::BusyInCall:
    case PresenceState::Busy:
    case PresenceState::DoNotDisturb:
        return !allStates ? QString() : manual ? tr("manual busy") : tr("busy");
    case PresenceState::InMeeting:
    case PresenceState::InCalendarMeeting:
    case PresenceState::Meeting:
        return tr("meeting");
    case PresenceState::Unavailable:
        return tr("unavailable");
    case PresenceState::BusinessTrip:
        return tr("business trip");
    case PresenceState::GoneForDay:
        return tr("gone for the day");
    case PresenceState::Lunch:
        return tr("lunch");
    case PresenceState::OutOfOffice:
        return tr("out of office");
    case PresenceState::TemporarilyOut:
        return tr("temporarily out");
    case PresenceState::Training:
        return tr("training");
    case PresenceState::Vacation:
        return tr("vacation");
    case PresenceState::Automatic:
        return tr("available");
    default:
        return QString();
    }
}

// Capitalised names for the nine configurable states alone; other states give an empty string.
// InMeeting, for example, is empty here although availabilityText() has "meeting" for it.
QString PresenceHelper::customStateToText(PresenceState::IMPState state) const
{
    switch (state) {
    case PresenceState::Unavailable:
        return tr("Unavailable");
    case PresenceState::BusinessTrip:
        return tr("Business Trip");
    case PresenceState::GoneForDay:
        return tr("Gone for The Day");
    case PresenceState::Lunch:
        return tr("Lunch");
    case PresenceState::Meeting:
        return tr("Meeting");
    case PresenceState::OutOfOffice:
        return tr("Out of Office");
    case PresenceState::TemporarilyOut:
        return tr("Temporarily Out");
    case PresenceState::Training:
        return tr("Training");
    case PresenceState::Vacation:
        return tr("Vacation");
    default:
        return QString();
    }
}

void PresenceHelper::menuItemTriggered(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    const int state = menuItem->getData().toInt();
    // Tested before anything else because this row has no state: its data converts to 0, which
    // must not be published as one.
    if (menuItem == m_ConfigureAction) {
        emit configureActionTriggered();
        return;
    }
    // Nothing is published yet for an advanced state. It is stored and announced before the dialog
    // is asked for, so that the dialog finds the new state, and publishAdvancedPresence() later
    // sends it. With the assistant disabled the same row is published directly below.
    if (m_SessionManager && m_SessionManager->getPersonalAssistantEnabled()
        && Kelvo::Controllers::IPresenceController::isAdvancedPresenceState(state)) {
        m_AdvancedPresenceState = static_cast<PresenceState::IMPState>(state);
        emit advancedPresenceStateChanged(m_AdvancedPresenceState);
        emit openAdvancedPresenceDialog();
        return;
    }
    CHECK_RETURN(m_OwnPresence);
    // Values left from an earlier advanced state, such as its expiration time or transfer number,
    // would otherwise go out with the plain state.
    clearNordicPresenceValues();
    m_OwnPresence->publishInternalPresence(
        menuItem == m_AutomaticItem ? int(PresenceState::Automatic) : state, true);
}

// Uses m_OwnPresence without a check, so the caller has to make sure that it is set, as
// menuItemTriggered() does.
void PresenceHelper::clearNordicPresenceValues()
{
    LOG_TRACE << "Clearing nordic presence values.";
    m_OwnPresence->setExpirationTime(QDateTime());
    m_OwnPresence->setTransferNumber(QString());
    m_OwnPresence->setSilentAlert(false);
    m_OwnPresence->setAlertMeFirst(false);
    m_OwnPresence->setNumberOfRingsForAlerting(0);
}

// Completes what menuItemTriggered() began: the state is the one stored there, and None if no
// advanced row was picked yet. All values are set before the publish call so that they go out
// together with the state.
void PresenceHelper::publishAdvancedPresence(const QDateTime &expirationTime,
                                             const QString &transferNumber, bool silentAlert,
                                             bool alertMeFirst, int numberOfRingsForAlerting)
{
    LOG_DEBUG << "About to publish advanced presence values: "
              << expirationTime.toString(Qt::TextDate) << "; " << transferNumber << "; "
              << int(silentAlert) << "; " << int(alertMeFirst) << "; " << numberOfRingsForAlerting;
    CHECK_RETURN(m_OwnPresence);
    m_OwnPresence->setExpirationTime(expirationTime);
    m_OwnPresence->setTransferNumber(transferNumber);
    m_OwnPresence->setSilentAlert(silentAlert);
    m_OwnPresence->setAlertMeFirst(alertMeFirst);
    m_OwnPresence->setNumberOfRingsForAlerting(numberOfRingsForAlerting);
    m_OwnPresence->publishInternalPresence(m_AdvancedPresenceState, true);
}

// Shows both labels and puts one separator before the configurable section,
// however often the status arrives; without labels there is nothing to show.
void PresenceHelper::onPersonalAssistantStatusReceived()
{
    const Kelvo::Controllers::ExecutiveHandler *executive
        = m_SessionManager ? m_SessionManager->getExecutiveHandler() : nullptr;
    if (!executive || !executive->getPersonalAssistantJASKStatus())
        return;
    // Lifts the hiding vote from addLabel(); both calls name this helper as the sender, so they
    // concern the same vote.
    for (Menu::MenuItem *label : {m_StandardOptionsLabel, m_ConfigurableOptionsLabel}) {
        if (label)
            label->getAggregator()->setVisibleBySender(true, this);
    }
    if (!m_ConfigurableOptionsLabel || m_ConfigurableSeparator)
        return;
    Menu::MenuModel *model = m_Menu->getMenuModel();
    // The index is looked up now rather than remembered, because createConfigureAction() may have
    // added items since the menu was built. The stored pointer is what keeps a repeated status
    // from adding a second separator.
    m_ConfigurableSeparator = model->addSeparator(model->indexOf(m_ConfigurableOptionsLabel));
}

void PresenceHelper::onPersonalAssistantStatusSettingFailed(bool isDelete)
{
    if (!m_Prompts)
        return;
    Prompts::Message message;
    message.title = tr("Error");
    message.text = isDelete ? tr("Failed to clear advanced presence.")
                            : tr("Failed to set advanced presence.");
    m_Prompts->show(message, this, {});
}

void PresenceHelper::createConfigureAction()
{
    CHECK_RETURN(m_Menu);
    if (m_ConfigureAction)
        return;
    Menu::MenuModel *model = m_Menu->getMenuModel();
    model->addSeparator();
    m_ConfigureAction = model->addMenuItem(model->createMenuItem(tr("Availability Rules")));
    // The row carries no state data, so connectEnablersForAvailabilityMenu() passes it by and it
    // has to be announced here.
    emit connectItem(SessionStateWatcherEnabler::Xmpp, m_ConfigureAction);
    registerClickable(m_ConfigureAction);
}

void PresenceHelper::connectEnablersForAvailabilityMenu()
{
    CHECK_RETURN(m_Menu);
    for (Menu::MenuItem *row : m_Menu->getMenuModel()->getItems()) {
        const QVariant data = row->getData();
        if (data.isValid() && data.toInt() != PresenceState::Available)
            emit connectItem(SessionStateWatcherEnabler::Xmpp, row);
    }
}

void PresenceHelper::setAvailabilityMenuEnabled(bool enabled)
{
    CHECK_RETURN(m_Voter);
    // The property is addressed by its name, which the compiler does not check: after a rename in
    // the voter Qt would just store a dynamic property and the rows would keep their state.
    m_Voter->setProperty("enabled", enabled);
}

void PresenceHelper::sessionReconnectionStateChanged(bool reconnecting)
{
    LOG_INFO << "Reconnecting: " << int(reconnecting);
    if (!reconnecting)
        return;
    // Only the flags are reset; the records received so far stay. The next XMPP or own location
    // can thus start the handling at once with the automatic location already held, without
    // waiting for a new one.
    m_OwnLocationReceived = false;
    m_LocationHandled = false;
}

void PresenceHelper::onSubSessionStateChanged(const Kelvo::Sessions::SubSession *subSession,
                                              int state)
{
    // Other sub-sessions and other states of the XMPP one are ignored, so the location handling
    // starts over once per initialization.
    if (!subSession || subSession->getType() != Kelvo::Sessions::SubSession::XMPP
        || state != Kelvo::Sessions::SubSession::Initialized)
        return;
    LOG_INFO << "XMPP session went to initialized state";
    m_OwnLocationReceived = false;
    m_LocationHandled = false;
}

bool PresenceHelper::setAvatarFromUrl(const QUrl &url)
{
    // The checks are made here and not in chooseAvatar(), so that a URL from elsewhere, such as
    // QML, passes through them too.
    const QString refusal = avatarRefusal(url);
    if (!refusal.isEmpty()) {
        LOG_WARNING << "Avatar refused (" << refusal << "): " << url.toString();
        return false;
    }
    CHECK_RETURN_VAL(m_OwnPresence, false);
    m_OwnPresence->setAvatarPathWithUrl(url.toLocalFile());
    return true;
}

void PresenceHelper::chooseAvatar()
{
    const QString file = QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                      QStringLiteral("*.png *.jpg *.gif *.jpeg"));
    // The name is empty when the user cancels. The path is turned into a file URL because
    // setAvatarFromUrl() refuses one without the local file scheme.
    if (!file.isEmpty())
        setAvatarFromUrl(QUrl::fromLocalFile(file));
}

void PresenceHelper::createLocationPublish()
{
    // The pointer is null on the first call, where delete does nothing; a later call replaces the
    // dialog, and its connections go with it.
    delete m_LocationPublishDialog;
    auto *dialog = new Dialogs::LocationPublish(m_SessionManager, nullptr);
    m_LocationPublishDialog = dialog;
    CONNECT(dialog, &Dialogs::LocationPublish::locationChanged, this,
            &PresenceHelper::cbSetLocation);
    CONNECT(this, &PresenceHelper::locationsReceived, dialog,
            &Dialogs::LocationPublish::locationsReceived);
}

Dialogs::LocationPublish *PresenceHelper::getLocationPublishDialog() const
{
    return m_LocationPublishDialog;
}

void PresenceHelper::setAlwaysOnTop(bool onTop)
{
    if (m_LocationPublishDialog)
        m_LocationPublishDialog->setAlwaysOnTop(onTop);
}

void PresenceHelper::showLocationPublish()
{
    CHECK_RETURN(m_LocationPublishDialog);
    m_LocationPublishDialog->prepare();
    m_LocationPublishDialog->showAndActivate();
}

// Keeps the newest automatic location and decides whether to act on it. In super presence mode it
// waits until the own location has arrived. Otherwise the first record is handled in any case and
// later ones only for a new address: with city Bonn and detail A stored, another "Bonn, A" is just
// kept, while Bonn with detail B is handled.
void PresenceHelper::cbSoapActionLocationReceived(Info info)
{
    if (m_SoapLocation) {
        LOG_DEBUG << "We already had SOAP Action location data.";
        m_SoapLocation.reset();
    }
    const QString lastAddress
        = LocationText::userSetting(m_SessionManager, SettingKey::LocationLastAddress).toString();
    m_SoapLocation = info;
    bool handle = false;
    if (m_UseSuperPresence && !m_OwnLocationReceived)
        handle = false;
    else if (!m_LocationHandled)
        handle = true;
    else
        handle = lastAddress != LocationText::addressSignature(info);
    if (!handle)
        return;
    LOG_DEBUG << "Handle " << (m_LocationHandled ? "" : "initial") << " location data.";
    handleLocations();
}

// A manual location (its own text, or nothing at all) is remembered as the
// user's manual choice; "-" as time zone stands for none.
void PresenceHelper::cbXmppLocationReceived(Info info)
{
    if (m_XmppLocation) {
        LOG_DEBUG << "We already had XMPP location data.";
        m_XmppLocation.reset();
    }
    m_XmppLocation = info;
    const bool manual = !info.manualText.isEmpty() || LocationText::isEmpty(info);
    // The settings have to be written before handleInitialLocation(), which may run
    // handleLocations() at once and reads them there. An entirely empty record counts as manual
    // too, so an earlier choice of no text is kept instead of being replaced by the automatic
    // location.
    LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualInUse, manual);
    if (manual) {
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualText,
                                     info.manualText);
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualTimeZone,
                                     LocationText::storedTimeZone(info.timeZone));
    }
    handleInitialLocation();
}

// The own-location path stores the time zone by the same rule as the XMPP
// path, so that "-" never shows up as a time-zone entry.
void PresenceHelper::onOwnLocationReceived(Info info)
{
    CHECK_RETURN(m_UseSuperPresence);
    // The manual choice is stored on each arrival, even when the location was handled before; only
    // the first arrival after a reset goes on to start the handling.
    if (!info.manualText.isEmpty()) {
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualText,
                                     info.manualText);
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualTimeZone,
                                     LocationText::storedTimeZone(info.timeZone));
    }
    if (m_OwnLocationReceived)
        return;
    m_OwnLocationReceived = true;
    handleInitialLocation();
}

void PresenceHelper::handleInitialLocation()
{
    // Whichever side arrives last gets past this check: without an automatic location there is
    // nothing to decide yet, and cbSoapActionLocationReceived() will do it when one comes.
    if (!m_SoapLocation || m_LocationHandled)
        return;
    LOG_DEBUG << "We have SOAP Action data already. Handle initial location data.";
    handleLocations();
}

void PresenceHelper::handleLocations()
{
    LOG_DEBUG << "About to publish location";
    CHECK_RETURN(m_SoapLocation);
    // Set before any signal goes out and on all paths below, also when the user is only asked, so
    // that another XMPP location does not start the initial handling again.
    m_LocationHandled = true;
    // A copy, so the decision stays with one record even if a slot called by the signals below
    // brings in a new one.
    const Info soap = *m_SoapLocation;
    const QString signature = LocationText::addressSignature(soap);
    const bool newAddress
        = LocationText::userSetting(m_SessionManager, SettingKey::LocationLastAddress).toString()
        != signature;
    if (newAddress)
        LOG_DEBUG << "Found new location address.";
    // The earlier XMPP location is passed along only while the address is unchanged. For a new
    // address the second record is empty. The signal goes out before the dialog may be shown, so
    // the dialog has the records by then.
    if (m_XmppLocation && !newAddress) {
        LOG_DEBUG << "Combine SOAP Action and XMPP location.";
        emit locationsReceived(soap, *m_XmppLocation);
    } else {
        LOG_DEBUG << "SOAP Action location available";
        emit locationsReceived(soap, Info());
    }
    const bool dontAsk
        = LocationText::userSetting(m_SessionManager, SettingKey::LocationDontAsk).toBool();
    const bool accepted
        = LocationText::userSetting(m_SessionManager, SettingKey::LocationAccepted, false).toBool();
    // LocationAccepted is read twice with different defaults. With nothing stored, false here
    // means that the dialog does not open, and true further down means that the location is
    // published. The dialog thus comes up for a new address only after an explicit earlier
    // acceptance and without "don't ask". This branch leaves LocationLastAddress untouched.
    if (newAddress && !dontAsk && accepted) {
        LOG_DEBUG << "Lets publish.";
        showLocationPublish();
        return;
    }
    if (!LocationText::userSetting(m_SessionManager, SettingKey::LocationAccepted, true).toBool()) {
        // The user chose "No Location" last time.
        if (!m_UseSuperPresence)
            setLocation(Info(), true);
        return;
    }
    Info info = soap;
    // A manual choice outranks the automatic location, even at a new address. The record is
    // rebuilt from the text and time zone alone, so the automatic city, state and country do not
    // mix with it.
    if (LocationText::userSetting(m_SessionManager, SettingKey::LocationManualInUse).toBool()) {
        LOG_DEBUG << "Has been manually given.";
        const QString timeZone
            = LocationText::userSetting(m_SessionManager, SettingKey::LocationManualTimeZone)
                  .toString();
        info = LocationText::manualLocation(
            LocationText::userSetting(m_SessionManager, SettingKey::LocationManualText).toString(),
            timeZone);
    }
    // From now on this address counts as known, so the same record arriving again is not handled a
    // second time by cbSoapActionLocationReceived().
    if (newAddress) {
        LOG_DEBUG << "Updating new location to database";
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationLastAddress, signature);
    }
    LOG_DEBUG << "Setting location: " << int(!LocationText::isEmpty(info));
    setLocation(info, false);
}

void PresenceHelper::setLocation(const Info &info, bool force)
{
    LOG_INFO << "Time Zone: " << info.timeZone;
    LOG_INFO << "Country: " << info.country;
    LOG_INFO << "City: " << info.city;
    LOG_INFO << "State: " << info.state;
    LOG_INFO << "Manual Location: " << info.manualText;
    CHECK_RETURN(m_OwnPresence);
    const Info current = m_OwnPresence->getLocationInfo();
    // Skips the one case of empty over empty. An unchanged location that is not empty is still set
    // and announced again, and so is an empty one that clears an earlier location.
    if (!force && LocationText::isEmpty(current) && LocationText::sameLocation(current, info))
        return;
    LOG_DEBUG << "Can be used for own location.";
    // Must come before the signal, since its receivers are to find the new location on the own
    // presence.
    m_OwnPresence->setLocation(info);
    emit ownLocationChanged();
}

// A cleared location is always published; an accepted one unless both the
// old and the new are empty.
void PresenceHelper::cbSetLocation(Info info, bool dontAskAgain, bool accepted)
{
    // Both answers are stored before the location is set, so that a later handleLocations()
    // follows them.
    LocationText::setUserSetting(m_SessionManager, SettingKey::LocationDontAsk, dontAskAgain);
    LocationText::setUserSetting(m_SessionManager, SettingKey::LocationAccepted, accepted);
    setLocation(info, !accepted);
}

} // namespace Utils

#include "moc_presence_helper.cpp"
