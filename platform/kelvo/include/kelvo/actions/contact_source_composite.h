#pragma once

#include "kelvo/actions/source_composite.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>

namespace Kelvo {
namespace Actions {

// The selected contacts and history entries of a list as one source (type 6).
// The user's contacts among them offer being marked favourites, or no longer,
// by their state; a single one with a chat address offers following its
// presence, or no longer. A single contact with a number offers the calls (to that number) and
// copying it; a single contact of the user's list offers its deletion, and
// one with a web address offers opening it. A call offers one sub action per
// number of the contact (work, mobile, personal, extension, pager).
class KELVO_EXPORT ContactSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    // sources: Contacts::IContact or Models::TimelineEntry objects, not owned.
    explicit ContactSourceComposite(const QList<QObject *> &sources, QObject *parent = nullptr);

    QList<ActionData> getActions() const override;
    int getSourceType() const override;
};

} // namespace Actions
} // namespace Kelvo
