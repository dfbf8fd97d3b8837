/*
 * Watches one named property of an object and announces its value as object, bool and string.
 * Notifiers can be chained: the object held by one is the provider of the next, so a path of
 * properties stays followed when an object along it is swapped. Without a provider the getters
 * give null, false, zero or empty text.
 */
#include "kelvo/utils/property_notifier.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaProperty>

namespace Kelvo {
namespace Utils {

PropertyNotifier::PropertyNotifier(QObject *provider, const char *property, QMetaType::Type type,
                                   QObject *parent)
    : QObject(parent)
    , m_Property(property)
    , m_Type(type)
{
    setProvider(provider);
}

// The source becomes both the parent and the supplier of the provider.
PropertyNotifier::PropertyNotifier(PropertyNotifier *source, const char *property,
                                   QMetaType::Type type)
    : QObject(source)
    , m_Property(property)
    , m_Type(type)
{
    if (source)
        source->connectNotifier(this);
}

PropertyNotifier::~PropertyNotifier() = default;

QVariant PropertyNotifier::getAsVariant() const
{
    return m_Provider ? m_Provider->property(m_Property.constData()) : QVariant();
}

QObject *PropertyNotifier::getAsObject() const
{
    return getAsVariant().value<QObject *>();
}

QString PropertyNotifier::getAsString() const
{
    return getAsVariant().toString();
}

int PropertyNotifier::getAsInt() const
{
    return getAsVariant().toInt();
}

// An object-valued property is true while it holds an object.
bool PropertyNotifier::getAsBool() const
{
    if (m_Type == QMetaType::QObjectStar)
        return getAsObject() != nullptr;
    return getAsVariant().toBool();
}

void PropertyNotifier::setProvider(QObject *provider)
{
    // Otherwise changes of the former provider would still be announced here.
    if (m_Watch)
        disconnect(m_Watch);
    m_Provider = provider;
    if (provider) {
        const QMetaObject *meta = provider->metaObject();
        const int index = meta->indexOfProperty(m_Property.constData());
        // A property without a notify signal can be read but is announced only by setProvider. The
        // signal is known by index at run time, so its slot is looked up by name, and the string
        // must match onPropertyChanged.
        if (index < 0)
            LOG_WARNING << "No property " << m_Property << " on " << meta->className();
        else if (meta->property(index).hasNotifySignal())
            m_Watch
                = connect(provider, meta->property(index).notifySignal(), this,
                          metaObject()->method(metaObject()->indexOfSlot("onPropertyChanged()")));
    }
    // Runs for a null provider too, so that listeners and chained notifiers let go of the old
    // value.
    emitChanged();
}

void PropertyNotifier::connectNotifier(PropertyNotifier *next)
{
    if (!next)
        return;
    // The connection reports later changes only, so the present object is handed over first.
    next->setProvider(getAsObject());
    connect(this, qOverload<QObject *>(&PropertyNotifier::changed), next,
            &PropertyNotifier::setProvider);
}

void PropertyNotifier::onPropertyChanged()
{
    emitChanged();
}

void PropertyNotifier::emitChanged()
{
    // The object goes first: directly connected notifiers further down the chain have switched
    // provider before the bool and string listeners run.
    emit changed(getAsObject());
    emit changed(getAsBool());
    emit changed(getAsString());
}

} // namespace Utils
} // namespace Kelvo
