// The rows of the popup of one active communication that come from its
// window: end, hold and mute at the top, the transfer, conference,
// recording and park rows below the core actions, the window rows last.
#include "active_comms_popup_rows.h"

#include "Providers/factory.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/communication_session.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

using Actions::CommunicationsWindowMenuActions;
using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;

namespace {

void addIfPresent(QList<QAction *> &rows, const CommunicationsWindowMenuActions *actions,
                  CommunicationsWindowMenuActions::ActionType type)
{
    if (QAction *action = actions->getAction(type))
        rows.append(action);
}

// Two separators in a row show as one row too many.
void removeDoubledSeparators(QMenu *menu)
{
    // actions() returns a copy of the list, so removing from the menu does not disturb the loop.
    // The flag stays true when a separator is removed, so of three in a row only the first is
    // kept.
    bool previousSeparator = false;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() && previousSeparator)
            menu->removeAction(action);
        else
            previousSeparator = action->isSeparator();
    }
}

QAction *separator(QMenu *menu)
{
    // The action belongs to the menu but is not shown in it yet; the caller decides where to
    // insert it.
    auto *action = new QAction(menu);
    action->setSeparator(true);
    return action;
}

} // namespace

ActiveCommsPopupRows::ActiveCommsPopupRows(CommunicationsWindowManager *commsWindowManager,
                                           Providers::Factory *providersFactory,
                                           const Kelvo::Configuration::Config *configuration)
    : m_CommsWindowManager(commsWindowManager)
    , m_ProvidersFactory(providersFactory)
    , m_Configuration(configuration)
{ }

bool ActiveCommsPopupRows::configured(int item) const
{
    // No configuration reads as off, so callRows then keeps the rows.
    return m_Configuration && m_Configuration->value(item).toBool();
}

QList<QAction *> ActiveCommsPopupRows::callRows(CommunicationSession *session, QMenu *menu,
                                                bool moreButtonClicked) const
{
    CommunicationsWindowMenuActions *actions
        = m_CommsWindowManager ? m_CommsWindowManager->getCommsWindowMenuActions(session) : nullptr;
    if (!actions)
        return {};
    QList<QAction *> rows{separator(menu)};
    rows.append(
        actions->populateMenu(menu, session, CommunicationsWindowMenuActions::ActionInvalid, true));
    // From the "more" button, the commands that have buttons beside it are left out.
    if (moreButtonClicked && configured(ConfigItem::ConferenceButton))
        rows.removeAll(actions->getAction(CommunicationsWindowMenuActions::ActionAddParticipants));
    if (moreButtonClicked && configured(ConfigItem::TransferButton))
        rows.removeAll(actions->getAction(CommunicationsWindowMenuActions::ActionTransferCall));
    // A sub-menu for recording replaces the separate start and stop rows.
    if (QAction *record
        = actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordSubmenu)) {
        rows.append(record);
    } else {
        addIfPresent(rows, actions, CommunicationsWindowMenuActions::ActionCallRecordStart);
        addIfPresent(rows, actions, CommunicationsWindowMenuActions::ActionCallRecordStop);
    }
    // Park is left out only when the popup comes from the "more" button and a park button is
    // configured.
    if (!moreButtonClicked || !configured(ConfigItem::CallParkButton))
        addIfPresent(rows, actions, CommunicationsWindowMenuActions::ActionCallPark);
    return rows;
}

void ActiveCommsPopupRows::add(QMenu *menu, CommunicationSession *session, bool moreButtonClicked,
                               int contactIndex) const
{
    // The order of the steps matters. contactIndex has to be turned into an action before rows are
    // inserted, because addWindowRows puts rows at the top and shifts the positions. Doubled
    // separators are removed last, since each block brings its own.
    QList<QAction *> rows = callRows(session, menu, moreButtonClicked);
    if (QMenu *audio = audioDeviceMenu(menu))
        rows = QList<QAction *>{separator(menu), audio->menuAction()} + rows;
    // The rows go in front of the anchor: with index 2 in a menu of four rows, after the second
    // one. A negative or too large index gives a null anchor, and insertActions() then appends at
    // the end.
    QAction *anchor = contactIndex >= 0 ? menu->actions().value(contactIndex) : nullptr;
    menu->insertActions(anchor, rows);
    addWindowRows(menu, session, moreButtonClicked);
    removeDoubledSeparators(menu);
}

// The sub-menu and its helper are children of the popup, so each opening's
// rows go with its menu.
QMenu *ActiveCommsPopupRows::audioDeviceMenu(QMenu *popup) const
{
    Providers::MediaAudioHelper *audio
        = m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr;
    // Without a factory or an audio helper there is no sub-menu, and add() leaves out its
    // separator too.
    if (!audio)
        return nullptr;
    auto *subMenu = new QMenu(popup);
    auto *helper = new Providers::ToggleAudioDeviceMenuHelper(true, audio, popup);
    new Menu::MenuAdapter(helper->getCreateToggleAudioDeviceMenu(), subMenu, -1);
    return subMenu;
}

void ActiveCommsPopupRows::addWindowRows(QMenu *menu, CommunicationSession *session,
                                         bool moreButtonClicked) const
{
    const CommunicationsWindowMenuActions *actions
        = m_CommsWindowManager ? m_CommsWindowManager->getCommsWindowMenuActions(session) : nullptr;
    if (!actions)
        return;
    // The rows act on this session, so an open popup closes when the session is destroyed.
    CONNECT(session, &QObject::destroyed, menu, &QMenu::close);
    QAction *top = separator(menu);
    // The separator goes in first and then serves as the anchor for the rows above it, giving end,
    // hold, mute, separator and then the earlier rows. In an empty menu value(0) is null and the
    // separator is appended.
    menu->insertAction(menu->actions().value(0), top);
    if (!moreButtonClicked) {
        QList<QAction *> first;
        addIfPresent(first, actions, CommunicationsWindowMenuActions::ActionEndCommunications);
        if (session->callActive()) {
            addIfPresent(first, actions, CommunicationsWindowMenuActions::ActionHoldCall);
            addIfPresent(first, actions, CommunicationsWindowMenuActions::ActionMuteMic);
        }
        menu->insertActions(top, first);
    }
    // Without a web pop row this separator and the next one are adjacent; add() drops the second
    // afterwards.
    menu->addSeparator();
    if (QAction *webPop = actions->getAction(CommunicationsWindowMenuActions::ActionWebPop))
        menu->addAction(webPop);
    menu->addSeparator();
    const CommunicationSessionUiData *uiData = actions->getUiData();
    // Missing UI data counts as not shown, so the row offered is the one that opens the tab or
    // window.
    const bool shown = uiData && uiData->getUiShowMode() != CommsUIDefs::NoUiShown;
    if (QAction *tab
        = actions->getAction(shown ? CommunicationsWindowMenuActions::ActionCloseTabOrWindow
                                   : CommunicationsWindowMenuActions::ActionOpenTabOrWindow))
        menu->addAction(tab);
}

} // namespace Utils
