/*
 * Builds the invitation to the user's own meeting room as plain text or HTML and copies it, mails
 * it or reports the guest link to the session. The guest link arrives asynchronously:
 * requestGuestLink connects a reply slot to the controller and asks for the link, and the slot
 * disconnects itself before it finishes the job. Without a guest handler, copying or mailing an
 * invitation goes ahead at once, with no guest part. The text itself comes from the own contact's
 * properties and the configuration, as a header followed by the guest part.
 */
#include "myroom_helper.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QVector>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;

// Configuration items.
// Contact properties: the first dial-in code (the second is DialInCodes).
constexpr int s_FirstDialInCode = 54;

const char s_NoController[] = "No room controller and/or guest handler, cannot get guest URL link";

QString lineBreak(bool html)
{
    return html ? QStringLiteral("<br/>") : QStringLiteral("\r\n");
}

QString doubleBreak(bool html)
{
    return lineBreak(html) + lineBreak(html);
}

// HTML: an anchor to url showing text (the url when text is empty); plain: the url.
QString link(const QString &url, bool html, const QString &text = QString())
{
    // Plain text has no anchor to carry a caption, so text is dropped and the bare url remains.
    if (!html)
        return url;
    return QStringLiteral("<a href=\"") + url + QStringLiteral("\">")
        + (text.isEmpty() ? url : text) + QStringLiteral("</a>");
}

QString bold(const QString &text, bool html)
{
    return html ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
}

// Callers take an empty result as "not set" and leave out the part that would show it.
QString contactText(const IContact &contact, int key)
{
    return contact.getPropertyValue(static_cast<Properties::Key>(key)).toString();
}

} // namespace

