/*
 * Turns the JSON description of a server event into a ServerEvent and an event back into JSON.
 * Reading settles the kind first, because the kind decides which fields are allowed; then come the
 * anchor, the other fields and last the checks for required ones. Problems are reported to the
 * JsonReader and not returned, so a caller has to ask the reader whether the event is usable. One
 * table of kind names serves both directions.
 */
#include "server_event.h"

#include "json_reader.h"
#include "kelvo/presence/presence_state.h"
#include "kelvo/sessions/session_manager_base.h"

#include <QtCore/QMetaEnum>

namespace Kelvo {
namespace Sim {

namespace {

// One day, 86,400,000 ms. This fits an int, so the cast in readAnchor() loses nothing as long as
// the limit is not raised beyond about 24 days.
constexpr qint64 s_MaxDelayMs = 24LL * 3600 * 1000;

struct KindName
{
    ServerEvent::Kind kind;
    const char *name;
};

// Both read() and kindName() search this table: a kind left out cannot be read and has an empty
// name.
const KindName s_Kinds[] = {
    {ServerEvent::IncomingCall, "incomingCall"},
    {ServerEvent::CallAnswered, "callAnswered"},
    {ServerEvent::CallDeclined, "callDeclined"},
    {ServerEvent::CallEnded, "callEnded"},
    {ServerEvent::ChatMessage, "chatMessage"},
    {ServerEvent::PresenceChange, "presenceChange"},
    {ServerEvent::SessionError, "sessionError"},
    {ServerEvent::XmppDisconnect, "xmppDisconnect"},
    {ServerEvent::XmppReconnect, "xmppReconnect"},
    {ServerEvent::PasswordExpired, "passwordExpired"},
    {ServerEvent::NewVersion, "newVersion"},
    {ServerEvent::ConfigurationChange, "configurationChange"},
    {ServerEvent::CloseApplication, "closeApplication"},
};

// Looks the name up among the enumerators known to Qt's meta-object system, so E has to be
// registered there. An empty name gives the fallback without an error; an unknown one gives the
// fallback and a failure on the reader.
template<typename E>
int enumValue(JsonReader &reader, const QString &key, int fallback)
{
    const QString name = reader.string(key);
    if (name.isEmpty())
        return fallback;
    bool found = false;
    // The flag is needed because keyToValue() returns -1 for an unknown name, which could also be
    // the value of an enumerator.
    const int value = QMetaEnum::fromType<E>().keyToValue(name.toLatin1().constData(), &found);
    if (!found)
        reader.fail(key, QStringLiteral("unknown value \"%1\"").arg(name));
    return found ? value : fallback;
}

// The fields an event of this kind may have: the four common ones and its own. A new field has to
// be added here as well as in read(). The switch has no default, so a compiler that warns about
// unhandled enumerators points to a kind forgotten here.
QStringList fieldsOf(ServerEvent::Kind kind)
{
    QStringList fields{QStringLiteral("kind"), QStringLiteral("id"), QStringLiteral("after"),
                       QStringLiteral("delayMs")};
    switch (kind) {
    case ServerEvent::IncomingCall:
        return fields << QStringLiteral("from") << QStringLiteral("callerName")
                      << QStringLiteral("alertInfo") << QStringLiteral("video");
    case ServerEvent::CallAnswered:
    case ServerEvent::CallDeclined:
    case ServerEvent::CallEnded:
        return fields << QStringLiteral("call");
    case ServerEvent::ChatMessage:
        return fields << QStringLiteral("from") << QStringLiteral("text");
    case ServerEvent::PresenceChange:
        return fields << QStringLiteral("from") << QStringLiteral("presence")
                      << QStringLiteral("text");
    case ServerEvent::SessionError:
        return fields << QStringLiteral("state") << QStringLiteral("error");
    case ServerEvent::PasswordExpired:
        return fields << QStringLiteral("days");
    case ServerEvent::NewVersion:
        return fields << QStringLiteral("version") << QStringLiteral("url")
                      << QStringLiteral("mandatory");
    case ServerEvent::ConfigurationChange:
        return fields << QStringLiteral("configuration");
    case ServerEvent::XmppDisconnect:
    case ServerEvent::XmppReconnect:
    case ServerEvent::CloseApplication:
        break;
    }
    return fields;
}

// Sets what the event waits for and how long after it. Text other than "start" and "signIn" is
// taken as the id of another event, so an event with one of those two ids cannot be waited for.
// Whether the id exists is not checked here.
void readAnchor(JsonReader &reader, ServerEvent *event)
{
    const QString after = reader.string(QStringLiteral("after"), QStringLiteral("start"));
    if (after == QLatin1String("start")) {
        event->anchor = ServerEvent::AfterStart;
    } else if (after == QLatin1String("signIn")) {
        event->anchor = ServerEvent::AfterSignIn;
    } else if (!after.isEmpty()) {
        event->anchor = ServerEvent::AfterEvent;
        event->afterEvent = after;
    } else {
        reader.fail(QStringLiteral("after"),
                    QStringLiteral("expected \"start\", \"signIn\" or an event id"));
    }
    event->delayMs = int(reader.integer(QStringLiteral("delayMs"), 0, 0, s_MaxDelayMs));
}

} // namespace

// Empty for a kind that is not in the table.
QString ServerEvent::kindName(Kind kind)
{
    for (const KindName &entry : s_Kinds) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return QString();
}

// Compares without regard to case, unlike enumValue(), hence the loop instead of keyToValue(). The
// caller takes a negative result as unknown, so this works only while no state has a negative
// value.
int presenceStateFromName(const QString &name)
{
    const QMetaEnum states = QMetaEnum::fromType<Presence::PresenceState::IMPState>();
    for (int i = 0; i < states.keyCount(); ++i) {
        if (name.compare(QLatin1String(states.key(i)), Qt::CaseInsensitive) == 0)
            return states.value(i);
    }
    return -1;
}

ServerEvent ServerEvent::read(JsonReader &reader)
{
    ServerEvent event;
    const QString kind = reader.requiredString(QStringLiteral("kind"));
    bool known = false;
    for (const KindName &entry : s_Kinds) {
        if (kind == QLatin1String(entry.name)) {
            event.kind = entry.kind;
            known = true;
        }
    }
    // If requiredString() has already failed, a second message about an unsupported kind would
    // only hide the real cause.
    if (!known && reader.ok())
        reader.fail(QStringLiteral("kind"),
                    QStringLiteral("event kind \"%1\" is not supported by this server").arg(kind));
    // Without a known kind the list of allowed fields would be that of the wrong kind, and the
    // errors that follow would mislead.
    if (!reader.ok())
        return event;
    // After this the fields are read without regard to the kind; those that do not belong to it
    // simply get their defaults.
    reader.allowOnly(fieldsOf(event.kind));
    event.id = reader.string(QStringLiteral("id"));
    readAnchor(reader, &event);
    event.from = reader.string(QStringLiteral("from"));
    event.callerName = reader.string(QStringLiteral("callerName"));
    event.alertInfo = reader.string(QStringLiteral("alertInfo"));
    event.video = reader.boolean(QStringLiteral("video"));
    event.call = reader.string(QStringLiteral("call"));
    event.text = reader.string(QStringLiteral("text"));
    event.days = int(reader.integer(QStringLiteral("days"), 0, -36500, 36500));
    event.version = reader.string(QStringLiteral("version"));
    event.url = reader.string(QStringLiteral("url"));
    event.mandatory = reader.boolean(QStringLiteral("mandatory"));
    event.sessionState = enumValue<Sessions::SessionManagerBase::State>(
        reader, QStringLiteral("state"), Sessions::SessionManagerBase::Connected);
    event.sessionError = enumValue<Sessions::SessionManagerBase::Error>(
        reader, QStringLiteral("error"), Sessions::SessionManagerBase::ServerError);
    // Read only when given, because presenceStateFromName() would turn an absent name into an
    // error for the kinds that have no presence.
    if (reader.has(QStringLiteral("presence"))) {
        const QString name = reader.string(QStringLiteral("presence"));
        event.presence = presenceStateFromName(name);
        if (event.presence < 0)
            reader.fail(QStringLiteral("presence"),
                        QStringLiteral("unknown presence state \"%1\"").arg(name));
    }
    event.configuration = reader.configuration(QStringLiteral("configuration"));

    // Required fields are checked after everything is read. The event is returned even when a
    // check fails, so the reader's state and not the result tells success.
    const bool needsSender
        = event.kind == IncomingCall || event.kind == ChatMessage || event.kind == PresenceChange;
    if (needsSender && event.from.isEmpty())
        reader.fail(QStringLiteral("from"), QStringLiteral("missing"));
    // Asks for the field and not for event.presence, so that an unknown name, already reported
    // above, is not called missing too.
    if (event.kind == PresenceChange && !reader.has(QStringLiteral("presence")))
        reader.fail(QStringLiteral("presence"), QStringLiteral("missing"));
    if (event.kind == ChatMessage && event.text.isEmpty())
        reader.fail(QStringLiteral("text"), QStringLiteral("missing"));
    if (event.kind == NewVersion && event.version.isEmpty())
        reader.fail(QStringLiteral("version"), QStringLiteral("missing"));
    return event;
}

// Writes the kind, the texts that are not empty and the values special to the kind. The result is
// not input for read(): presence, state and error are written as numbers, where read() expects
// names.
QJsonObject ServerEvent::toJson() const
{
    QJsonObject json{{QStringLiteral("kind"), kindName(kind)}};
    auto put = [&json](const char *key, const QString &value) {
        if (!value.isEmpty())
            json.insert(QLatin1String(key), value);
    };
    put("id", id);
    put("from", from);
    put("callerName", callerName);
    put("alertInfo", alertInfo);
    put("call", call);
    put("text", text);
    put("version", version);
    // These values are written even when they are 0 or false, so whoever receives the kind finds
    // the key present.
    switch (kind) {
    case IncomingCall:
        json.insert(QStringLiteral("video"), video);
        break;
    case PresenceChange:
        json.insert(QStringLiteral("presence"), presence);
        break;
    case SessionError:
        json.insert(QStringLiteral("state"), sessionState);
        json.insert(QStringLiteral("error"), sessionError);
        break;
    case PasswordExpired:
        json.insert(QStringLiteral("days"), days);
        break;
    case NewVersion:
        json.insert(QStringLiteral("mandatory"), mandatory);
        break;
    case ConfigurationChange: {
        QJsonObject items;
        // JSON keys are text, so the numeric key 12 is written as "12".
        for (auto it = configuration.begin(); it != configuration.end(); ++it)
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
        json.insert(QStringLiteral("configuration"), items);
        break;
    }
    default:
        break;
    }
    return json;
}

} // namespace Sim
} // namespace Kelvo
