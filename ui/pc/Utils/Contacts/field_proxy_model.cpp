/*
 * Sorts the rows of a contact card's field model into a fixed order of field types.
 * updateFieldOrder() builds the list m_Order and starts the sorting, during which lessThan() looks
 * up each pair of types in that list. It has to run once after construction, and again when the
 * language changes.
 */
#include "field_proxy_model.h"

#include "Models/contact_card_fields_model.h"

#include <kelvo/models/helper.h>
#include <quor/apache_logger.h>

namespace Utils {

using Models::FieldData;

FieldProxyModel::FieldProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void FieldProxyModel::updateFieldOrder()
{
    const QVector<int> firstNames{FieldData::FirstNameField, FieldData::HiraganaFirstNameField};
    const QVector<int> lastNames{FieldData::LastNameField, FieldData::HiraganaLastNameField};
    // With furigana the names run last, hiragana last, first, hiragana first; otherwise the first
    // names come before the last names.
    const bool furigana = Kelvo::Models::Helper::furiganaSelected(QStringLiteral("en"));
    m_Order = QVector<int>{FieldData::DisplayNameField} + (furigana ? lastNames : firstNames)
        + (furigana ? firstNames : lastNames)
        + QVector<int>{FieldData::TitleField,        FieldData::DepartmentField,
                       FieldData::GroupIdField,      FieldData::LocationField,
                       FieldData::WorkPhoneField,    FieldData::ExtensionField,
                       FieldData::MobilePhoneField,  FieldData::PersonalPhoneField,
                       FieldData::PagerField,        FieldData::StreetField,
                       FieldData::CityField,         FieldData::RegionField,
                       FieldData::PostalCodeField,   FieldData::CountryField,
                       FieldData::EmailField,        FieldData::JidField,
                       FieldData::YahooIdField,      FieldData::ConferencePhoneField,
                       FieldData::ConferenceIdField, FieldData::ConferencePinField,
                       FieldData::WebUrlField,       FieldData::QlUserIdField};
    // The proxy cannot see that m_Order changed, so its old sorting is thrown away. Choosing
    // column 0 is what turns sorting on.
    invalidate();
    sort(0, Qt::AscendingOrder);
}

// The first of the two types met in the order is the lesser; the same type
// is never less than itself.
bool FieldProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftType = left.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    const int rightType = right.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    for (const int type : m_Order) {
        // The right type is tested first so that equal types give false, as sorting requires.
        // Title against Department meets Title first and gives true; swapped, it gives false. A
        // listed type comes before an unlisted one, and two different unlisted types end in the
        // warning and count as equal.
        if (type == rightType)
            return false;
        if (type == leftType)
            return true;
    }
    LOG_WARNING << "Order not specified for field types! left: " << leftType
                << ", right: " << rightType;
    return false;
}

} // namespace Utils
