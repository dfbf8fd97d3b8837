/*
 * Turns a Room into its list of form fields and writes submitted values back to it. The list from
 * of() also serves as the yardstick for apply(), which builds it afresh and refuses keys that are
 * not in it, so a new setting has to be added to both. Values may arrive as JSON types or as text,
 * which two small readers even out.
 */
#include "room_form.h"

namespace Kelvo {
namespace Sim {

namespace {

const char s_RoomFormType[] = "http://jabber.org/protocol/muc#roomconfig";

QJsonObject roomFormField(const QString &key, const QString &type, const QJsonValue &value)
{
    return {{QStringLiteral("var"), key},
            {QStringLiteral("type"), type},
            {QStringLiteral("value"), value}};
}

bool roomFormHas(const QJsonArray &form, const QString &key)
{
    for (const QJsonValue &field : form) {
        if (field[QLatin1String("var")].toString() == key)
            return true;
    }
    return false;
}

// A form value as a number, whether the client sent it as a number or as text.
int roomFormNumber(const QJsonValue &value)
{
    // Both 25 and "25" give 25; text that is no whole number, such as "many", gives 0.
    return value.isString() ? value.toString().toInt() : value.toInt();
}

bool roomFormBool(const QJsonValue &value)
{
    // Text counts as true in exactly these two spellings; "yes" or "TRUE" is false.
    if (value.isString())
        return value.toString() == QLatin1String("1") || value.toString() == QLatin1String("true");
    return value.toBool();
}

} // namespace

QJsonArray RoomForm::of(const Room &room)
{
    // Password protection is not a setting of its own in Room: it is derived from whether a
    // password is set, which is why apply() can switch it off by clearing the password.
    return {roomFormField(QStringLiteral("FORM_TYPE"), QStringLiteral("hidden"),
                          QLatin1String(s_RoomFormType)),
            roomFormField(QStringLiteral("muc#roomconfig_roomname"), QStringLiteral("text-single"),
                          room.name),
            roomFormField(QStringLiteral("muc#roomconfig_roomdesc"), QStringLiteral("text-single"),
                          room.description),
            roomFormField(QStringLiteral("muc#roomconfig_publicroom"), QStringLiteral("boolean"),
                          room.listed),
            roomFormField(QStringLiteral("muc#roomconfig_persistentroom"),
                          QStringLiteral("boolean"), room.configured),
            roomFormField(QStringLiteral("muc#roomconfig_passwordprotectedroom"),
                          QStringLiteral("boolean"), !room.password.isEmpty()),
            roomFormField(QStringLiteral("muc#roomconfig_roomsecret"),
                          QStringLiteral("text-private"), room.password),
            roomFormField(QStringLiteral("muc#roomconfig_membersonly"), QStringLiteral("boolean"),
                          room.membersOnly),
            roomFormField(QStringLiteral("muc#maxhistoryfetch"), QStringLiteral("text-single"),
                          QString::number(room.history)),
            roomFormField(QStringLiteral("muc#roomconfig_whois"), QStringLiteral("list-single"),
                          room.whois)};
}

// "fields": the form's values by key. A key the room's form does not have is
// refused as a whole (its name answered); nothing is stored then.
QString RoomForm::apply(const QJsonObject &fields, Room *room)
{
    const QJsonArray form = of(*room);
    // The check runs over the whole form ahead of the first write; in a joined loop, the keys
    // before an unknown one would already be stored.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!roomFormHas(form, it.key()))
            return it.key();
    }
    auto has = [&fields](const char *key) { return fields.contains(QLatin1String(key)); };
    auto value = [&fields](const char *key) { return fields.value(QLatin1String(key)); };
    // An empty name is passed over and the room keeps its old one, whereas an empty description is
    // stored.
    if (has("muc#roomconfig_roomname") && !value("muc#roomconfig_roomname").toString().isEmpty())
        room->name = value("muc#roomconfig_roomname").toString();
    if (has("muc#roomconfig_roomdesc"))
        room->description = value("muc#roomconfig_roomdesc").toString();
    if (has("muc#roomconfig_publicroom"))
        room->listed = roomFormBool(value("muc#roomconfig_publicroom"));
    if (has("muc#roomconfig_membersonly"))
        room->membersOnly = roomFormBool(value("muc#roomconfig_membersonly"));
    // A negative count is raised to 0, so "-5" is stored as 0.
    if (has("muc#maxhistoryfetch"))
        room->history = qMax(0, roomFormNumber(value("muc#maxhistoryfetch")));
    if (has("muc#roomconfig_whois"))
        room->whois = value("muc#roomconfig_whois").toString();
    if (has("muc#roomconfig_roomsecret"))
        room->password = value("muc#roomconfig_roomsecret").toString();
    // Has to come after the secret is stored: a form with the secret "abc" and protection "0" ends
    // with no password. Switching protection on without sending a secret leaves the password as it
    // is.
    if (has("muc#roomconfig_passwordprotectedroom")
        && !roomFormBool(value("muc#roomconfig_passwordprotectedroom")))
        room->password.clear();
    return QString();
}

} // namespace Sim
} // namespace Kelvo
