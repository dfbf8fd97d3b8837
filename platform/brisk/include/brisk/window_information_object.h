/*
 * Holds a fixed snapshot of one window's id, title, application name and geometry, readable as Qt
 * properties. The values are those given at construction, so a window that later moves or is
 * renamed needs a new object.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>

namespace BriskClient {

// What the share selector shows of one window.
class WindowInformationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 windowId READ windowId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString applicationName READ applicationName CONSTANT)
    Q_PROPERTY(QRect geometry READ geometry CONSTANT)
public:
    WindowInformationObject(qint64 windowId, const QString &title, const QString &applicationName,
                            const QRect &geometry, QObject *parent = nullptr);

    qint64 windowId() const { return m_WindowId; }
    QString title() const { return m_Title; }
    QString applicationName() const { return m_ApplicationName; }
    QRect geometry() const { return m_Geometry; }

private:
    // Const members keep the CONSTANT properties true: there is no notify signal to tell a binding
    // of a change.
    const qint64 m_WindowId;
    const QString m_Title;
    const QString m_ApplicationName;
    const QRect m_Geometry;
};

} // namespace BriskClient
