/*
 * Ties menu rows to the signed-in session. A connect method takes one row, finds the session
 * object behind it through the store's m_SessionMgr and links the row's trigger to that object;
 * where the row has a session state to follow, it also casts a first vote into the row's
 * AggregationEnabler and lets signals bring the later ones. Each of them gives up when the session
 * manager is missing, so the store must hold it before the rows are bound. The check-for-updates
 * row goes through the store instead: the call and share flags live there, and the store's own
 * signals carry the votes.
 */
#include "menu_session_row_binder.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_recipe_table.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/blf_controller.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/my_room/cross_launch_room_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip/utils/blf_holder.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/property_notifier.h>
#include <quor/checks.h>

namespace Utils {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Utils::PropertyNotifier;

// The notifier's value is the row's enabled vote, now and on every change.
void voteEnabledByNotifier(Menu::MenuItem *menuItem, PropertyNotifier *notifier)
{
    // The first vote is read by hand because the changed signal tells only of later changes. The
    // notifier is named as the voter and is also the sender of that signal, so both paths speak
    // for the same voter.
    AggregationEnabler *enabler = menuItem->getAggregator();
    enabler->setEnabledBySender(notifier->getAsBool(), notifier);
    CONNECT(notifier, qOverload<bool>(&PropertyNotifier::changed), enabler,
            &AggregationEnabler::setEnabled);
}

} // namespace

MenuSessionRowBinder::MenuSessionRowBinder(MenuActionStore &store)
    : m_Store(store)
{ }

void MenuSessionRowBinder::connectMuteMicrophone(Menu::MenuItem *menuItem)
{
    // Set ahead of the guards, so the row is checkable even when there is no session to bind it
    // to.
    menuItem->setIsCheckable(true);
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    if (!MenuRecipeTable::require(sessionMgr, "m_SessionMgr"))
        return;
    Kelvo::MediaEngine::CallControllerBase *ctrl = sessionMgr->getMediaCallController();
    if (!MenuRecipeTable::require(ctrl, "ctrl"))
        return;
    // The row is the notifier's parent, so the notifier lives as long as the row and needs no
    // other owner.
    auto *call = new PropertyNotifier(ctrl, "inCallCallObject", QMetaType::QObjectStar, menuItem);
    voteEnabledByNotifier(menuItem, call);
    // Built on the call notifier and not on a call object, because the call object held by the
    // controller can change while the row stays bound.
    auto *muted = new PropertyNotifier(call, "microphoneMuted", QMetaType::Bool);
    CONNECT(muted, qOverload<bool>(&PropertyNotifier::changed), menuItem,
            &Menu::MenuItem::setIsChecked);
    // The signal above reports changes only, so the check mark of a call that is already muted has
    // to be set here.
    menuItem->setIsChecked(muted->getAsBool());
    // The trigger goes to the controller, while the check mark comes back through the muted
    // notifier.
    CONNECT(menuItem, &Menu::MenuItem::triggered, ctrl,
            &Kelvo::MediaEngine::CallControllerBase::setInCallCallMute);
}

bool MenuSessionRowBinder::connectVolume(Menu::MenuItem *menuItem, bool up)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    // The manager is tested before its call controller is asked for, and false tells the caller
    // that nothing was bound.
    if (!sessionMgr || !sessionMgr->getMediaCallController()) {
        LOG_ERROR << "m_SessionMgr && m_SessionMgr->callController()"
                  << " "
                  << "failed. Returning from failed assertion with return value";
        return false;
    }
    using Kelvo::MediaEngine::IMediaHandlerAudio;
    IMediaHandlerAudio *audioHandler = sessionMgr->getMediaCallController()->GetMediaHandlerAudio();
    CHECK_RETURN_VAL(audioHandler, false);
    CHECK_RETURN_VAL(menuItem, false);
    AggregationEnabler *enabler = menuItem->getAggregator();
    // Each direction has one limit that matters: at s_MaxVolume the volume-up row starts disabled,
    // while the volume-down row, compared with s_MinVolume, stays enabled.
    const int limit = up ? IMediaHandlerAudio::s_MaxVolume : IMediaHandlerAudio::s_MinVolume;
    if (enabler)
        enabler->setEnabledBySender(audioHandler->getOutputVolume() != limit, audioHandler);
    if (up) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler, &IMediaHandlerAudio::volumeUp);
        // The signal reports that the limit is reached, not that there is room left, hence
        // setDisabled where the other rows use setEnabled.
        CONNECT(audioHandler, &IMediaHandlerAudio::volumeAtMaximum, (enabler),
                &AggregationEnabler::setDisabled);
    } else {
        CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler,
                &IMediaHandlerAudio::volumeDown);
        CONNECT(audioHandler, &IMediaHandlerAudio::volumeAtMinimum, (enabler),
                &AggregationEnabler::setDisabled);
    }
    return true;
}

