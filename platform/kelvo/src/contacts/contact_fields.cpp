/*
 * Translates contacts between the server's JSON fields and property keys. Both directions walk the
 * same table, so one new row there makes a property readable and writable at once, and fields or
 * properties without a row are passed over.
 */
#include "contact_fields.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Contacts {

namespace {

struct Field
{
    Properties::Key key;
    const char *field;
};

// The world's field name of each contact property it carries.
const Field s_Fields[] = {
    {Properties::DisplayName, "displayName"},
    {Properties::FirstName, "firstName"},
    {Properties::LastName, "lastName"},
    {Properties::Title, "title"},
    {Properties::Department, "department"},
    {Properties::Email, "email"},
    {Properties::WorkPhone, "phone"},
    {Properties::MobilePhone, "mobile"},
    {Properties::ExtensionNumber, "extension"},
    {Properties::Jid, "jid"},
    {Properties::QuillonUid, "id"},
    {Properties::RoomChatAddress, "roomChat"},
    {Properties::BlfAddress, "blfAddress"},
};

} // namespace

QHash<int, QVariant> contactPropertiesOf(const QJsonObject &entry)
{
    QHash<int, QVariant> properties;
    for (const Field &field : s_Fields) {
        // A field that is missing or not a string reads as empty, so an extension sent as the
        // number 12 is left out.
        const QString value = entry.value(QLatin1String(field.field)).toString();
        if (!value.isEmpty())
            properties.insert(field.key, value);
    }
    return properties;
}

QJsonObject contactFieldsOf(const QHash<int, QVariant> &properties)
{
    QJsonObject fields;
    for (const Field &field : s_Fields) {
        // Tests for presence, not content: a FirstName set to "" is sent as an empty field, an
        // absent one not at all.
        if (properties.contains(field.key))
            fields.insert(QLatin1String(field.field), properties.value(field.key).toString());
    }
    return fields;
}

} // namespace Contacts
} // namespace Kelvo
