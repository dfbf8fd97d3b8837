#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Utils {

class PropertyNotifier;

// Keeps a named property of a target equal to a notifier's value, read
// through the notifier's getter of the target property's type. A child of
// the target.
class KELVO_EXPORT PropertySetter : public QObject
{
    Q_OBJECT
public:
    PropertySetter(PropertyNotifier *notifier, QObject *target, const char *property);
    // Writes value into the property when setProperty is called; without
    // onRequestOnly also once at once.
    PropertySetter(QObject *target, const char *property, const QVariant &value,
                   bool onRequestOnly);

    // From now on the property follows the notifier's value (null: the
    // fixed value stays).
    void setNotifier(PropertyNotifier *notifier);

public slots:
    // Writes the fixed value, or the notifier's value when there is one.
    void setProperty();

private slots:
    void apply();

private:
    QPointer<PropertyNotifier> m_Notifier;
    QMetaObject::Connection m_NotifierConnection;
    const QVariant m_Value;
    QPointer<QObject> m_Target;
    const QByteArray m_Property;
};

} // namespace Utils
} // namespace Kelvo
