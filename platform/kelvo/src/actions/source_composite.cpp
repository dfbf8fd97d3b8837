/*
 * Presents several action sources as one: it relays actionsChanged from each held Source and emits
 * its own when the set changes. Held objects are not reparented, only watched through guarded
 * pointers, so a source may be destroyed elsewhere at any time.
 */
#include "kelvo/actions/source_composite.h"

#include <algorithm>

namespace Kelvo {
namespace Actions {

SourceComposite::SourceComposite(const QList<QObject *> &sources, QObject *parent)
    : Source(parent)
{
    for (QObject *source : sources)
        hold(source);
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

void SourceComposite::addSource(QObject *source, int flags)
{
    Q_UNUSED(flags)
    if (!source || getSources().contains(source))
        return;
    hold(source);
    emit actionsChanged();
}

void SourceComposite::removeSource(QObject *source, int flags)
{
    Q_UNUSED(flags)
    if (!source || !getSources().contains(source))
        return;
    // Without this, a removed source would still relay its changes and its destruction through the
    // composite.
    disconnect(source, nullptr, this, nullptr);
    m_Sources.removeAll(source);
    emit actionsChanged();
}

void SourceComposite::reset()
{
    if (m_Sources.isEmpty())
        return;
    for (QObject *source : getSources())
        disconnect(source, nullptr, this, nullptr);
    m_Sources.clear();
    emit actionsChanged();
}

// A held source that changes its offer, or goes, changes the composite's.
void SourceComposite::hold(QObject *source)
{
    if (!source)
        return;
    m_Sources.append(source);
    if (auto *offering = qobject_cast<Source *>(source))
        connect(offering, &Source::actionsChanged, this, &Source::actionsChanged);
    // The guarded pointer is already null when destroyed is emitted, so the entry is found by
    // being null, not by comparing addresses.
    connect(source, &QObject::destroyed, this, [this] {
        m_Sources.erase(std::remove_if(m_Sources.begin(), m_Sources.end(),
                                       [](const QPointer<QObject> &held) { return !held; }),
                        m_Sources.end());
        emit actionsChanged();
        emit sourceDestroyed();
    });
}

} // namespace Actions
} // namespace Kelvo
