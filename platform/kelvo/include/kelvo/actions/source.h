#pragma once

#include "kelvo/actions/action_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace Kelvo {
namespace Actions {

// Where a provider's actions come from (a contact, a history entry, the
// default call choice ...): the actions it offers and what kind of source it is.
class KELVO_EXPORT Source : public QObject
{
    Q_OBJECT
public:
    explicit Source(QObject *parent = nullptr);

    virtual QList<ActionData> getActions() const = 0;
    virtual int getSourceType() const = 0;
    // Whether a selection of several such sources offers the actions they share.
    virtual bool supportsIntersectedActions() const;

signals:
    // What getActions gives may have changed; the providers over the source update.
    void actionsChanged();
};

} // namespace Actions
} // namespace Kelvo
