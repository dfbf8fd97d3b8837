#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>

namespace Kelvo {
namespace Actions {

// A source made of several sources (the selected rows of a list): its
// source type says what kind they are (6 contacts and history entries, 7
// communication sessions).
class KELVO_EXPORT SourceComposite : public Source
{
    Q_OBJECT
public:
    explicit SourceComposite(QObject *parent = nullptr);

    // The sources that still exist, in the order they were given.
    virtual QList<QObject *> getSources() const = 0;
};

} // namespace Actions
} // namespace Kelvo
