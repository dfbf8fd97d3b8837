#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class QEvent;
class QWidget;

namespace Utils {

// Qt sends QEvent::LanguageChange to widgets only. Objects that hold
// translated texts subscribe here and receive the same event in their
// event() handler, once per language change, for as long as they live.
class QObjectLanguageChange : public QObject
{
    Q_OBJECT

public:
    static void Subscribe(QObject *obj);
    // Ends all subscriptions; called when the application ends.
    static void Release();

private slots:
    void objectDestroyed(QObject *obj);

private:
    QObjectLanguageChange();
    ~QObjectLanguageChange() override;

    void forward(QEvent *event);

    QList<QObject *> m_Objects;
    QWidget *m_Widget;

    static QObjectLanguageChange *m_This;
};

} // namespace Utils