MyRoomHelper::MyRoomHelper(Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{
    // Queued, so the mail program is opened from the event loop, after the code that asked for it,
    // often a reply slot of the controller, has returned.
    CONNECT(this, &MyRoomHelper::doOpenUrl, this, &MyRoomHelper::handleOpenUrl,
            Qt::QueuedConnection);
}

// Null without a session, a contacts manager or an own contact, so callers test the result before
// building any text from it.
IContact *MyRoomHelper::ownContact() const
{
    Kelvo::Contacts::Contacts *contacts = m_Session ? m_Session->contactsManager() : nullptr;
    return contacts ? contacts->ownContact() : nullptr;
}

// A missing session or configuration counts as "off", which leaves out the parts of the invitation
// that depend on the item.
bool MyRoomHelper::isConfigOn(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

QString MyRoomHelper::configText(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config ? config->value(item).toString() : QString();
}

// One reply serves every pending request of its kind.
bool MyRoomHelper::requestGuestLink(ReplySlot slot, bool needsGuests)
{
    // False means that nothing was requested and no reply slot will run, so the caller has to
    // finish or report the job itself. needsGuests also demands a guest handler.
    Kelvo::MyRoom::Controller *controller = m_Session ? m_Session->myroomController() : nullptr;
    if (!controller || (needsGuests && !m_Session->guestHandler()))
        return false;
    // The connection comes before the request so that a reply sent during the call is not missed.
    // All kinds listen to the same signal: with a copy and a mail pending, the first reply
    // completes both.
    UNIQUE_CONNECT(controller, &Kelvo::MyRoom::Controller::invitationGenerated, this, slot);
    controller->retrieveInvitation();
    return true;
}

// Makes a reply slot run once per request. If it stayed connected, a later reply meant for a mail
// would also overwrite the clipboard.
void MyRoomHelper::disconnectReply(ReplySlot slot)
{
    if (Kelvo::MyRoom::Controller *controller = m_Session ? m_Session->myroomController() : nullptr)
        disconnect(controller, &Kelvo::MyRoom::Controller::invitationGenerated, this, slot);
}

void MyRoomHelper::copyInvitation()
{
    // When no link can be requested, the invitation is copied immediately without a guest part;
    // otherwise guestInvitationReadyToBeCopied does the copying.
    if (!requestGuestLink(&MyRoomHelper::guestInvitationReadyToBeCopied, true))
        copyInvitationWith(QString());
}

void MyRoomHelper::copyGuestLink()
{
    // Here the link is the whole content, so without a controller there is nothing to fall back
    // on.
    if (!requestGuestLink(&MyRoomHelper::guestLinkReadyToBeCopied, false))
        LOG_ERROR << s_NoController;
}

void MyRoomHelper::emailGuestLink()
{
    // With the controller checked first, a failed request below means that the guest handler is
    // missing. sendInvitation then fails the same test and mails the text without a guest link.
    if (!m_Session || !m_Session->myroomController()) {
        LOG_ERROR << s_NoController;
        return;
    }
    if (!requestGuestLink(&MyRoomHelper::guestLinkReadyToBeSentViaEmail, true)) {
        LOG_INFO << "Send myroom invitation w/out guests.";
        sendInvitation();
    }
}

void MyRoomHelper::getInvitation()
{
    if (requestGuestLink(&MyRoomHelper::guestInvitationReadyToBeNotified, false))
        return;
    LOG_WARNING << s_NoController;
    // The empty link still gives the session an answer when no reply can come.
    if (m_Session)
        m_Session->notifyGuestJoinLinkReceived(QString());
}

void MyRoomHelper::sendInvitation()
{
    if (!requestGuestLink(&MyRoomHelper::guestInvitationReadyToBeSentViaEmail, true))
        sendInvitationViaEmail(QString());
}

void MyRoomHelper::sendInvitationViaEmail(const QString &guestLink)
{
    const IContact *contact = ownContact();
    if (!contact) {
        LOG_ERROR << "!c.isNull() failed. Returning from failed assertion";
        return;
    }
    // A mailto address carries only text, so the plain form is used; the subject needs the contact
    // as well, hence the check above.
    openMail(invitation(false, true, guestLink), subject(*contact));
}

void MyRoomHelper::sendLinkViaEmail(const QString &guestLink)
{
    // The mail holds the full invitation with the link in its guest part, not the link alone.
    sendInvitationViaEmail(guestLink);
}

void MyRoomHelper::guestInvitationReadyToBeCopied(const QString &, const QString &guestLink)
{
    disconnectReply(&MyRoomHelper::guestInvitationReadyToBeCopied);
    copyInvitationWith(guestLink);
    emit guestInvitationCopied();
}

void MyRoomHelper::guestInvitationReadyToBeSentViaEmail(const QString &, const QString &guestLink)
{
    disconnectReply(&MyRoomHelper::guestInvitationReadyToBeSentViaEmail);
    sendInvitationViaEmail(guestLink);
}

void MyRoomHelper::guestInvitationReadyToBeNotified(const QString &, const QString &guestLink)
{
    disconnectReply(&MyRoomHelper::guestInvitationReadyToBeNotified);
    if (m_Session)
        m_Session->notifyGuestJoinLinkReceived(guestLink);
}

void MyRoomHelper::guestLinkReadyToBeCopied(const QString &, const QString &guestLink)
{
    disconnectReply(&MyRoomHelper::guestLinkReadyToBeCopied);
    // Both forms are offered: the bare url for plain text fields and an anchor for programs that
    // accept HTML.
    copyHtmlToClipboard(guestLink, link(guestLink, true));
    emit guestLinkCopied();
}

void MyRoomHelper::guestLinkReadyToBeSentViaEmail(const QString &, const QString &guestLink)
{
    disconnectReply(&MyRoomHelper::guestLinkReadyToBeSentViaEmail);
    sendLinkViaEmail(guestLink);
}

void MyRoomHelper::copyAttendeeNamesToClipboard()
{
    Kelvo::Controllers::CommsSessionController *controller
        = m_Session ? m_Session->commsSessionController() : nullptr;
    const QString room = m_Session && m_Session->myroomController()
        ? m_Session->myroomController()->ownRoomChat()
        : QString();
    const QVector<Kelvo::Controllers::CommunicationSession *> sessions = controller
        ? controller->sessions()
        : QVector<Kelvo::Controllers::CommunicationSession *>();
    // The test for an empty room keeps a session without an address from matching when the own
    // room is unknown.
    const auto own = std::find_if(sessions.cbegin(), sessions.cend(), [&room](const auto *session) {
        return session->isMyRoomSession() && !room.isEmpty() && session->getAddress() == room;
    });
    if (own == sessions.cend()) {
        LOG_ERROR << "No my room session, cannot copy attendees to clipboard";
        return;
    }
    const QString names = (*own)->getAttendeeNames(tr("Unknown")).join(tr(", "));
    QGuiApplication::clipboard()->setText(names);
    LOG_INFO << "Copied " << names << " to clipboard";
}

void MyRoomHelper::copyInvitationWith(const QString &guestLink)
{
    copyHtmlToClipboard(invitation(false, false, guestLink), invitation(true, false, guestLink));
}

// The body comes before the subject, as mail programs expect it.
void MyRoomHelper::openMail(const QString &body, const QString &subject)
{
    emit doOpenUrl(QStringLiteral("mailto:?body=") + body + QStringLiteral("&subject=") + subject);
}

void MyRoomHelper::copyHtmlToClipboard(const QString &plainText, const QString &htmlText)
{
    auto *data = new QMimeData;
    data->setHtml(htmlText);
    data->setText(plainText);
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void MyRoomHelper::handleOpenUrl(const QString &url)
{
    LOG_DEBUG << "Opening email: " << url;
    if (!QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)))
        LOG_ERROR << "Failed to open url " << url;
}

// The number of the room with its codes: number;code1#code2#, or number;code2#.
QString MyRoomHelper::dialInAddress(const IContact &contact) const
{
    // An empty address makes launchLink leave out the call item.
    if (!isConfigOn(ConfigItem::AudioCalls))
        return QString();
    QString address = Kelvo::Utils::PhoneNumberParser::normalizePhoneNumber(
        contact.getPropertyValue(Properties::ConferenceNumber).toString());
    const QString firstCode = contactText(contact, s_FirstDialInCode);
    const QString secondCode = contactText(contact, Properties::DialInCodes);
    if (!firstCode.isEmpty())
        address += QLatin1Char(';') + firstCode + QLatin1Char('#');
    // The semicolon is written once, before the first code present. Number 5551234 with codes 11
    // and 22 gives "5551234;11#22#"; with only the second code it gives "5551234;22#".
    if (!secondCode.isEmpty())
        address += (firstCode.isEmpty() ? QStringLiteral(";") : QString()) + secondCode
            + QLatin1Char('#');
    return address;
}

// Chat addresses are offered only with chat of the kind "im" or "xmpp".
QString MyRoomHelper::chatAddressOf(const IContact &contact, int key) const
{
    if (!isConfigOn(ConfigItem::Chat)
        || !configText(ConfigItem::ChatKind)
                .contains(QRegularExpression(QStringLiteral("im|xmpp"))))
        return QString();
    // The jid has its own accessor; other keys are read as text properties.
    return key == Properties::Jid ? contact.jid() : contactText(contact, key);
}

// "nimbra:" and the Base64 form of the room's call, chat and jid items.
QString MyRoomHelper::launchLink(const IContact &contact) const
{
    QStringList items;
    const std::pair<const char *, QString> parts[]
        = {{"call=", dialInAddress(contact)},
           {"chat=", chatAddressOf(contact, Properties::RoomChatAddress)},
           {"jid=", chatAddressOf(contact, Properties::Jid)}};
    // Values are quoted because a dial-in address can itself contain the semicolon that separates
    // items. Before encoding, a room with a number and a jid reads: call="5551234;22#";jid="ann".
    for (const auto &[name, value] : parts) {
        if (!value.isEmpty())
            items.append(QLatin1String(name) + QLatin1Char('"') + value + QLatin1Char('"'));
    }
    if (items.isEmpty())
        return QString();
    return QStringLiteral("nimbra:")
        + QString::fromLatin1(items.join(QLatin1Char(';')).toLatin1().toBase64());
}

QString MyRoomHelper::header(const IContact &contact, bool leadingBreak, bool html,
                             bool forEmail) const
{
    const QString launch = launchLink(contact);
    // With neither a number nor a chat address there is no way to join from the application, so
    // the whole header is dropped and the guest part may stand alone.
    if (launch.isEmpty())
        return QString();
    // Mail and clipboard have separate settings for the join lines; with the setting off, only the
    // title sentence remains.
    const bool join
        = isConfigOn(forEmail ? ConfigItem::EmailGuestInvitation : ConfigItem::CopyGuestInvitation);
    const QString application = QCoreApplication::applicationName();
    QString text = leadingBreak ? doubleBreak(html) : QString();
    QString title = tr("You have been invited to join %1's room for a meeting.")
                        .arg(contact.getDisplayName());
    if (join)
        title += lineBreak(html) + tr("%1 Users:").arg(application);
    text += bold(title, html);
    if (!join)
        return text;
    const QString sentence = tr("Join %1's room in %2.").arg(contact.getDisplayName(), application);
    // Only HTML carries the launch link; the plain form, which mails use, shows just the sentence.
    return text + lineBreak(html) + (html ? link(launch, true, sentence) : sentence);
}

QString MyRoomHelper::guestPart(bool leadingBreak, bool html, const QString &guestLink) const
{
    QString text = leadingBreak ? doubleBreak(html) : QString();
    const QString label = tr("Guest Participants:");
    // A translation may blank the label; its line break then goes too, so no empty line precedes
    // the link.
    if (!label.trimmed().isEmpty())
        text += bold(label, html) + lineBreak(html);
    return text + link(guestLink, html);
}

QString MyRoomHelper::invitation(bool html, bool forEmail, const QString &guestLink) const
{
    const IContact *contact = ownContact();
    if (!contact)
        return QString();
    QString text = header(*contact, false, html, forEmail);
    // The guest part is set off by a blank line only when a header stands before it. Without
    // header and guest link the result is empty.
    if (!guestLink.isEmpty())
        text += guestPart(!text.isEmpty(), html, guestLink);
    return text;
}

QString MyRoomHelper::subject(const IContact &contact) const
{
    return tr("%1 would like you to join a meeting").arg(contact.getDisplayName());
}

// The partner service's personal room is not part of this library's
// contacts: there is no address to invite to.
QString MyRoomHelper::getVyzioMeetingInvitation(bool html) const
{
    Q_UNUSED(html)
    LOG_ERROR << "!c.isNull() && !c->getVyzioMyPersonalRoomUrl().isEmpty() failed. Returning "
                 "from failed assertion with return value";
    return QString();
}

void MyRoomHelper::copyVyzioMeetingInvitation()
{
    const QString html = getVyzioMeetingInvitation(true);
    // Leaving on an empty text keeps the clipboard's present content.
    if (!html.isEmpty())
        copyHtmlToClipboard(getVyzioMeetingInvitation(false), html);
}

void MyRoomHelper::sendVyzioMeetingInvitationViaEmail()
{
    const IContact *contact = ownContact();
    const QString body = getVyzioMeetingInvitation(false);
    if (contact && !body.isEmpty())
        openMail(body, subject(*contact));
}

QString MyRoomHelper::getMyRoomDetails(const IContact *contact, bool projectRooms,
                                       bool hideModerator)
{
    Q_UNUSED(hideModerator)
    const QString number = contact ? contact->myRoomConfNumber() : QString();
    // A null contact also ends here, so the code below may dereference it. Without a number,
    // project rooms get nothing and other callers the bare title.
    if (number.isEmpty())
        return projectRooms ? QString() : tr("My Room\n");
    QString details = tr("My Room\n") + tr("%1\n").arg(number);
    const QString conferenceId = contactText(*contact, Properties::ConferenceId);
    if (!conferenceId.isEmpty())
        details += tr("Conference ID: %1\n").arg(conferenceId);
    const QString securityPin = contactText(*contact, Properties::SecurityPin);
    if (!securityPin.isEmpty())
        details += tr("Security PIN: %1\n").arg(securityPin);
    // Number 5551234 with PIN 99 and no conference ID gives three lines: "My Room", "5551234" and
    // "Security PIN: 99".
    return details;
}

} // namespace Utils
