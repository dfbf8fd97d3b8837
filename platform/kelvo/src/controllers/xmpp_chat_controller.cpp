/*
 * Carries out room operations as requests to the server link and turns the replies into signals.
 * Nearly all go through sendRoomRequest, which reports failures in one place before the caller's
 * handler runs. Two maps keyed by room jid hold chats between steps: m_Creating from a room's
 * creation until it is configured or closed, m_PendingJoins while a join waits for a password.
 * Configuration forms are converted between JSON and QXmppDataForm on the way in and out.
 */
#include "kelvo/controllers/xmpp_chat_controller.h"

#include "kelvo/controllers/xmpp_chat.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/chat_rooms_filter.h"
#include "kelvo/models/smileys.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Controllers {

namespace {

using Field = QXmppDataForm::Field;

// Maps the type names of data form fields to the library's enum. The table is built once, on first
// use.
const QHash<QString, Field::Type> &fieldTypes()
{
    static const QHash<QString, Field::Type> types{
        {QStringLiteral("boolean"), Field::BooleanField},
        {QStringLiteral("fixed"), Field::FixedField},
        {QStringLiteral("hidden"), Field::HiddenField},
        {QStringLiteral("jid-multi"), Field::JidMultiField},
        {QStringLiteral("jid-single"), Field::JidSingleField},
        {QStringLiteral("list-multi"), Field::ListMultiField},
        {QStringLiteral("list-single"), Field::ListSingleField},
        {QStringLiteral("text-multi"), Field::TextMultiField},
        {QStringLiteral("text-private"), Field::TextPrivateField},
        {QStringLiteral("text-single"), Field::TextSingleField}};
    return types;
}

} // namespace

XmppChatController::XmppChatController(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_ChatRoomsFilter(new Models::ChatRoomsFilter(link, this))
    , m_Smileys(new Models::Smileys(QStringLiteral(":/smileys/smileys.xml"), this))
    , m_Link(link)
{
    // Registered so that these types can travel in queued signals.
    qRegisterMetaType<QXmppDataForm>();
    qRegisterMetaType<XmppChat *>();
}

QXmppDataForm XmppChatController::formFromJson(const QJsonArray &fields)
{
    QXmppDataForm form;
    form.setType(QXmppDataForm::Form);
    for (const QJsonValue &entry : fields) {
        Field field;
        field.setKey(entry[QLatin1String("var")].toString());
        // An unknown or missing type is treated as a single line of text, so the field still
        // reaches the form.
        field.setType(
            fieldTypes().value(entry[QLatin1String("type")].toString(), Field::TextSingleField));
        field.setValue(entry[QLatin1String("value")].toVariant());
        form.fields().append(field);
    }
    return form;
}

// Keeps only key and value: a field with var "a" and value true becomes {"a": true}. Types are
// dropped, and of two fields with one key the later wins.
QJsonObject XmppChatController::fieldsToJson(const QXmppDataForm &form)
{
    QJsonObject fields;
    for (const Field &field : form.fields())
        fields.insert(field.key(), QJsonValue::fromVariant(field.value()));
    return fields;
}

void XmppChatController::requestRoomConfiguration(const QString &roomJid)
{
    sendRoomRequest(Link::Requests::RequestRoomConfiguration{roomJid},
                    [this, roomJid](const Link::Requests::RequestRoomConfiguration::Reply &reply) {
                        // The null chat tells receivers that this form is not for a room being
                        // created. A refusal has already been announced by roomRequestFailed;
                        // Forbidden gets its own signal on top.
                        if (reply.ok())
                            emit xmppRoomConfigReceived(roomJid, formFromJson(reply.form()),
                                                        nullptr);
                        else if (reply.code() == Link::ServerLink::Forbidden)
                            emit roomConfigurationForbidden();
                    });
}

void XmppChatController::requestRoomMembers(const QString &roomJid)
{
    sendRoomRequest(Link::Requests::RequestRoomMembers{roomJid},
                    [this, roomJid](const Link::Requests::RequestRoomMembers::Reply &reply) {
                        // A failure was already reported by sendRoomRequest, so no member list is
                        // emitted, not even an empty one.
                        if (!reply.ok())
                            return;
                        QStringList members;
                        for (const QJsonValue &member : reply.members())
                            members.append(member.toString());
                        emit memberListReceived(roomJid, members);
                    });
}

void XmppChatController::createRoom()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "No room created: no server";
        return;
    }
    // Sent directly, not through sendRoomRequest, because there is no room jid yet for it to read.
    // The failure is therefore reported here, with an empty jid.
    server->send(
        this, Link::Requests::CreateRoom{}, [this](const Link::Requests::CreateRoom::Reply &reply) {
            if (!reply.ok()) {
                LOG_WARNING << "No room created: " << reply.code() << " " << reply.errorText();
                emit roomRequestFailed(QString::fromLatin1(Link::Requests::CreateRoom::wireName),
                                       QString(), reply.code(), reply.errorText());
                return;
            }
            onCreated(reply.room(), reply.form());
        });
}

