#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// The texts users pass on about their personal meeting room ("My Room"):
// the invitation in HTML and plain form with its launch link, the guest
// link and the dial-in details, the room details, and the invitation of the
// partner meeting service's personal room. It puts them on the clipboard,
// opens "mailto:" links or hands the guest link to the core library. Every
// text is built anew from the own contact and the session's configuration.
class MyRoomHelper : public QObject
{
    Q_OBJECT

public:
    MyRoomHelper(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    // Each asks the My Room controller for the guest link first when it needs one.
    void copyInvitation();
    void copyGuestLink();
    void emailGuestLink();
    void getInvitation();
    void sendInvitation();
    void sendInvitationViaEmail(const QString &guestLink);
    void sendLinkViaEmail(const QString &guestLink);

    // The names of the people in the own room's session, joined with ", ".
    void copyAttendeeNamesToClipboard();

    QString getVyzioMeetingInvitation(bool html) const;
    void copyVyzioMeetingInvitation();
    void sendVyzioMeetingInvitationViaEmail();

    static void copyHtmlToClipboard(const QString &plainText, const QString &htmlText);
    // The My Room tooltip; projectRooms: configuration item ProjectRooms, hideModerator: item
    // RoomsUseUlvo.
    static QString getMyRoomDetails(const Kelvo::Contacts::IContact *contact, bool projectRooms,
                                    bool hideModerator);

signals:
    void doOpenUrl(QString url);
    void guestLinkCopied();
    void guestInvitationCopied();

public slots:
    void handleOpenUrl(const QString &url);
    // Replies of the My Room controller (from, guest link), one slot per request kind.
    void guestInvitationReadyToBeCopied(const QString &from, const QString &guestLink);
    void guestInvitationReadyToBeSentViaEmail(const QString &from, const QString &guestLink);
    void guestInvitationReadyToBeNotified(const QString &from, const QString &guestLink);
    void guestLinkReadyToBeCopied(const QString &from, const QString &guestLink);
    void guestLinkReadyToBeSentViaEmail(const QString &from, const QString &guestLink);

private:
    using ReplySlot = void (MyRoomHelper::*)(const QString &, const QString &);

    // Connects slot to the controller's next reply and asks for the guest
    // link; false without a controller (or, needsGuests, a guest handler).
    bool requestGuestLink(ReplySlot slot, bool needsGuests);
    void disconnectReply(ReplySlot slot);
    Kelvo::Contacts::IContact *ownContact() const;
    bool isConfigOn(int item) const;
    QString configText(int item) const;
    QString dialInAddress(const Kelvo::Contacts::IContact &contact) const;
    QString chatAddressOf(const Kelvo::Contacts::IContact &contact, int property) const;
    QString launchLink(const Kelvo::Contacts::IContact &contact) const;
    QString header(const Kelvo::Contacts::IContact &contact, bool leadingBreak, bool html,
                   bool forEmail) const;
    QString guestPart(bool leadingBreak, bool html, const QString &guestLink) const;
    QString invitation(bool html, bool forEmail, const QString &guestLink) const;
    QString subject(const Kelvo::Contacts::IContact &contact) const;
    void copyInvitationWith(const QString &guestLink);
    void openMail(const QString &body, const QString &subject);

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Utils
