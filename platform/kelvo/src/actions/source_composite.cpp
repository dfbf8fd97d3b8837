#include "kelvo/actions/source_composite.h"

namespace Kelvo {
namespace Actions {

SourceComposite::SourceComposite(const QList<QObject *> &sources, QObject *parent)
    : Source(parent)
{
    for (QObject *source : sources) {
        m_Sources.append(source);
        follow(source);
    }
}

QList<QObject *> SourceComposite::getSources() const
{
    QList<QObject *> sources;
    for (const QPointer<QObject> &source : m_Sources) {
        if (source)
            sources.append(source);
    }
    return sources;
}

void SourceComposite::addSource(QObject *source)
{
    if (!source || getSources().contains(source))
        return;
    m_Sources.append(source);
    follow(source);
    emit actionsChanged();
}

void SourceComposite::removeSource(QObject *source)
{
    if (!source || !m_Sources.removeAll(source))
        return;
    disconnect(source, nullptr, this, nullptr);
    emit actionsChanged();
}

void SourceComposite::reset()
{
    const QList<QObject *> sources = getSources();
    m_Sources.clear();
    for (QObject *source : sources)
        disconnect(source, nullptr, this, nullptr);
    if (!sources.isEmpty())
        emit actionsChanged();
}

// A source that goes, or whose data changes, changes the actions.
void SourceComposite::follow(QObject *source)
{
    if (!source)
        return;
    connect(source, &QObject::destroyed, this, &Source::actionsChanged, Qt::QueuedConnection);
    if (source->metaObject()->indexOfSignal("modified()") >= 0)
        connect(source, SIGNAL(modified()), this, SIGNAL(actionsChanged()));
}

} // namespace Actions
} // namespace Kelvo
