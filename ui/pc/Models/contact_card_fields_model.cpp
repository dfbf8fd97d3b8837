/*
 * Builds the rows of a contact card from a static table that gives each field type its name, group
 * and configuration items. The constructor reads the configuration once and keeps only the fields
 * that are switched on, so a later configuration change does not alter the rows. After that, two
 * things change the model: contactDataChanged() adds or removes the display-name row, and a
 * language change makes event() translate the stored names again. Everything else a row reports is
 * looked up in the table by its field type.
 */
#include "contact_card_fields_model.h"

#include "Utils/Core/qobject_language_change.h"

#include <kelvo/configuration/config.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace Models {

namespace {

// What the table knows about one field type. For the work phone, item 34 decides whether the row
// exists and item 61 whether it can be edited: with 34 on and 61 off the card shows a read-only
// row, and with 34 off item 61 has no effect.
struct FieldInfo
{
    // The untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction, so it has to
    // go through fieldName() before it is shown.
    const char *name;
    FieldData::FieldGroup group;
    // Configuration items: shown when, editable when (0: never editable).
    int shownItem;
    // Read once, in the constructor, when the row is made.
    int editableItem;
    // The contact property of a phone field; 0 for the others.
    int contactProperty;
};

// Indexed by field type.
const FieldInfo s_Fields[] = {
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Display Name"), FieldData::NamesGroup, 30,
     57, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "First Name"), FieldData::NamesGroup, 31,
     58, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Last Name"), FieldData::NamesGroup, 32,
     59, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Work Phone"),
     FieldData::PhoneNumbersGroup, 34, 61, 20},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Work Extension"),
     FieldData::PhoneNumbersGroup, 36, 63, 23},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Mobile Phone"),
     FieldData::PhoneNumbersGroup, 33, 60, 21},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Personal Phone"),
     FieldData::PhoneNumbersGroup, 35, 62, 22},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Street Address"),
     FieldData::StreetAddressGroup, 37, 64, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "City"), FieldData::StreetAddressGroup, 38,
     65, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Postal Code"),
     FieldData::StreetAddressGroup, 39, 66, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Country"), FieldData::StreetAddressGroup,
     40, 67, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Email Address"), FieldData::EAddressGroup,
     42, 69, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "IM Address"), FieldData::EAddressGroup,
     41, 68, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Dial-in Number"),
     FieldData::ConferenceNumberGroup, 43, 70, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Conference ID"),
     FieldData::ConferenceNumberGroup, 44, 71, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Security PIN"),
     FieldData::ConferenceNumberGroup, 45, 72, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Web Address"), FieldData::WebAddressGroup,
     46, 73, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Title"), FieldData::CompanyGroup, 47, 75,
     0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Department"), FieldData::CompanyGroup, 48,
     76, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "First Name (Furigana)"),
     FieldData::NamesGroup, 49, 77, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Last Name (Furigana)"),
     FieldData::NamesGroup, 50, 78, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "State"), FieldData::StreetAddressGroup,
     51, 79, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Location"), FieldData::CompanyGroup, 52,
     80, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Yahoo ID"), FieldData::EAddressGroup, 53,
     81, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Pager"), FieldData::PhoneNumbersGroup, 54,
     82, 24},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Quillon ID"), FieldData::WebAddressGroup,
     55, 0, 0},
    {QT_TRANSLATE_NOOP("Models::ContactCardFieldsModel", "Group"), FieldData::CompanyGroup, 56, 84,
     0},
};

// Taken from the table itself, so the constructor's loop and the bounds check in infoOf() cover an
// added entry without further changes. The entry must still stand at the index of its field type.
const int s_FieldCount = int(sizeof(s_Fields) / sizeof(s_Fields[0]));

// Gives null for a type outside the table, so a caller that takes an arbitrary type has to check
// the result.
const FieldInfo *infoOf(FieldData::FieldType type)
{
    return type >= 0 && type < s_FieldCount ? &s_Fields[type] : nullptr;
}

// A null configuration reads as everything off, so the model then starts without rows. Item 0 is
// off too, which is how an editable item of 0 makes a field read-only.
bool itemOn(const Kelvo::Configuration::Config *config, int item)
{
    return config && item > 0 && config->value(item).toBool();
}

} // namespace

