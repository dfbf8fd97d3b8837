#pragma once

#include "Utils/Core/functor.h"

#include <kelvo/utils/property_notifier.h>

#include <functional>

namespace Utils {

// The core library's property notifier whose object and bool readings can be
// replaced by callables, so that a watched property turns into a computed
// object or flag while the watching, the change signals and the library's
// property setters go on working unchanged.
class PropertyNotifier11 : public Kelvo::Utils::PropertyNotifier
{
    Q_OBJECT

public:
    PropertyNotifier11(QObject *provider, const char *property, QMetaType::Type type,
                       QObject *parent);
    PropertyNotifier11(Kelvo::Utils::PropertyNotifier *source, const char *property,
                       QMetaType::Type type);
    ~PropertyNotifier11() override;

    void setGetAsObject(std::function<QObject *()> getter);
    void setGetAsBool(std::function<bool()> getter);

    QObject *getAsObject() const override;
    bool getAsBool() const override;

private:
    std::function<QObject *()> m_GetAsObject;
    std::function<bool()> m_GetAsBool;
};

} // namespace Utils
