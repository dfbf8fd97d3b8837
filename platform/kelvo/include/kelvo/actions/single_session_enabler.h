#pragma once

#include "kelvo/actions/action.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SubSession;
}
namespace Actions {

class Provider;

// Some actions of a provider need one sub-session (the live meeting's calls
// its own SIP connection): they are usable only while it is connected. The
// provider registers the enabler and asks it for each of its actions.
class KELVO_EXPORT SingleSessionEnabler : public QObject
{
    Q_OBJECT
public:
    // subSession may be null: the actions wait for one.
    SingleSessionEnabler(const Sessions::SubSession *subSession, const QList<Action::Id> &ids,
                         Provider *provider);

    // False for an action it governs while the sub-session is not connected.
    bool allows(Action::Id id) const;
    const Sessions::SubSession *subSession() const;

public slots:
    // The session's sub-session was replaced (or went: null).
    void onSubSessionChanged(const Kelvo::Sessions::SubSession *subSession);

signals:
    void enabledStatesChanged();

private:
    void follow(const Sessions::SubSession *subSession);

    QPointer<const Sessions::SubSession> m_SubSession;
    const QList<Action::Id> m_Ids;
};

} // namespace Actions
} // namespace Kelvo
