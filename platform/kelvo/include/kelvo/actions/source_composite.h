#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {

// A source made of several sources (the selected rows of a list): its
// source type says what kind they are (6 contacts and history entries, 7
// communication sessions). The sources are not owned; one that goes leaves
// the composite. Every change of the sources, or of what one of them offers,
// is told by actionsChanged.
class KELVO_EXPORT SourceComposite : public Source
{
    Q_OBJECT
public:
    explicit SourceComposite(const QList<QObject *> &sources, QObject *parent = nullptr);

    // The sources that still exist, in the order they were added.
    QList<QObject *> getSources() const;
    // flags: the library's kind of the source (1 for a typed number); the
    // simulated library keeps every kind alike. A source already held stays
    // where it is.
    void addSource(QObject *source, int flags = 0);
    void removeSource(QObject *source, int flags = 0);
    // Holds no source any more.
    void reset();

signals:
    // A held source was destroyed (and left the composite).
    void sourceDestroyed();

private:
    void hold(QObject *source);

    QList<QPointer<QObject>> m_Sources;
};

} // namespace Actions
} // namespace Kelvo
