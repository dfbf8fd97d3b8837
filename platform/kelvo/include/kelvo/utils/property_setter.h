#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>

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

private slots:
    void apply();

private:
    QPointer<PropertyNotifier> m_Notifier;
    QPointer<QObject> m_Target;
    const QByteArray m_Property;
};

} // namespace Utils
} // namespace Kelvo
