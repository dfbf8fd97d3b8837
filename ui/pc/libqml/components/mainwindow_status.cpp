/*
 * Turns events of the session and the client into what the main window shows about its state. The
 * connected and offline flags are cached and change only in xmppStateChanged, which announces
 * them; the queries combine them with the configuration and the live session. The error banners
 * take another path: signals of the client, the call history and the searches are wired to the
 * banner model once, during construction.
 */
#include "mainwindow_status.h"

#include "Models/error_info_model.h"
#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/session_state_watcher_enabler.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/search/signal_mediator.h>
#include <kelvo/models/timeline.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>

namespace QML {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Sessions::SubSession;

MainWindowStatus::MainWindowStatus(const MainWindowServices &services,
                                   Kelvo::Models::Timeline *history, QObject *parent)
    : QObject(parent)
    , m_Services(services)
{
    createErrorInfo(history);
}

// The error banners; one of them follows whether new communications may
// start, others the errors of the directory and Outlook searches.
void MainWindowStatus::createErrorInfo(Kelvo::Models::Timeline *history)
{
    // The model comes first because the connections below use it as their receiver.
    m_ErrorInfo
        = new Models::ErrorInfoModel(m_Services.session, false, this,
                                     m_Services.factory ? m_Services.factory->services() : nullptr);
    if (Utils::SessionStateWatcherEnabler *watcher
        = m_Services.factory ? m_Services.factory->getCallSettingsWatcher() : nullptr)
        CONNECT(watcher, &Utils::SessionStateWatcherEnabler::sessionEnabled, m_ErrorInfo,
                &Models::ErrorInfoModel::allowedToStartNewCommsSessionChanged);
    // Wired before the session check, since these signals come from the client and matter without
    // a session too.
    connectUpdateDownload();
    if (!m_Services.session)
        return;
    connectSearchErrors();
    // The call history's retrieval raises and clears its banner.
    CONNECT(history, &Kelvo::Models::Timeline::retrievalFailedChanged, m_ErrorInfo,
            [this, history] {
                // The bare history pointer is enough in this lambda: history is also the sender,
                // so the connection ends with it.
                if (history->callLogsRetrievalFailed())
                    m_ErrorInfo->jaskCallLogsRetrievalFailed(0, QString());
                else
                    m_ErrorInfo->jaskCallLogsReceived();
            });
}

// An automatic update's download: its first progress report starts it, the
// report of every byte ends it; or it fails. Whether one is under way is a
// property of the model.
void MainWindowStatus::connectUpdateDownload()
{
    // Static, so the lambdas can use the name without capturing it. A dynamic property that was
    // never set reads as an invalid variant, hence as false, so the first report finds no download
    // under way.
    static const char downloading[] = "updateDownloadUnderWay";
    CONNECT(&m_Services.client, &Kelvo::Client::downloadInProgress, m_ErrorInfo,
            [this](qint64 received, qint64 total) {
                // A total of zero or less never counts as finished. Reports of 300, 700 and 1000
                // out of 1000 start the download, change nothing, and complete it.
                const bool done = total > 0 && received >= total;
                const bool underWay = m_ErrorInfo->property(downloading).toBool();
                if (!done && !underWay) {
                    m_ErrorInfo->setProperty(downloading, true);
                    m_ErrorInfo->automaticUpdateDownloadInProgress();
                    m_ErrorInfo->automaticUpdateDownloadTriggered();
                } else if (done) {
                    // A download whose first report is already full, such as 500 of 500, comes
                    // straight here without the start calls.
                    m_ErrorInfo->setProperty(downloading, false);
                    m_ErrorInfo->automaticUpdateDownloadComplete();
                }
            });
    CONNECT(&m_Services.client, &Kelvo::Client::updateDownloadError, m_ErrorInfo,
            [this](bool mandatory) {
                // Clearing the mark lets the first progress report of a later attempt start the
                // banner again.
                m_ErrorInfo->setProperty(downloading, false);
                m_ErrorInfo->automaticUpdateDownloadFailed(mandatory);
            });
}

void MainWindowStatus::connectSearchErrors()
{
    using Kelvo::Controllers::Search::SignalMediator;
    using Models::ErrorInfoModel;
    // Needs a session; createErrorInfo returns before calling this when there is none.
    SignalMediator *searchErrors = m_Services.session->initSearchErrorSignals();
    CONNECT(searchErrors, &SignalMediator::ldapQueryAuthenticationFailed, m_ErrorInfo,
            &ErrorInfoModel::ldapQueryAuthenticationFailed);
    CONNECT(searchErrors, &SignalMediator::ldapQueryAuthenticationFixed, m_ErrorInfo,
            &ErrorInfoModel::ldapQueryAuthenticationFixed);
    CONNECT(searchErrors, &SignalMediator::outlookFeatureChanged, m_ErrorInfo,
            &ErrorInfoModel::outlookFeatureChanged);
}

Models::ErrorInfoModel *MainWindowStatus::errorInfo() const
{
    return m_ErrorInfo;
}

bool MainWindowStatus::isXmppConnected() const
{
    return m_XmppConnected;
}

// The chat connection of an account with chat and presence was lost and is
// being re-established.
bool MainWindowStatus::hasXmppError() const
{
    // The state is read from the sub-session itself, because the cached flag knows only connected
    // or not and cannot tell reconnecting from a connection that never came up.
    const SubSession *xmpp
        = m_Services.session ? m_Services.session->getSubSession(SubSession::XMPP) : nullptr;
    return m_Services.isConfigOn(ConfigItem::XmppEnabled) && xmpp && xmpp->isStarted()
        && xmpp->getState() == SubSession::Reconnecting;
}

// Also true when no roster is to be expected, with chat turned off or in offline mode, so that
// whoever waits for the roster is not held up. Otherwise the connection, the session and its
// roster must all be there.
bool MainWindowStatus::isRosterReceived() const
{
    if (!m_Services.isConfigOn(ConfigItem::XmppEnabled) || m_OfflineMode)
        return true;
    return m_XmppConnected && m_Services.session && m_Services.session->isXmppRosterReceived();
}

bool MainWindowStatus::isOfflineMode() const
{
    return m_OfflineMode;
}

bool MainWindowStatus::canJoinRooms() const
{
    return m_XmppConnected && !m_OfflineMode;
}

SubSession *MainWindowStatus::xmpp() const
{
    return m_Services.isConfigOn(ConfigItem::XmppEnabled) && m_Services.session
        ? m_Services.session->getSubSession(SubSession::XMPP)
        : nullptr;
}

// The chat connection and the offline mode it brings decide what the
// contact list shows.
void MainWindowStatus::xmppStateChanged(const SubSession *subSession)
{
    const bool connected = subSession->getState() == SubSession::Connected;
    // Any state but Connected counts as not connected, so a move between two such states ends here
    // without a signal. Offline mode is therefore read again only when the connection comes or
    // goes.
    if (connected == m_XmppConnected || !m_Services.session)
        return;
    m_XmppConnected = connected;
    const Kelvo::Controllers::IPresenceController *presence
        = m_Services.session->presenceController();
    // Without a presence controller the window counts as not offline.
    const bool offline = presence && presence->getOfflineMode();
    if (offline != m_OfflineMode) {
        // Both flags are up to date before either signal goes out, so a slot that calls
        // isRosterReceived or canJoinRooms gets an answer from the new pair.
        m_OfflineMode = offline;
        emit offlineModeChanged();
    }
    emit xmppConnectStateChanged();
}

} // namespace QML
