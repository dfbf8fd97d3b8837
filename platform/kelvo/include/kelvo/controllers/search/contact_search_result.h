#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace Kelvo {
namespace Controllers {
namespace Search {

// One entry a search found, as the directory gave it. Shared between the
// deliveries that carry it; never changed once made.
class KELVO_EXPORT ContactSearchResult
{
public:
    struct Fields
    {
        QString uri;
        QString displayName;
        QString firstName;
        QString lastName;
        QString hiraganaFirstName;
        QString hiraganaLastName;
        QString jid;
        QString phone;
        QString quillonUid;
        // Further fields by the directory's own names ("mail", "title", "mobile" ...).
        QVariantMap additionalData;
    };

    explicit ContactSearchResult(Fields fields);

    QString uri() const { return m_Fields.uri; }
    QString displayName() const { return m_Fields.displayName; }
    QString firstName() const { return m_Fields.firstName; }
    QString lastName() const { return m_Fields.lastName; }
    QString hiraganafirstName() const { return m_Fields.hiraganaFirstName; }
    QString hiraganalastName() const { return m_Fields.hiraganaLastName; }
    QString jid() const { return m_Fields.jid; }
    QString phone() const { return m_Fields.phone; }
    QString quillonuid() const { return m_Fields.quillonUid; }
    QVariantMap additionalData() const { return m_Fields.additionalData; }

private:
    const Fields m_Fields;
};

using ContactSearchResultPtr = QSharedPointer<const ContactSearchResult>;

} // namespace Search
} // namespace Controllers
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Controllers::Search::ContactSearchResultPtr)
Q_DECLARE_METATYPE(QList<Kelvo::Controllers::Search::ContactSearchResultPtr>)
