/*
 * Holds the visibility state of one communication's view and announces changes by signal. Each
 * setter returns at once when the value is unchanged, which avoids needless signals and lets
 * setters that hide each other call one another without looping. New values are stored before the
 * signal goes out, so slots read the current state. The right pane's width is read from the
 * settings at construction and written back on change.
 */
#include "session_panes.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

namespace Utils {
namespace Communications {

using Kelvo::Setting::SettingKey;

SessionPanes::SessionPanes(Kelvo::Sessions::SessionManagerBase *sessionManager, QObject *parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_RightPaneWidth(Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::CommunicationRightPaneWidth, 248)
                           .toInt())
{ }

void SessionPanes::setInfoPaneVisible(bool visible)
{
    if (m_InfoPaneVisible == visible)
        return;
    m_InfoPaneVisible = visible;
    emit infoPaneVisibleChanged(visible);
    // Hiding the portal pane this way also records it as closed in the user's settings.
    // infoPaneVisibleChanged has already gone out by then.
    if (visible)
        setPlexaVisible(false, true);
}

void SessionPanes::setPlexaVisible(bool visible, bool modifySettings)
{
    // An unchanged value also skips the settings, even with modifySettings set.
    if (m_PlexaVisible == visible)
        return;
    m_PlexaVisible = visible;
    if (modifySettings)
        Kelvo::Setting::Settings(SettingKey::UserType,
                                 m_SessionManager ? m_SessionManager->getUsername() : QString())
            .setValue(SettingKey::SessionPlexaPaneOpen, visible);
    emit plexaVisibleChanged(visible);
    // The nested call passes false, so it does not come back here.
    if (visible)
        setInfoPaneVisible(false);
}

void SessionPanes::setPreviewing(bool previewing)
{
    if (m_Previewing == previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged(previewing);
}

void SessionPanes::setUiVisible(bool visible)
{
    if (m_UiVisible == visible)
        return;
    m_UiVisible = visible;
    emit uiVisibleChanged(visible);
}

void SessionPanes::setDialpadVisible(bool visible)
{
    if (m_DialpadVisible == visible)
        return;
    m_DialpadVisible = visible;
    emit dialpadVisibleChanged(visible);
}

void SessionPanes::setRightPaneWidth(int width)
{
    if (width == m_RightPaneWidth)
        return;
    m_RightPaneWidth = width;
    emit rightPaneWidthChanged(width);
    Kelvo::Setting::Settings(SettingKey::ApplicationType)
        .setValue(SettingKey::CommunicationRightPaneWidth, width);
}

void SessionPanes::setShowOwnVideo(bool show)
{
    if (show == m_ShowOwnVideo)
        return;
    // The large view moves to the remote video first, so slots of commsUIStateChanged still read
    // isShowOwnVideo() as true. Showing the own video again does not bring the earlier view back.
    if (!show && m_CommsUIState == CommsUIDefs::CommsLocalVideo)
        setCommsUIState(CommsUIDefs::CommsRemoteVideo);
    m_ShowOwnVideo = show;
    emit showOwnVideoChanged();
}

void SessionPanes::setAddParticipantsVisible(bool visible)
{
    if (visible == m_AddParticipantsVisible)
        return;
    m_AddParticipantsVisible = visible;
    // The other two panes are hidden before this pane's signal, so its slots find only this one
    // open. The nested calls pass false and so go no further.
    if (visible) {
        setCallTransferVisible(false);
        setCallParkVisible(false);
    }
    emit addParticipantsVisibleChanged();
}

void SessionPanes::setCallTransferVisible(bool visible)
{
    if (visible == m_CallTransferVisible)
        return;
    m_CallTransferVisible = visible;
    if (visible) {
        setAddParticipantsVisible(false);
        setCallParkVisible(false);
    }
    emit callTransferVisibleChanged();
}

void SessionPanes::setCallParkVisible(bool visible)
{
    if (visible == m_CallParkVisible)
        return;
    m_CallParkVisible = visible;
    if (visible) {
        setCallTransferVisible(false);
        setAddParticipantsVisible(false);
    }
    emit callParkVisibleChanged();
}

void SessionPanes::closeContactList()
{
    // Setters of panes already hidden return early, so only a pane that was open sends its signal.
    setCallTransferVisible(false);
    setCallParkVisible(false);
    setAddParticipantsVisible(false);
}

void SessionPanes::setShareDialogVisible(bool visible)
{
    if (visible == m_ShareDialogVisible)
        return;
    m_ShareDialogVisible = visible;
    emit shareDialogVisibleChanged(visible);
}

void SessionPanes::setCommsUIState(CommsUIDefs::CommsUIState state)
{
    if (state == m_CommsUIState)
        return;
    m_CommsUIState = state;
    emit commsUIStateChanged();
}

} // namespace Communications
} // namespace Utils
