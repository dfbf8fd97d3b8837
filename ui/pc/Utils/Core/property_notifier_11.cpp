/*
 * Puts an optional callable in front of each of two base class readings, one for objects and one
 * for bools. The two are independent, and a reading without a callable goes to the base class.
 */
#include "property_notifier_11.h"

namespace Utils {

PropertyNotifier11::PropertyNotifier11(QObject *provider, const char *property,
                                       QMetaType::Type type, QObject *parent)
    : Kelvo::Utils::PropertyNotifier(provider, property, type, parent)
{ }

PropertyNotifier11::PropertyNotifier11(Kelvo::Utils::PropertyNotifier *source, const char *property,
                                       QMetaType::Type type)
    : Kelvo::Utils::PropertyNotifier(source, property, type)
{ }

// As members the callables are released before the base part is destroyed.
PropertyNotifier11::~PropertyNotifier11() = default;

void PropertyNotifier11::setGetAsObject(std::function<QObject *()> getter)
{
    // Setting an empty function brings back the base reading. The callable runs anew on each read,
    // so whatever it refers to must live as long as it is set.
    m_GetAsObject = std::move(getter);
}

void PropertyNotifier11::setGetAsBool(std::function<bool()> getter)
{
    m_GetAsBool = std::move(getter);
}

QObject *PropertyNotifier11::getAsObject() const
{
    return m_GetAsObject ? m_GetAsObject() : Kelvo::Utils::PropertyNotifier::getAsObject();
}

bool PropertyNotifier11::getAsBool() const
{
    return m_GetAsBool ? m_GetAsBool() : Kelvo::Utils::PropertyNotifier::getAsBool();
}

} // namespace Utils
