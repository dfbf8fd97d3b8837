/*
 * Builds a menu of call-service rows from the session's configuration and keeps their enabled
 * state in step with the connection. The main constructor makes the rows, then wires the session's
 * reconnection signal, and sets the texts last, because rows are created with empty text.
 * Reconnection changes pass through cbReconnectionStateChanged, whose signal serves both the
 * sessionOffline property and the shared enabler that every row joins in addRow. The second
 * constructor makes an empty menu without a session or an enabler, so it must not reach addRow.
 */
#include "call_settings_toolbar_helper.h"

#include "Providers/media_audio_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/checked_connect.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>

namespace Utils {

using Settings::SettingsPageType;
using Settings::SettingsSectionType;

namespace {

// Every window context.
constexpr unsigned AllContexts = static_cast<unsigned>(-1);

constexpr int MenuEnabledItem = 413;
constexpr int PageRowsItem = 414;
constexpr int QuillonAnywhereItem = 415;
constexpr int SimultaneousRingItem = 416;
constexpr int RemoteOfficeItem = 417;
constexpr int CallForwardingItem = 418;
constexpr int DoNotDisturbItem = 423;
constexpr int HideNumberItem = 424;

// Forwarding service types by the item that offers them, in menu order:
// always, busy, no answer, not reachable.
constexpr std::pair<int, int> ForwardingTypeItems[] = {{2, 419}, {3, 420}, {5, 421}, {4, 422}};

} // namespace

// Without a session, or with one that lacks a configuration or a call settings handler, the menu
// stays empty and the toolbar stays disabled; the object itself remains usable.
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
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<Settings::SettingsItemTextId::Value>(
        "Utils::Settings::SettingsItemTextId::Value");
    if (session) {
        if (session->getConfig() && session->getCallSettingsHandler())
            buildRows();
        CONNECT(session, &Kelvo::Sessions::SessionManagerBase::reconnectionStateChanged, this,
                &CallSettingsToolbarHelper::cbReconnectionStateChanged);
        // Sets the starting vote from the current state, since reconnectionStateChanged reports
        // later changes only.
        m_SessionEnabler->setEnabledBySender(
            session->getState() == Kelvo::Sessions::SessionManagerBase::Connected, this);
        // Our own signal is used instead of the session's, so m_SessionOffline is already up to
        // date when the rows are switched.
        CONNECT(this, &CallSettingsToolbarHelper::sessionOfflineChanged, m_SessionEnabler,
                &AggregationEnabler::setDisabled);
    }
    retranslate();
}

// The audio-device row comes with the audio-device helpers.
CallSettingsToolbarHelper::CallSettingsToolbarHelper(Providers::MediaAudioHelper *audioHelper,
                                                     QObject *parent)
    : QObject(parent)
    , m_MenuModel(new Menu::MenuModel(this, AllContexts))
    , m_AudioHelper(audioHelper)
    , m_ShowPageRows(true)
{ }

// An item reads as off when the session is gone or has no configuration, so callers need no null
// test.
bool CallSettingsToolbarHelper::isConfigItemOn(int item) const
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// The service rows start hidden; the page rows show at once.
void CallSettingsToolbarHelper::buildRows()
{
    m_ShowPageRows = isConfigItemOn(PageRowsItem);
    if (isConfigItemOn(DoNotDisturbItem)) {
        m_DoNotDisturbItem = addRow(true, true);
        m_DoNotDisturbItem->setShortcut(
            KeyboardShortcuts::getShortcut(KeyboardShortcuts::sDoNotDisturb));
    }
    // The row needs the main item and at least one forwarding type. With 418 and 420 on,
    // m_ForwardingTypes becomes {3} and the row is made; with 418 on but 419 to 422 off, the list
    // stays empty and there is no row.
    if (isConfigItemOn(CallForwardingItem)) {
        for (const auto &[type, item] : ForwardingTypeItems)
            if (isConfigItemOn(item))
                m_ForwardingTypes.append(type);
        if (!m_ForwardingTypes.isEmpty())
            m_CallForwardingItem = addRow(true, true);
    }
    if (isConfigItemOn(RemoteOfficeItem))
        m_RemoteOfficeItem = addRow(true, true);
    if (isConfigItemOn(QuillonAnywhereItem))
        m_QuillonAnywhereItem = addRow(true, true);
    if (isConfigItemOn(SimultaneousRingItem))
        m_SimultaneousRingItem = addRow(true, true);
    if (isConfigItemOn(HideNumberItem))
        m_HideNumberItem = addRow(true, true);
    if (m_ShowPageRows) {
        m_MenuModel->addSeparator();
        m_IncomingCallsItem
            = addPageRow(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls);
        m_OutgoingCallsItem
            = addPageRow(SettingsPageType::OutgoingCalls,
                         SettingsSectionType::SupplementaryServicesAndHighlightCall);
    }
    // The toolbar needs its own item and something to show. Call forwarding is judged by its row
    // and not by item 418, because that item alone may produce no row.
    m_ToolbarEnabled = isConfigItemOn(MenuEnabledItem)
        && (m_ShowPageRows || isConfigItemOn(QuillonAnywhereItem)
            || isConfigItemOn(RemoteOfficeItem) || isConfigItemOn(SimultaneousRingItem)
            || isConfigItemOn(DoNotDisturbItem) || isConfigItemOn(HideNumberItem)
            || m_CallForwardingItem);
}

// A hidden row carries this helper's visible vote of false until the server
// reports its service.
Menu::MenuItem *CallSettingsToolbarHelper::addRow(bool checkable, bool hidden)
{
    Menu::MenuItem *row = m_MenuModel->createMenuItem(QString());
    row->setIsCheckable(checkable);
    // Joining the enabler is what disables the row while the session is offline, so new rows
    // should be made through here.
    m_SessionEnabler->aggregate(row->getAggregator());
    if (hidden)
        row->getAggregator()->setVisibleBySender(false, this);
    m_MenuModel->addMenuItem(row);
    return row;
}

// Page and section are captured by value, as the click comes long after this call returns. The
// signal's third argument keeps its default, Invalid.
Menu::MenuItem *CallSettingsToolbarHelper::addPageRow(SettingsPageType::Value page,
                                                      SettingsSectionType::Value section)
{
    Menu::MenuItem *row = addRow(false, false);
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

// Passes on the same row objects, not copies, so later changes of text, visibility or enabled
// state show in both menus.
void CallSettingsToolbarHelper::insertMenuItems(Menu::MenuModel *model) const
{
    for (Menu::MenuItem *item : m_MenuModel->getItems())
        model->addMenuItem(item);
}

void CallSettingsToolbarHelper::cbReconnectionStateChanged(bool reconnecting)
{
    // Stored before the signal goes out, so a listener that reads sessionOffline gets the new
    // value.
    m_SessionOffline = reconnecting;
    emit sessionOfflineChanged(reconnecting);
}

// Rows are optional, so retranslate can name them all without knowing which ones the configuration
// produced.
void CallSettingsToolbarHelper::setRowText(Menu::MenuItem *row, const QString &text)
{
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