void MenuSessionRowBinder::connectMyRoom(Menu::MenuItem *menuItem)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    if (!MenuRecipeTable::require(sessionMgr, "m_SessionMgr"))
        return;
    // The own room wins: the cross-launch handler is asked for only when there is no room
    // controller.
    if (Kelvo::MyRoom::Controller *controller = sessionMgr->myroomController()) {
        // The controller is also the context object of the lambda, so Qt drops the connection, and
        // with it the captured pointer, when the controller is destroyed.
        CONNECT(menuItem, &Menu::MenuItem::triggered, controller,
                [controller] { controller->startMyRoom(QString()); });
    } else if (Kelvo::MyRoom::CrossLaunchRoomHandler *handler
               = sessionMgr->crossLaunchRoomHandler()) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                &Kelvo::MyRoom::CrossLaunchRoomHandler::onCrossLaunchRoomSession);
    } else {
        CHECK(false);
    }
}

void MenuSessionRowBinder::connectTeamTelephony(Menu::MenuItem *menuItem)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    if (!MenuRecipeTable::require(sessionMgr, "m_SessionMgr"))
        return;
    QPointer<Kelvo::Sessions::Sip::Utils::BlfHolder> blf = sessionMgr->getBlf();
    if (!MenuRecipeTable::require(blf, "blf"))
        return;
    AggregationEnabler *enabler = menuItem->getAggregator();
    // A controller that exists already votes with its readiness; otherwise the first vote comes
    // with blfControllerAvailable. The voter is the holder and not the controller, because the
    // holder sends that signal.
    if (Kelvo::Contacts::BlfController *controller = blf->blfController())
        enabler->setEnabledBySender(controller->isControllerReady(), blf);
    CONNECT(blf.data(), &Kelvo::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, enabler,
            &AggregationEnabler::setEnabled);
    CONNECT(menuItem, &Menu::MenuItem::triggered, (m_Store.getMainWindow()),
            &QML::MainWindow::showBlfWindow);
}

void MenuSessionRowBinder::connectCheckForUpdates(Menu::MenuItem *menuItem)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    // The order matters: the second test calls into the session manager and is reached only when
    // the first has found one.
    if (!MenuRecipeTable::require(sessionMgr, "m_SessionMgr")
        || !MenuRecipeTable::require(sessionMgr->getVersionUpdateHandler(),
                                     "m_SessionMgr->getVersionUpdateHandler()"))
        return;
    // Both flags must be copied before the votes below, since isCheckForUpdatesEnabled reads them
    // from the store and not from the session.
    m_Store.m_HasActiveCall = sessionMgr->hasActiveCalls();
    m_Store.m_IsShareActive = sessionMgr->isShareActive();
    AggregationEnabler *enabler = menuItem->getAggregator();
    enabler->setVisibleBySender(isCheckForUpdatesVisible(), &m_Store);
    enabler->setEnabledBySender(isCheckForUpdatesEnabled(), &m_Store);
    using Kelvo::Sessions::SessionManagerBase;
    MenuActionStore *store = &m_Store;
    // The receiver here is the store and not the row, so binding a row again must not add a second
    // connection, which would run the store's slots twice for each change.
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::configUpdated, store,
                   &MenuActionStore::onConfigUpdated);
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::activeCallsChanged, store,
                   &MenuActionStore::onActiveCallsChanged);
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::shareStateChanged, store,
                   &MenuActionStore::onShareStateChanged);
    // These signals are the ones renewCheckForUpdatesVotes emits. Their sender is the store, the
    // same voter as in the two first votes above.
    CONNECT(store, &MenuActionStore::enableCheckForUpdatesMenu, enabler,
            &AggregationEnabler::setEnabled);
    CONNECT(store, &MenuActionStore::changeVisibilityOfCheckForUpdatesMenu, enabler,
            &AggregationEnabler::setVisible);
    CONNECT(menuItem, &Menu::MenuItem::triggered, sessionMgr,
            &SessionManagerBase::fetchConfigTriggeredByMenu);
}

bool MenuSessionRowBinder::isCheckForUpdatesVisible() const
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    const Kelvo::Configuration::Config *config = sessionMgr ? sessionMgr->getConfig() : nullptr;
    // Without a configuration every item reads as false.
    auto item = [config](int number) { return config && config->value(number).toBool(); };
    // Both items must be set, so CheckForUpdates alone does not offer the row; the live meeting
    // variant offers it whatever the configuration says.
    const bool offered
        = (item(ConfigItem::CheckForUpdates) && item(ConfigItem::CheckForUpdatesAllowed))
        || Kelvo::Setting::Settings::isLiveMeetingVariant();
    // The item is negated for the install rule: InstallNeedsAdmin set passes false, while unset,
    // or with no configuration at all, it passes true.
    return offered && VersionUpdateUIHelper::canInstallUpdate(!item(ConfigItem::InstallNeedsAdmin));
}

bool MenuSessionRowBinder::isCheckForUpdatesEnabled() const
{
    return !m_Store.m_HasActiveCall && !m_Store.m_IsShareActive;
}

void MenuSessionRowBinder::renewCheckForUpdatesVotes()
{
    // The enabled vote comes from the flags held in the store, so these must be up to date before
    // this is called; the visibility is worked out anew from the configuration.
    emit m_Store.changeVisibilityOfCheckForUpdatesMenu(isCheckForUpdatesVisible());
    emit m_Store.enableCheckForUpdatesMenu(isCheckForUpdatesEnabled());
}

} // namespace Utils