ContactCardFieldsModel::ContactCardFieldsModel(const Kelvo::Configuration::Config *config,
                                               QObject *parent)
    : QAbstractListModel(parent)
    , m_DisplayNameFollowsContact(itemOn(config, 180))
{
    for (int type = 0; type < s_FieldCount; ++type) {
        const FieldInfo &info = s_Fields[type];
        // Rows follow the order of the field types, except for the user ID field, which is held
        // back here and appended after the loop so that it comes last.
        if (type != FieldData::QlUserIdField && itemOn(config, info.shownItem))
            m_Fields.append(
                makeField(FieldData::FieldType(type), itemOn(config, info.editableItem)));
    }
    // This row is made read-only directly, without consulting an editable item.
    if (itemOn(config, s_Fields[FieldData::QlUserIdField].shownItem))
        m_Fields.append(makeField(FieldData::QlUserIdField, false));
    Utils::QObjectLanguageChange::Subscribe(this);
}

QString ContactCardFieldsModel::fieldName(FieldData::FieldType type)
{
    const FieldInfo *info = infoOf(type);
    // The context string must equal the one in the table's QT_TRANSLATE_NOOP entries; otherwise
    // the lookup finds nothing and the untranslated text is returned.
    return info ? QCoreApplication::translate("Models::ContactCardFieldsModel", info->name)
                : QString();
}

FieldData::FieldGroup ContactCardFieldsModel::fieldGroup(FieldData::FieldType type)
{
    const FieldInfo *info = infoOf(type);
    // A type outside the table is reported as belonging to the names group.
    return info ? info->group : FieldData::NamesGroup;
}

ContactCardFieldsModel::Field ContactCardFieldsModel::makeField(FieldData::FieldType type,
                                                                bool editable)
{
    // The name is translated now and stored in the row, so it stays in the present language until
    // event() renews it.
    return Field{fieldName(type), editable, type};
}

int ContactCardFieldsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Fields.size();
}

QVariant ContactCardFieldsModel::data(const QModelIndex &index, int role) const
{
    // Besides invalid indexes, checkIndex() rejects those of another model and those past the last
    // row, which keeps the at() below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Field &field = m_Fields.at(index.row());
    switch (role) {
    case ContactPropertyRole:
        // The pointer is used unchecked, so a row must never be made for a type that has no table
        // entry.
        return infoOf(field.type)->contactProperty;
    case FieldTypeRole:
        return int(field.type);
    case FieldGroupRole:
        return int(fieldGroup(field.type));
    case FieldNameRole:
        return field.name;
    case FieldEditableRole:
        return field.editable;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactCardFieldsModel::roleNames() const
{
    return {{ContactPropertyRole, "contactProperty"},
            {FieldTypeRole, "fieldType"},
            {FieldGroupRole, "fieldGroup"},
            {FieldNameRole, "fieldName"},
            {FieldEditableRole, "fieldEditable"}};
}

void ContactCardFieldsModel::contactDataChanged(bool contactHasDisplayNameField)
{
    // Without configuration item 180 the display-name row stays as the constructor left it.
    // Repeated calls with the same answer are ignored, so the rows change only when the answer
    // flips.
    if (!m_DisplayNameFollowsContact || contactHasDisplayNameField == m_HasDisplayName)
        return;
    m_HasDisplayName = contactHasDisplayNameField;
    if (contactHasDisplayNameField) {
        // There may be only one display-name row, so finding one ends the call before anything is
        // inserted.
        for (const Field &field : qAsConst(m_Fields)) {
            if (field.type == FieldData::DisplayNameField)
                return;
        }
        beginInsertRows(QModelIndex(), 0, 0);
        m_Fields.prepend(makeField(FieldData::DisplayNameField, true));
        endInsertRows();
        return;
    }
    // Walking from the end keeps the row numbers still to be visited valid after a removal.
    for (int row = m_Fields.size() - 1; row >= 0; --row) {
        if (m_Fields.at(row).type != FieldData::DisplayNameField)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Fields.remove(row);
        endRemoveRows();
    }
}

// The field names take the new language.
bool ContactCardFieldsModel::event(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange)
        return QAbstractListModel::event(event);
    // Only the name depends on the language; type, group and editability stay as they are, so the
    // name role alone is announced.
    for (Field &field : m_Fields)
        field.name = fieldName(field.type);
    // An empty model has no last row to form the range with.
    if (!m_Fields.isEmpty())
        emit dataChanged(index(0), index(m_Fields.size() - 1), {FieldNameRole});
    return true;
}

} // namespace Models
