#pragma once

#include "kelvo/actions/source_composite.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Actions {

// The selected contacts and history entries of a list as one source (type 6).
// A single one offers what it offers itself (Contacts::IContact::getActions,
// Models::TimelineEntry::getActions).
// Several offer being marked favourites, or no longer, by the states of the
// user's contacts among them. Nothing selected offers the calls with no
// number yet: the number to dial comes with the dial source that is added
// once one is typed.
class KELVO_EXPORT ContactSourceComposite : public SourceComposite
{
    Q_OBJECT
public:
    // sources: Contacts::IContact or Models::TimelineEntry objects, not owned.
    explicit ContactSourceComposite(const QList<QObject *> &sources, QObject *parent = nullptr);

    QList<ActionData> getActions() const override;
    int getSourceType() const override;

    // The contact a selected source stands for: the contact itself or a
    // history entry's contact; null for anything else.
    static Contacts::IContact *contactOf(QObject *source);
};

} // namespace Actions
} // namespace Kelvo
