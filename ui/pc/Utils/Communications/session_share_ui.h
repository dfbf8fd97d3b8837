#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
class ShareHandler;
} // namespace Controllers
namespace Webcollab {
class WebcollabNew;
}
} // namespace Kelvo
namespace QML {
class BriskShareSelector;
class ShareControlPanel;
} // namespace QML

namespace Utils {

class CommunicationSessionUiData;

// The screen sharing of one communication's UI: the "Share" selector and the
// "Share Controls" panel (one of each at a time), pausing a running share
// while the user picks a new target, the share errors, who shares, and the
// activation held back while the user's own share runs.
class SessionShareUi : public QObject
{
    Q_OBJECT
public:
    explicit SessionShareUi(CommunicationSessionUiData *uiData);
    ~SessionShareUi() override;

    QML::BriskShareSelector *selector() const;
    QML::ShareControlPanel *controlPanel() const;
    // The share error text for an error of a type (a BriskClient::ErrorType)
    // with its code; empty for a type without one.
    static QString briskErrorText(uint code, int type);

    // Follows the session's share room (state, errors, closing) once it
    // exists, and another platform's share invitations.
    void connectWebcollab();
    // The chat's share info rows follow the session's share, and the window
    // is alerted (or its activation held back while the user shares a screen).
    void addShareNotifications();
    void removeShareNotifications();
    // The conversation model's share info rows follow the share (the model may
    // come after the share did).
    void connectShareInfoRows();
    // Makes the selector's position: centred on the reference window, or on
    // its screen's area when that computes to (0, 0).
    static QPoint selectorPosition(const QRect &reference, const QSize &selector,
                                   const QRect &screenArea);

public slots:
    void openBriskTargetSelector();
    void closeBriskTargetSelector();
    void openShareControlPanel();
    void shareSelectorCancelled();
    void shareControlPanelClosed();
    void onShareStopped();
    void onBriskError(uint code, int type);
    void onShareHandlerStoppedOnError(int error);
    void onRoomIsClosing(uint secs);
    void onShareStoppedForContentDestroyed();
    void onCurrentSharerChanged(const QString &oldSharerJid, const QString &newSharerJid);
    void webcollabStateChanged();
    void activateWindowAfterShare();
    void onShareOngoingChanged();
    void onWindowPendingActivationActivated();
    // The chat's participants (known contacts only, in the chat's order) are
    // invited to the user's My Room, which starts.
    void inviteParticipantsToMyRoom();
    // An invitation to another platform's share: the conversation names it,
    // and a shown communication joins it.
    void handleExternalShareInvitation();

private:
    Kelvo::Controllers::CommunicationSession *session() const;
    Kelvo::Webcollab::WebcollabNew *webcollab() const;
    Kelvo::Controllers::ShareHandler *shareHandler() const;
    bool createSelector(Kelvo::Webcollab::WebcollabNew *webcollab);
    void placeSelector();
    QString sharerName(const QString &sharerJid) const;

    CommunicationSessionUiData *const m_UiData;
    QPointer<QML::BriskShareSelector> m_ShareSelectorWindow;
    QPointer<QML::ShareControlPanel> m_ShareControlPanel;
};

} // namespace Utils
