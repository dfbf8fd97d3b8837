#include "contact_fields.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Contacts {

QHash<int, QVariant> contactPropertiesOf(const QJsonObject &entry)
{
    static const struct
    {
        Properties::Key key;
        const char *field;
    } fields[] = {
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
    QHash<int, QVariant> properties;
    for (const auto &field : fields) {
        const QString value = entry.value(QLatin1String(field.field)).toString();
        if (!value.isEmpty())
            properties.insert(field.key, value);
    }
    return properties;
}

} // namespace Contacts
} // namespace Kelvo