// The new room's chat lives until the room is configured or given up.
void XmppChatController::onCreated(const QString &roomJid, const QJsonArray &form)
{
    ChatInterface::Info info;
    info.chatId = roomJid;
    info.groupChat = true;
    info.chatType = ChatType::GroupChat;
    // The empty send function makes sendMessage return false on this chat; it serves the creation
    // only.
    auto *chat = new XmppChat(info, roomJid, {}, this);
    chat->setState(XmppChat::Creating);
    m_Creating.insert(roomJid, chat);
    // Closing leaves the room only while the chat is still listed as creating. take also removes
    // the entry, so a second close request does not leave the room again.
    connect(chat, &XmppChat::closeRequested, this, [this, chat, roomJid] {
        if (m_Creating.take(roomJid) == chat)
            leaveRoom(roomJid);
        chat->setState(XmppChat::Left);
        emit chat->closed();
        chat->deleteLater();
    });
    // Emitted last, so a receiver that closes the chat at once finds it listed and connected.
    emit xmppRoomConfigReceived(roomJid, formFromJson(form), chat);
}

void XmppChatController::joinRoom(XmppChat *chat, const QString &password)
{
    if (!chat)
        return;
    const QString roomJid = chat->getJid();
    chat->setState(XmppChat::Joining);
    // The chat may be deleted while the request is on its way; the guarded pointer is then null
    // and the reply is ignored.
    QPointer<XmppChat> guarded(chat);
    // The password goes to the server only; the journal masks it.
    sendRoomRequest(Link::Requests::JoinRoom{roomJid, password},
                    [this, guarded, roomJid](const Link::Requests::JoinRoom::Reply &reply) {
                        if (!guarded)
                            return;
                        if (!reply.ok()) {
                            onJoinRefused(guarded, reply.reason());
                            return;
                        }
                        // A join that succeeded after a password prompt no longer waits for one.
                        m_PendingJoins.remove(roomJid);
                        guarded->setState(XmppChat::Joined);
                        guarded->setOwnAffiliation(reply.owner()
                                                       ? Data::CommsSessionParticipant::Owner
                                                       : Data::CommsSessionParticipant::Member);
                        // State and affiliation are set before this, so receivers see a chat that
                        // is fully joined.
                        emit roomJoined(guarded, reply.name(), reply.participants());
                    });
}

// A password can still open the room; the other refusals end the chat.
void XmppChatController::onJoinRefused(XmppChat *chat, int reason)
{
    const QString roomJid = chat->getJid();
    // With PasswordRequired or WrongPassword the chat is listed in m_PendingJoins and its state is
    // not changed, so passwordEntered can try again. Any other reason sets Left and closes the
    // chat.
    const bool askAgain
        = reason == ChatError::PasswordRequired || reason == ChatError::WrongPassword;
    if (askAgain)
        m_PendingJoins.insert(roomJid, chat);
    else
        chat->setState(XmppChat::Left);
    // The pending entry is already in place here, so a slot may answer with passwordEntered
    // straight away. Closing comes after the signal, so the reason is known before the chat goes.
    emit chat->authorizationFailed(roomJid, reason);
    if (!askAgain)
        chat->close();
}

void XmppChatController::passwordEntered(const QString &roomJid, const QString &password)
{
    // The entry is read, not removed: a further wrong password just stores the same chat again,
    // and a successful join removes it.
    XmppChat *chat = m_PendingJoins.value(roomJid);
    if (!chat) {
        LOG_WARNING << "Room password for " << roomJid << " dropped: no join waits for it";
        return;
    }
    joinRoom(chat, password);
}

