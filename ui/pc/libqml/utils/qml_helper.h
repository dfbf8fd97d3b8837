#pragma once

#include <QtCore/QObject>

class QTimer;

namespace QML {

// The QML singleton "QmlHelper": the rules every view shares for showing
// times and texts.
class QmlHelper : public QObject
{
    Q_OBJECT
    // Always empty; bindings append it to be evaluated again at midnight.
    Q_PROPERTY(QString dayChangedProperty READ dayChangedProperty NOTIFY dayChanged)

public:
    explicit QmlHelper(QObject *parent = nullptr);

    QString dayChangedProperty() const;

    // True when the system locale's short time format has no AM/PM part.
    Q_INVOKABLE bool use24HourClock() const;
    Q_INVOKABLE QString amText() const;
    Q_INVOKABLE QString pmText() const;

signals:
    void customPlexaUrlClicked(QString url);
    void dayChanged();

private slots:
    void onDayChangeTimeout();

private:
    void startDayChangeTimer();

    QTimer *m_DayChangeUpdateTimer;
};

} // namespace QML
