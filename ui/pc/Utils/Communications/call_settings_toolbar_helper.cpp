/*
 * Builds a menu of call-service rows from the account's configuration and keeps it, and the
 * matching properties, in step with the session's service objects. The full constructor makes the
 * rows first, then follows the connection state and waits for the handler's servicesReady;
 * callSettingsHandlerReady then hooks up the service objects and reveals the rows bound to them.
 * Visibility and enabled state are votes on a row's aggregator, cast under this helper or through
 * the shared m_SessionEnabler. Service states are not cached here: a getter looks up the object
 * and asks it, and a missing object reads as inactive.
 */
#include "call_settings_toolbar_helper.h"

#include "Providers/media_audio_helper.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/configuration/config.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/services/call_settings_object.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

#include <QtCore/QStringList>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Settings::SettingsPageType;
using Settings::SettingsSectionType;

namespace {

// Every window context.
constexpr unsigned AllContexts = static_cast<unsigned>(-1);

// Forwarding service types by the item that offers them, in menu order:
// always, busy, no answer, not reachable.
constexpr std::pair<int, int> ForwardingTypeItems[] = {{2, ConfigItem::ForwardAlways},
                                                       {3, ConfigItem::ForwardBusy},
                                                       {5, ConfigItem::ForwardNoAnswer},
                                                       {4, ConfigItem::ForwardNotReachable}};

// Call service types.
enum ServiceType {
    // These numbers go unchanged to getCallSettingsObject, so they must match the types the
    // handler knows. 2 and 5 are the same types that ForwardingTypeItems pairs with ForwardAlways
    // and ForwardNoAnswer, so the two places must change together.
    DoNotDisturbService = 1,
    ForwardAlwaysService = 2,
    ForwardNoAnswerService = 5,
    RemoteOfficeService = 6,
    HideNumberService = 9
};

} // namespace

// The steps depend on their order. The audio row is added first so that it heads the menu,
// buildRows runs before callSettingsHandlerReady because that binds rows which must already exist,
// and retranslate comes last because addRow creates rows with an empty text. With a null session
// no service or page rows are made and m_ToolbarEnabled stays false.
CallSettingsToolbarHelper::CallSettingsToolbarHelper(Kelvo::Sessions::SessionManagerBase *session,
                                                     Providers::MediaAudioHelper *audioHelper,
                                                     QObject *parent)
    : QObject(parent)
    , m_SessionEnabler(new AggregationEnabler(this, true))
    , m_MenuModel(new Menu::MenuModel(this, AllContexts))
    , m_SessionManager(session)
    , m_AudioHelper(audioHelper)
{
    // openCallSettings may travel through queued connections.
    qRegisterMetaType<SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    // The names are spelled with their full scope, as in the declaration of openCallSettings,
    // because Qt finds the argument types of a queued call by name.
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<Settings::SettingsItemTextId::Value>(
        "Utils::Settings::SettingsItemTextId::Value");
    addAudioDeviceRow(true);
    if (session) {
        // The configuration decides which rows exist and the handler supplies the objects behind
        // them, so both are needed.
        if (session->getConfig() && session->getCallSettingsHandler())
            buildRows();
        CONNECT(session, &Kelvo::Sessions::SessionManagerBase::reconnectionStateChanged, this,
                &CallSettingsToolbarHelper::cbReconnectionStateChanged);
        // Casts the starting vote, since reconnectionStateChanged tells only of later changes.
        // From then on the path is cbReconnectionStateChanged, sessionOfflineChanged, then
        // setDisabled on the enabler.
        m_SessionEnabler->setEnabledBySender(
            session->getState() == Kelvo::Sessions::SessionManagerBase::Connected, this);
        CONNECT(this, &CallSettingsToolbarHelper::sessionOfflineChanged, m_SessionEnabler,
                &AggregationEnabler::setDisabled);
        if (Kelvo::Services::CallSettingsHandler *handler = session->getCallSettingsHandler()) {
            CONNECT(handler, &Kelvo::Services::CallSettingsHandler::servicesReady, this,
                    &CallSettingsToolbarHelper::callSettingsHandlerReady);
            // The handler may have sent servicesReady before the connection above existed, so the
            // pass is then run directly. A later servicesReady runs it again.
            if (handler->isReady())
                callSettingsHandlerReady();
        }
    }
    retranslate();
}