void XmppChatController::passwordEnterCanceled(const QString &roomJid)
{
    // Taken out first, so a password entered afterwards finds no waiting join. The room is left
    // even when no chat was waiting.
    XmppChat *chat = m_PendingJoins.take(roomJid);
    leaveRoom(roomJid);
    if (chat) {
        // Set before close, so receivers of closeRequested already see the chat as left.
        chat->setState(XmppChat::Left);
        chat->close();
    }
}

void XmppChatController::leaveRoom(const QString &roomJid)
{
    sendRoomRequest(Link::Requests::LeaveRoom{roomJid});
}

void XmppChatController::roomConfigured(const QString &roomJid, const QXmppDataForm &configuration)
{
    sendRoomRequest(Link::Requests::ConfigureRoom{roomJid, fieldsToJson(configuration)},
                    [this, roomJid](const Link::Requests::ConfigureRoom::Reply &reply) {
                        if (!reply.ok())
                            return;
                        // A new room is made once configured: its chat has done its part.
                        if (XmppChat *chat = m_Creating.take(roomJid)) {
                            // The entry was taken out above, so a close request before the
                            // deferred deletion no longer leaves the room. For a room that already
                            // existed nothing is found, and only the list is refreshed.
                            chat->setState(XmppChat::Joined);
                            chat->deleteLater();
                        }
                        refreshRooms();
                    });
}

void XmppChatController::removeParticipantsFromChat(const QString &roomJid, const QStringList &jids)
{
    sendRoomRequest(Link::Requests::RemoveRoomMembers{roomJid, QJsonArray::fromStringList(jids)});
}

void XmppChatController::destroyRoom(const QString &roomJid)
{
    sendRoomRequest(Link::Requests::DestroyRoom{roomJid},
                    [this, roomJid](const Link::Requests::DestroyRoom::Reply &reply) {
                        // The list is fetched again only after the server has confirmed. Forbidden
                        // adds a signal of its own to the general roomRequestFailed.
                        if (reply.ok())
                            refreshRooms();
                        else if (reply.code() == Link::ServerLink::Forbidden)
                            emit roomDestructionFailed(roomJid);
                    });
}

void XmppChatController::onRoomConfigurationPushed(const QString &roomJid, const QJsonArray &form)
{
    // A pushed form concerns no room being created here, hence no chat.
    emit xmppRoomConfigReceived(roomJid, formFromJson(form), nullptr);
}

void XmppChatController::refreshRooms()
{
    m_ChatRoomsFilter->clearAndFetchRooms();
}

// Sends a request that names a room and hands the reply to onReply, whether it succeeded or not.
// Request must have a room member, a wireName and a Reply type. roomRequestFailed is emitted
// before onReply, so handlers need to add only what is particular to their request.
template<class Request, class OnReply>
void XmppChatController::sendRoomRequest(const Request &request, OnReply onReply)
{
    using Reply = typename Request::Reply;
    const QString name = QString::fromLatin1(Request::wireName);
    const QString roomJid = request.room;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Room request " << name << " for " << roomJid << " not sent: no server";
        const QString text = QStringLiteral("No server");
        emit roomRequestFailed(name, roomJid, Link::ServerLink::NotServed, text);
        // Without a server, onReply runs before this function returns, with a made-up failure of
        // code NotServed. Callers must have their state ready before sending; joinRoom, for one,
        // sets Joining first.
        onReply(Reply(Link::Reply::failure(Link::ServerLink::NotServed, text)));
        return;
    }
    // The name and jid are copied into the handler, as it may run after this function has
    // returned.
    server->send(this, request, [this, name, roomJid, onReply](const Reply &reply) {
        if (!reply.ok()) {
            LOG_WARNING << "Room request " << name << " for " << roomJid
                        << " refused: " << reply.code() << " " << reply.errorText();
            emit roomRequestFailed(name, roomJid, reply.code(), reply.errorText());
        }
        onReply(reply);
    });
}

template<class Request>
void XmppChatController::sendRoomRequest(const Request &request)
{
    // For requests whose success needs no further step; failures are still logged and signalled.
    sendRoomRequest(request, [](const typename Request::Reply &) {});
}

} // namespace Controllers
} // namespace Kelvo
