#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace BriskClient {

// One capture target offered for sharing: a window, an application or a display.
class ScrapingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(BriskClient::ScrapingObject::Type type READ getType CONSTANT)
    Q_PROPERTY(qint64 targetId READ getTargetId CONSTANT)
    Q_PROPERTY(QString name READ getName CONSTANT)
public:
    enum Type { Window = 1, Application = 2, Display = 3 };
    Q_ENUM(Type)

    // targetId: the native window id, the process id, or the screen's index.
    ScrapingObject(Type type, qint64 targetId, const QString &name, QObject *parent = nullptr);

    Type getType() const { return m_Type; }
    qint64 getTargetId() const { return m_TargetId; }
    QString getName() const { return m_Name; }

    // The target's current image; null when it cannot be captured (an
    // application, or a display or window that is gone).
    QImage grabImage() const;

private:
    const Type m_Type;
    const qint64 m_TargetId;
    const QString m_Name;
};

} // namespace BriskClient
