#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {

// A source made of several sources (the selected rows of a list): its
// source type says what kind they are (6 contacts and history entries, 7
// communication sessions). The sources are not owned; each change, and each
// modification of a source that reports one ("modified"), is announced
// through actionsChanged.
class KELVO_EXPORT SourceComposite : public Source
{
    Q_OBJECT
public:
    explicit SourceComposite(const QList<QObject *> &sources = {}, QObject *parent = nullptr);

    // The sources that still exist, in the order they were given.
    virtual QList<QObject *> getSources() const;
    // A source given twice is kept once.
    void addSource(QObject *source);
    void removeSource(QObject *source);
    // No sources any more.
    void reset();

private:
    void follow(QObject *source);

    QList<QPointer<QObject>> m_Sources;
};

} // namespace Actions
} // namespace Kelvo
