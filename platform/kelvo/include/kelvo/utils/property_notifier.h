#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Utils {

// Watches one named property of a provider object through the property's
// change signal and reports every change through changed. The provider is
// either given or is the object another notifier currently gives, so that a
// chain of notifiers follows a path of properties. The value is read through
// the virtual getters, which is what every receiver and PropertySetter uses.
class KELVO_EXPORT PropertyNotifier : public QObject
{
    Q_OBJECT
public:
    PropertyNotifier(QObject *provider, const char *property, QMetaType::Type type,
                     QObject *parent = nullptr);
    // Watches property of the object source gives; a child of source.
    PropertyNotifier(PropertyNotifier *source, const char *property, QMetaType::Type type);
    ~PropertyNotifier() override;

    virtual QVariant getAsVariant() const;
    virtual QObject *getAsObject() const;
    virtual QString getAsString() const;
    virtual int getAsInt() const;
    virtual bool getAsBool() const;

    QMetaType::Type getType() const { return m_Type; }
    QObject *getProvider() const { return m_Provider; }
    // Watches the same property of another object; null watches nothing.
    void setProvider(QObject *provider);
    // next watches its property of the object this notifier gives, now and
    // after every change.
    void connectNotifier(PropertyNotifier *next);

signals:
    void changed(QObject *value);
    void changed(bool value);
    void changed(const QString &value);

private slots:
    void onPropertyChanged();

private:
    void emitChanged();

    QPointer<QObject> m_Provider;
    const QByteArray m_Property;
    const QMetaType::Type m_Type;
    QMetaObject::Connection m_Watch;
};

} // namespace Utils
} // namespace Kelvo
