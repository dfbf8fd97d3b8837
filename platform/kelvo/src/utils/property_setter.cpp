/*
 * Writes a value into a named property of a target: either a fixed one given at construction, or
 * that of a PropertyNotifier, written again when the notifier announces a change. The target is
 * also the parent, so the setter is deleted with it. A notifier takes precedence over the fixed
 * value.
 */
#include "kelvo/utils/property_setter.h"

#include "kelvo/utils/property_notifier.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaProperty>

namespace Kelvo {
namespace Utils {

PropertySetter::PropertySetter(PropertyNotifier *notifier, QObject *target, const char *property)
    : QObject(target)
    , m_Notifier(notifier)
    , m_Target(target)
    , m_Property(property)
{
    if (!notifier || !target) {
        LOG_WARNING << "Property setter of " << m_Property << " without notifier or target";
        return;
    }
    setNotifier(notifier);
}

PropertySetter::PropertySetter(QObject *target, const char *property, const QVariant &value,
                               bool onRequestOnly)
    : QObject(target)
    , m_Value(value)
    , m_Target(target)
    , m_Property(property)
{
    // With onRequestOnly the value waits for a call of setProperty.
    if (!target)
        LOG_WARNING << "Property setter of " << m_Property << " without target";
    else if (!onRequestOnly)
        setProperty();
}

void PropertySetter::setNotifier(PropertyNotifier *notifier)
{
    // On the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(m_NotifierConnection);
    m_Notifier = notifier;
    if (!notifier)
        return;
    // The object overload is enough for properties of other types too: it is emitted on every
    // announcement, and apply asks the getters for the value.
    m_NotifierConnection = connect(notifier, qOverload<QObject *>(&PropertyNotifier::changed), this,
                                   &PropertySetter::apply);
    // The signal tells of later changes only, so the present value is written now.
    apply();
}

void PropertySetter::setProperty()
{
    if (m_Notifier)
        apply();
    else if (m_Target)
        m_Target->setProperty(m_Property.constData(), m_Value);
}

// The notifier's getter of the target property's own type gives the value.
void PropertySetter::apply()
{
    if (!m_Notifier || !m_Target)
        return;
    const QMetaObject *meta = m_Target->metaObject();
    const int index = meta->indexOfProperty(m_Property.constData());
    // A name the target does not declare takes the raw variant, which QObject::setProperty stores
    // as a dynamic property.
    const int type = index < 0 ? int(QMetaType::UnknownType) : meta->property(index).userType();
    QVariant value;
    // The target's type decides: a bool property fed by a notifier of type QObjectStar turns true
    // while an object is held and false on null.
    if (type == QMetaType::Bool)
        value = m_Notifier->getAsBool();
    else if (type == QMetaType::QString)
        value = m_Notifier->getAsString();
    else if (type == QMetaType::Int)
        value = m_Notifier->getAsInt();
    else if (type == QMetaType::QObjectStar)
        value = QVariant::fromValue(m_Notifier->getAsObject());
    else
        value = m_Notifier->getAsVariant();
    m_Target->setProperty(m_Property.constData(), value);
}

} // namespace Utils
} // namespace Kelvo
