#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtCore/QVector>
#include <QtQml/QJSValue>

namespace Utils {
namespace Communications {

// The order of the short notices of a communication's view (QML
// "NoticeQueueRules"): which notice shows next, one at a time. A microphone
// notice replaces a waiting one and ends a shown one; a notice queued behind
// "start your video" goes before it; nothing is queued while not accepting;
// a notice whose control is not shown is skipped when its turn comes, except
// for the controls that need no item.
class NoticeQueueRules : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool accepting READ isAccepting WRITE setAccepting NOTIFY acceptingChanged)
    // The waiting notices, each a map of kind, text and control.
    Q_PROPERTY(QVariantList pending READ pending NOTIFY pendingChanged)
    // The shown notice; an empty map while none shows.
    Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged)

public:
    explicit NoticeQueueRules(QObject *parent = nullptr);

    bool isAccepting() const { return m_Accepting; }
    void setAccepting(bool accepting);
    QVariantList pending() const;
    QVariantMap current() const;

    // Queues a notice (while accepting).
    Q_INVOKABLE void enqueue(const QString &kind, const QString &text, const QString &control);
    // Makes the first waiting notice whose control isShown (called with the
    // control's name) answers true the current one, dropping those before it;
    // false when none is left.
    Q_INVOKABLE bool takeNext(const QJSValue &isShown);
    // The shown notice is over.
    Q_INVOKABLE void finishCurrent();
    // Nothing waits and nothing shows.
    Q_INVOKABLE void clear();
    // The control needs no visible item: the notice shows without pointing.
    Q_INVOKABLE bool needsNoControl(const QString &control) const;

signals:
    void acceptingChanged();
    void pendingChanged();
    void currentChanged();

private:
    struct Notice
    {
        QString kind;
        QString text;
        QString control;
    };
    static QVariantMap toMap(const Notice &notice);
    bool hasCurrent() const { return !m_Current.kind.isEmpty(); }
    void setCurrent(const Notice &notice);
    bool controlShown(const Notice &notice, QJSValue isShown) const;

    bool m_Accepting = true;
    QVector<Notice> m_Pending;
    Notice m_Current;
};

} // namespace Communications
} // namespace Utils
