#include "qml_helper.h"

#include "Utils/checked_connect.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimer>

namespace QML {

QmlHelper::QmlHelper(QObject *parent)
    : QObject(parent)
    , m_DayChangeUpdateTimer(new QTimer(this))
{
    m_DayChangeUpdateTimer->setSingleShot(true);
    CONNECT(m_DayChangeUpdateTimer, &QTimer::timeout, this, &QmlHelper::onDayChangeTimeout);
    startDayChangeTimer();
}

QString QmlHelper::dayChangedProperty() const
{
    return QString();
}

bool QmlHelper::use24HourClock() const
{
    return !QLocale::system()
                .timeFormat(QLocale::ShortFormat)
                .contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString QmlHelper::amText() const
{
    return QLocale::system().amText();
}

QString QmlHelper::pmText() const
{
    return QLocale::system().pmText();
}

void QmlHelper::onDayChangeTimeout()
{
    emit dayChanged();
    startDayChangeTimer();
}

void QmlHelper::startDayChangeTimer()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    m_DayChangeUpdateTimer->start(static_cast<int>(now.msecsTo(midnight)) + 1);
}

} // namespace QML