// m_SessionEnabler and m_SessionManager stay null in this instance, so addRow, which uses the
// enabler unchecked, must not be called on it.
CallSettingsToolbarHelper::CallSettingsToolbarHelper(Providers::MediaAudioHelper *audioHelper,
                                                     QObject *parent)
    : QObject(parent)
    , m_MenuModel(new Menu::MenuModel(this, AllContexts))
    , m_AudioHelper(audioHelper)
    , m_ShowPageRows(true)
{
    addAudioDeviceRow(false);
}

void CallSettingsToolbarHelper::addAudioDeviceRow(bool separator)
{
    // The audio row comes from its own helper and not from addRow, so it is not joined to
    // m_SessionEnabler and this class does not disable it when the session goes offline.
    if (!m_AudioHelper)
        return;
    m_AudioDeviceMenu = new Providers::ToggleAudioDeviceMenuHelper(false, m_AudioHelper, this);
    m_MenuModel->addMenuItem(m_AudioDeviceMenu->getCreateToggleAudioDeviceMenu());
    if (separator)
        m_MenuModel->addSeparator();
}

bool CallSettingsToolbarHelper::isConfigItemOn(int item) const
{
    // m_SessionManager is a QPointer and turns null when the session is destroyed, so it is tested
    // on each call. Without a session or a configuration, an item reads as off.
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// The service rows start hidden; the page rows show at once.
void CallSettingsToolbarHelper::buildRows()
{
    m_ShowPageRows = isConfigItemOn(ConfigItem::HideCallSettingsPages);
    // Rows are appended in the order of the blocks below, so moving a block moves its row in the
    // menu.
    if (isConfigItemOn(ConfigItem::DoNotDisturb)) {
        m_DoNotDisturbItem = addRow(true, true);
        m_DoNotDisturbItem->setShortcut(
            KeyboardShortcuts::getShortcut(KeyboardShortcuts::sDoNotDisturb));
    }
    if (isConfigItemOn(ConfigItem::CallForwarding)) {
        // Collects the types whose own item is on, in table order. With ForwardAlways and
        // ForwardNotReachable on and the other two off, the list becomes 2, 4; with all four on it
        // is 2, 3, 5, 4.
        for (const auto &[type, item] : ForwardingTypeItems)
            if (isConfigItemOn(item))
                m_ForwardingTypes.append(type);
        if (!m_ForwardingTypes.isEmpty())
            m_CallForwardingItem = addRow(true, true);
    }
    if (isConfigItemOn(ConfigItem::RemoteOffice))
        m_RemoteOfficeItem = addRow(true, true);
    if (isConfigItemOn(ConfigItem::QuillonAnywhere))
        m_QuillonAnywhereItem = addRow(true, true);
    if (isConfigItemOn(ConfigItem::SimultaneousRing))
        m_SimultaneousRingItem = addRow(true, true);
    if (isConfigItemOn(ConfigItem::HideNumber))
        m_HideNumberItem = addRow(true, true);
    if (m_ShowPageRows) {
        m_MenuModel->addSeparator();
        m_IncomingCallsItem
            = addPageRow(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls);
        m_OutgoingCallsItem
            = addPageRow(SettingsPageType::OutgoingCalls,
                         SettingsSectionType::SupplementaryServicesAndHighlightCall);
    }
    // Computed once, since toolbarEnabled is declared CONSTANT and has no change signal. Call
    // forwarding counts by its row, not by its item: with only CallSettingsMenu and CallForwarding
    // on, no type was collected, m_CallForwardingItem is null and the result is false. With
    // ForwardBusy on as well, the row exists and the result is true.
    m_ToolbarEnabled = isConfigItemOn(ConfigItem::CallSettingsMenu)
        && (m_ShowPageRows || isConfigItemOn(ConfigItem::QuillonAnywhere)
            || isConfigItemOn(ConfigItem::RemoteOffice)
            || isConfigItemOn(ConfigItem::SimultaneousRing)
            || isConfigItemOn(ConfigItem::DoNotDisturb) || isConfigItemOn(ConfigItem::HideNumber)
            || m_CallForwardingItem);
}

// A hidden row carries this helper's visible vote of false until the server
// reports its service.
Menu::MenuItem *CallSettingsToolbarHelper::addRow(bool checkable, bool hidden)
{
    Menu::MenuItem *row = m_MenuModel->createMenuItem(QString());
    row->setIsCheckable(checkable);
    m_SessionEnabler->aggregate(row->getAggregator());
    // The vote is cast before the row enters the model, so the model does not receive a service
    // row that is still visible. bindToggleRow later votes true under the same sender.
    if (hidden)
        row->getAggregator()->setVisibleBySender(false, this);
    m_MenuModel->addMenuItem(row);
    return row;
}

Menu::MenuItem *CallSettingsToolbarHelper::addPageRow(SettingsPageType::Value page,
                                                      SettingsSectionType::Value section)
{
    Menu::MenuItem *row = addRow(false, false);
    // The page and section are captured by value because the click comes after this method has
    // returned. The signal's third argument keeps its default, Invalid.
    CONNECT(row, &Menu::MenuItem::triggered, this,
            [this, page, section] { emit openCallSettings(page, section); });
    return row;
}

bool CallSettingsToolbarHelper::isSessionOffline() const
{
    return m_SessionOffline;
}

bool CallSettingsToolbarHelper::isToolbarEnabled() const
{
    return m_ToolbarEnabled;
}

Menu::MenuModel *CallSettingsToolbarHelper::getMenuModel() const
{
    return m_MenuModel;
}

void CallSettingsToolbarHelper::insertMenuItems(Menu::MenuModel *model) const
{
    for (Menu::MenuItem *item : m_MenuModel->getItems())
        model->addMenuItem(item);
}

void CallSettingsToolbarHelper::cbReconnectionStateChanged(bool reconnecting)
{
    // The member is set before the signal goes out, because listeners of the sessionOffline
    // property read the getter in response to it.
    m_SessionOffline = reconnecting;
    emit sessionOfflineChanged(reconnecting);
}

Kelvo::Services::CallSettingsObject *CallSettingsToolbarHelper::serviceObject(int type) const
{
    // The object is looked up anew on each call. Callers must expect null when the session is
    // gone, it has no handler, or the handler has no object for the type.
    const Kelvo::Services::CallSettingsHandler *handler
        = m_SessionManager ? m_SessionManager->getCallSettingsHandler() : nullptr;
    return handler ? handler->getCallSettingsObject(type) : nullptr;
}

bool CallSettingsToolbarHelper::isServiceActive(int type) const
{
    CHECK_RETURN_VAL(m_SessionManager, false);
    const Kelvo::Services::CallSettingsObject *object = serviceObject(type);
    return object && object->getActive();
}

bool CallSettingsToolbarHelper::isRemoteOfficeActive() const
{
    return isServiceActive(RemoteOfficeService);
}

bool CallSettingsToolbarHelper::isRemoteOfficeNumberEmpty() const
{
    CHECK_RETURN_VAL(m_SessionManager, false);
    const Kelvo::Services::CallSettingsObject *object = serviceObject(RemoteOfficeService);
    // A missing object counts as an empty number. The tooltip asks this only after
    // isRemoteOfficeActive, which already needs a session and an object.
    return !object || object->getRemoteOfficeNumber().isEmpty();
}

bool CallSettingsToolbarHelper::isCallForwardAlwaysActive() const
{
    return isServiceActive(ForwardAlwaysService);
}

bool CallSettingsToolbarHelper::isDoNotDisturbActive() const
{
    return isServiceActive(DoNotDisturbService);
}

bool CallSettingsToolbarHelper::isHideNumberActive() const
{
    return isServiceActive(HideNumberService);
}

bool CallSettingsToolbarHelper::isVoiceMessagingActive() const
{
    CHECK_RETURN_VAL(m_SessionManager, false);
    return false;
}

bool CallSettingsToolbarHelper::areNoAnswerNumberOfRingsInvalid() const
{
    const Kelvo::Services::CallSettingsObject *object
        = m_SessionManager ? serviceObject(ForwardNoAnswerService) : nullptr;
    // A count of 0 is invalid and 1 is the lowest valid one. A service without an object does not
    // count as invalid.
    return object && object->getNumberOfRings() < 1;
}

QString CallSettingsToolbarHelper::getCallSettingsTooltip() const
{
    QStringList services;
    if (isDoNotDisturbActive())
        services << tr("Do Not Disturb");
    if (isCallForwardAlwaysActive())
        services << tr("Call Forwarding");
    // Remote Office is listed only when it also has a number to use.
    if (isRemoteOfficeActive() && !isRemoteOfficeNumberEmpty())
        services << tr("Remote Office");
    if (isHideNumberActive())
        services << tr("Block My Caller ID");
    QStringList lines;
    // With Do Not Disturb and the hidden number active, the lines are "Do Not Disturb enabled" and
    // "Block My Caller ID enabled". qAsConst keeps the loop from detaching the list.
    for (const QString &service : qAsConst(services))
        lines << tr("%1 enabled").arg(service);
    if (isVoiceMessagingActive() && areNoAnswerNumberOfRingsInvalid())
        lines << tr("Calls will not be received, please check your call forwarding and voicemail "
                    "settings.");
    return lines.join(QLatin1Char('\n'));
}

// Every pass connects the service objects once and casts the rows' real
// votes; the state properties follow their services whether or not a row
// shows them.
void CallSettingsToolbarHelper::callSettingsHandlerReady()
{
    using Kelvo::Services::CallSettingsObject;
    const struct
    {
        int type;
        // The service's activeChanged is relayed signal to signal, so an entry's signal must take
        // the same bool.
        void (CallSettingsToolbarHelper::*signal)(bool);
    } states[]
        = {{DoNotDisturbService, &CallSettingsToolbarHelper::doNotDisturbActiveChanged},
           {HideNumberService, &CallSettingsToolbarHelper::hideNumberActiveChanged},
           {ForwardAlwaysService, &CallSettingsToolbarHelper::callForwardingAlwaysActiveChanged},
           {RemoteOfficeService, &CallSettingsToolbarHelper::remoteOfficeActiveChanged}};
    // This pass can run more than once, and a second connection to the same object would relay
    // each change twice; UNIQUE_CONNECT prevents that. A service without an object is skipped
    // until a later pass finds one.
    for (const auto &state : states)
        if (CallSettingsObject *object = serviceObject(state.type))
            UNIQUE_CONNECT(object, &CallSettingsObject::activeChanged, this, state.signal);
    if (CallSettingsObject *remoteOffice = serviceObject(RemoteOfficeService))
        UNIQUE_CONNECT(remoteOffice, &CallSettingsObject::remoteOfficeNumberChanged, this,
                       &CallSettingsToolbarHelper::remoteOfficeNumberChanged);
    if (CallSettingsObject *noAnswer = serviceObject(ForwardNoAnswerService))
        UNIQUE_CONNECT(noAnswer, &CallSettingsObject::numberOfRingsChanged, this,
                       &CallSettingsToolbarHelper::noAnswerNumberOfRingsAreInvalidChanged);
    // buildRows made these rows under the same items. With an item off its row is null, and this
    // test keeps bindToggleRow from running into its CHECK_RETURN.
    if (isConfigItemOn(ConfigItem::DoNotDisturb))
        bindToggleRow(m_DoNotDisturbItem, serviceObject(DoNotDisturbService));
    if (isConfigItemOn(ConfigItem::HideNumber))
        bindToggleRow(m_HideNumberItem, serviceObject(HideNumberService));
    retranslate();
}

// The check mark starts from the service's state, so that a service active
// at sign-in shows checked.
void CallSettingsToolbarHelper::bindToggleRow(Menu::MenuItem *row,
                                              Kelvo::Services::CallSettingsObject *object)
{
    // Without an object the row keeps its false vote and stays hidden.
    if (!object)
        return;
    using Kelvo::Services::CallSettingsObject;
    CHECK_RETURN(row);
    // The two connections close a circle: a click calls setActive on the service, and the
    // service's activeChanged sets the check mark. The mark therefore also follows changes that
    // did not start at this row.
    UNIQUE_CONNECT(object, &CallSettingsObject::activeChanged, row, &Menu::MenuItem::setIsChecked);
    UNIQUE_CONNECT(row, &Menu::MenuItem::triggered, object, &CallSettingsObject::setActive);
    row->setIsChecked(object->getActive());
    row->getAggregator()->setVisibleBySender(true, this);
}

void CallSettingsToolbarHelper::setRowText(Menu::MenuItem *row, const QString &text)
{
    // A null row is normal here, because rows exist only for the items that are on.
    if (row)
        row->setText(text);
}

void CallSettingsToolbarHelper::retranslate()
{
    setRowText(m_DoNotDisturbItem, tr("Do Not Disturb"));
    setRowText(m_QuillonAnywhereItem, tr("Quillon Anywhere"));
    setRowText(m_RemoteOfficeItem, tr("Remote Office"));
    setRowText(m_SimultaneousRingItem, tr("Simultaneous Ring"));
    setRowText(m_CallForwardingItem, tr("Call Forwarding"));
    setRowText(m_HideNumberItem, tr("Block My Caller ID"));
    setRowText(m_IncomingCallsItem, tr("Incoming Calls"));
    setRowText(m_OutgoingCallsItem, tr("Outgoing Calls"));
}

} // namespace Utils

#include "moc_call_settings_toolbar_helper.cpp"
