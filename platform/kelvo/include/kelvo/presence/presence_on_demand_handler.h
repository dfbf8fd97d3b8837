#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Presence {

class PresenceData;

// Presence for contacts outside the user's list: it keeps the models (the
// directory search results) whose contacts' presence the windows show, and
// answers the presence of a contact shown there.
class KELVO_EXPORT PresenceOnDemandHandler : public QObject
{
    Q_OBJECT
public:
    explicit PresenceOnDemandHandler(QObject *parent = nullptr);

    // Registers a model of contacts (role 326); a model given twice counts once.
    void addModel(QAbstractItemModel *model);
    bool hasModel(const QAbstractItemModel *model) const;
    // The presence of a user shown in a registered model, by chat address; null when unknown.
    PresenceData *getPresence(const QString &jid) const;

private:
    QVector<QPointer<QAbstractItemModel>> m_Models;
};

} // namespace Presence
} // namespace Kelvo
