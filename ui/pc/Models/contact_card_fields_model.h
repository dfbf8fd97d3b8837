#pragma once

#include "Models/field_data.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Configuration {
class Config;
}
} // namespace Kelvo

namespace Models {

// The fields a contact card shows, as the server configuration allows them:
// one row per field with its translated name, whether the user may edit it,
// its type and its group. The display-name row may follow the contact
// (configuration item 180): it is there only while the contact has one.
class ContactCardFieldsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        FieldEditableRole = 2,
        FieldGroupRole = 316,
        ContactPropertyRole = 353,
        FieldTypeRole = 354,
        FieldNameRole = 355
    };

    ContactCardFieldsModel(const Kelvo::Configuration::Config *config, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The translated name and the group of a field type.
    static QString fieldName(FieldData::FieldType type);
    static FieldData::FieldGroup fieldGroup(FieldData::FieldType type);

public slots:
    void contactDataChanged(bool contactHasDisplayNameField);

protected:
    bool event(QEvent *event) override;

private:
    struct Field
    {
        QString name;
        bool editable = false;
        FieldData::FieldType type = FieldData::UndefinedField;
    };

    static Field makeField(FieldData::FieldType type, bool editable);

    QVector<Field> m_Fields;
    bool m_DisplayNameFollowsContact = false;
    bool m_HasDisplayName = true;
};

} // namespace Models
