/*
 * Holds two numberings and no data or logic; the class itself does not tie a field to a group.
 * Both enums are registered with Qt's meta-object system, so code can turn their values into names
 * and back at run time.
 */
#pragma once

#include <QtCore/QObject>

namespace Models {

// The fields of a contact card and the groups they are shown in.
class FieldData
{
    // Q_ENUM needs a meta-object, and Q_GADGET gives one without making the class a QObject.
    Q_GADGET

public:
    enum FieldType {
        // Lies outside the real fields, which run from 0 to 26.
        UndefinedField = -1,
        DisplayNameField = 0,
        FirstNameField = 1,
        LastNameField = 2,
        WorkPhoneField = 3,
        ExtensionField = 4,
        MobilePhoneField = 5,
        PersonalPhoneField = 6,
        StreetField = 7,
        CityField = 8,
        PostalCodeField = 9,
        CountryField = 10,
        EmailField = 11,
        JidField = 12,
        ConferencePhoneField = 13,
        ConferenceIdField = 14,
        ConferencePinField = 15,
        WebUrlField = 16,
        TitleField = 17,
        DepartmentField = 18,
        HiraganaFirstNameField = 19,
        HiraganaLastNameField = 20,
        RegionField = 21,
        LocationField = 22,
        YahooIdField = 23,
        PagerField = 24,
        QlUserIdField = 25,
        GroupIdField = 26
    };
    Q_ENUM(FieldType)

    enum FieldGroup {
        NamesGroup = 0,
        CompanyGroup = 1,
        PhoneNumbersGroup = 2,
        StreetAddressGroup = 3,
        EAddressGroup = 4,
        ConferenceNumberGroup = 5,
        WebAddressGroup = 6
    };
    Q_ENUM(FieldGroup)
};

} // namespace Models
