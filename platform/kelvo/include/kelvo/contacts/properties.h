#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {

// The numbered properties of a contact.
class KELVO_EXPORT Properties : public QObject
{
    Q_OBJECT
public:
    enum Key {
        Invalid = 0,
        DisplayName = 1,
        Uri = 2,
        GroupId = 4,
        FirstName = 5,
        HiraganaFirstName = 6,
        LastName = 7,
        HiraganaLastName = 8,
        Email = 9,
        Title = 10,
        Location = 11,
        Department = 12,
        WebAddress = 13,
        StreetAddress = 14,
        PostalCode = 15,
        City = 17,
        State = 18,
        Country = 19,
        WorkPhone = 20,
        MobilePhone = 21,
        HomePhone = 22,
        ExtensionNumber = 23,
        Pager = 24,
        // The address of the line a busy-lamp-field contact monitors.
        BlfAddress = 25,
        // A second key by which a contact is found again.
        AlternativeKey = 31,
        Jid = 34,
        YahooId = 45,
        QuillonUid = 47,
        ConferenceNumber = 49,
        ConferenceId = 50,
        SecurityPin = 51,
        // The moderator PIN of a room.
        ConferenceHostPin = 53,
        DialInCodes = 55,
        RoomChatAddress = 57
    };
    Q_ENUM(Key)
};

} // namespace Contacts
} // namespace Kelvo
