#pragma once

#include "Utils/Communications/comms_ui_defs.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {
namespace Communications {

// What one communication's view shows: the right pane (the session info or
// the web portal, never both), at most one of the add-participant, transfer
// and park panes, the dial pad, the share dialog, the own video and the
// medium shown large. The right pane's width and whether the portal pane is
// open are remembered in the settings.
class SessionPanes : public QObject
{
    Q_OBJECT

public:
    SessionPanes(Kelvo::Sessions::SessionManagerBase *sessionManager, QObject *parent);

    bool isInfoPaneVisible() const { return m_InfoPaneVisible; }
    // Showing the info pane hides the portal pane.
    void setInfoPaneVisible(bool visible);
    bool isPlexaVisible() const { return m_PlexaVisible; }
    // Showing the portal pane hides the info pane; modifySettings: the new
    // value is remembered in the user's settings.
    void setPlexaVisible(bool visible, bool modifySettings);
    bool isPreviewing() const { return m_Previewing; }
    void setPreviewing(bool previewing);
    bool isUiVisible() const { return m_UiVisible; }
    void setUiVisible(bool visible);
    bool isDialpadVisible() const { return m_DialpadVisible; }
    void setDialpadVisible(bool visible);
    int rightPaneWidth() const { return m_RightPaneWidth; }
    void setRightPaneWidth(int width);
    bool isShowOwnVideo() const { return m_ShowOwnVideo; }
    // Hiding the own video leaves the view of the own video for the remote one.
    void setShowOwnVideo(bool show);
    // At most one of the add-participants, call-transfer and call-park panes shows.
    bool isAddParticipantsVisible() const { return m_AddParticipantsVisible; }
    void setAddParticipantsVisible(bool visible);
    bool isCallTransferVisible() const { return m_CallTransferVisible; }
    void setCallTransferVisible(bool visible);
    bool isCallParkVisible() const { return m_CallParkVisible; }
    void setCallParkVisible(bool visible);
    // The contact list of those three panes closes: all three hide.
    void closeContactList();
    bool isShareDialogVisible() const { return m_ShareDialogVisible; }
    void setShareDialogVisible(bool visible);
    CommsUIDefs::CommsUIState commsUIState() const { return m_CommsUIState; }
    void setCommsUIState(CommsUIDefs::CommsUIState state);

signals:
    void infoPaneVisibleChanged(bool visible);
    void plexaVisibleChanged(bool visible);
    void previewingChanged(bool previewing);
    void uiVisibleChanged(bool visible);
    void dialpadVisibleChanged(bool visible);
    void rightPaneWidthChanged(int width);
    void showOwnVideoChanged();
    void addParticipantsVisibleChanged();
    void callTransferVisibleChanged();
    void callParkVisibleChanged();
    void shareDialogVisibleChanged(bool visible);
    void commsUIStateChanged();

private:
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    bool m_InfoPaneVisible = false;
    bool m_PlexaVisible = false;
    bool m_Previewing = false;
    bool m_UiVisible = false;
    bool m_DialpadVisible = false;
    bool m_ShowOwnVideo = true;
    bool m_AddParticipantsVisible = false;
    bool m_CallTransferVisible = false;
    bool m_CallParkVisible = false;
    bool m_ShareDialogVisible = false;
    int m_RightPaneWidth = 248;
    CommsUIDefs::CommsUIState m_CommsUIState = CommsUIDefs::CommsNone;
};

} // namespace Communications
} // namespace Utils
