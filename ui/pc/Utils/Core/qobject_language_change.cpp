#include "qobject_language_change.h"

#include "checked_connect.h"

#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace Utils {

QObjectLanguageChange *QObjectLanguageChange::m_This = nullptr;

QObjectLanguageChange::QObjectLanguageChange()
{
    // Never shown: it exists only to receive the language change that Qt
    // sends to every widget.
    class PocketWidget : public QWidget
    {
    public:
        explicit PocketWidget(QObjectLanguageChange *forwarder)
            : m_Forwarder(forwarder)
        { }

    protected:
        void changeEvent(QEvent *event) override
        {
            if (event->type() == QEvent::LanguageChange)
                m_Forwarder->forward(event);
        }

    private:
        QObjectLanguageChange *m_Forwarder;
    };

    m_Widget = new PocketWidget(this);
}

QObjectLanguageChange::~QObjectLanguageChange()
{
    delete m_Widget;
}

void QObjectLanguageChange::Subscribe(QObject *obj)
{
    CHECK_RETURN(obj);
    if (!m_This)
        m_This = new QObjectLanguageChange();
    if (m_This->m_Objects.contains(obj))
        return;
    m_This->m_Objects.append(obj);
    CONNECT(obj, &QObject::destroyed, m_This, &QObjectLanguageChange::objectDestroyed);
}

void QObjectLanguageChange::Release()
{
    delete m_This;
    m_This = nullptr;
}

void QObjectLanguageChange::objectDestroyed(QObject *obj)
{
    m_Objects.removeAll(obj);
}

void QObjectLanguageChange::forward(QEvent *event)
{
    // A copy, because a subscriber may subscribe another object or delete one
    // while it handles the event; a deleted one has left m_Objects by then.
    const QList<QObject *> objects = m_Objects;
    for (QObject *object : objects) {
        if (m_Objects.contains(object))
            object->event(event);
    }
}

} // namespace Utils
