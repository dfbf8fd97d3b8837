#pragma once

#include "kelvo/actions/source_composite.h"
#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Actions {

// The selected communication sessions of a list as one source (type 7).
// A session's own commands (hold, end, transfer ...) belong to its session
// window; the selection as a whole offers none.
class KELVO_EXPORT ActiveCommsSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    // sources: Controllers::CommunicationSession objects, not owned.
    explicit ActiveCommsSourceComposite(const QList<QObject *> &sources = {},
                                        QObject *parent = nullptr);

    QList<ActionData> getActions() const override;
    int getSourceType() const override;
};

} // namespace Actions
} // namespace Kelvo
