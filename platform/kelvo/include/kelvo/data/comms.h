/*
 * Holds one communication for C++ callers and property bindings. The id and start time are const
 * members, fixed at construction, while the name and the active flag can change later through
 * setters, each with a notify signal that tells bindings to read again.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Data {

// One communication of the user's history or active list: who, when, and
// whether it is still running.
class KELVO_EXPORT Comms : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString commsId READ commsId CONSTANT)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(QDateTime startTime READ startTime CONSTANT)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
public:
    // Takes neither a name nor an active state, so the creator supplies both through the setters.
    Comms(const QString &commsId, const QDateTime &startTime, QObject *parent = nullptr);

    QString commsId() const { return m_CommsId; }
    QDateTime startTime() const { return m_StartTime; }
    QString displayName() const { return m_DisplayName; }
    void setDisplayName(const QString &name);
    bool isActive() const { return m_Active; }
    void setActive(bool active);

signals:
    void displayNameChanged();
    void activeChanged(bool active);

private:
    const QString m_CommsId;
    const QDateTime m_StartTime;
    QString m_DisplayName;
    bool m_Active = false;
};

} // namespace Data
} // namespace Kelvo
