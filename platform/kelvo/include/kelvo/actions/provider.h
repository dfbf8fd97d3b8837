#pragma once

#include "kelvo/actions/action.h"
#include "kelvo/actions/action_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Actions {

class EmailEnabler;
class Source;

// The actions of one source that the signed-in account can really perform:
// an action exists only when the provider accepts its id, the source offers
// it and the account's configuration allows it (call: item 114, video call:
// item 120, call from the desk phone: item 399; the contact operations the
// source offers need no item). Calls are placed through the session; while a
// call is active, a call, video call or answer asks for the user's consent
// (actionConfirmationRequired) and runs once the action is triggered with its
// data. The actions that the library leaves to the user interface are
// reported through actionTriggered.
class KELVO_EXPORT Provider : public QObject
{
    Q_OBJECT
public:
    // configuration: what the account may do, null for the session's own;
    // enabled: the state the actions start in.
    Provider(Sessions::SessionManagerBase *session, const Configuration::Config *configuration,
             bool enabled, QObject *parent);

    // append adds the ids to those offered; false makes them the only ones,
    // in this order (the order of the rows).
    void setAcceptedActions(const QList<Action::Id> &ids, bool append);
    void setActionSource(Source *source);
    // The source the actions belong to; null before one is set or once it is gone.
    Source *getActionSource() const;
    // E-mail actions follow it; without one they are not offered.
    void setEmailEnabler(EmailEnabler *enabler);
    // Null when the provider has no action of that id.
    Q_INVOKABLE Kelvo::Actions::Action *getActionById(Kelvo::Actions::Action::Id id) const;
    // The actions as rows, in the order their ids were accepted.
    int rowCount() const { return m_Actions.size(); }
    // Null for a row out of range.
    Action *getActionAt(int row) const;
    // The QAction follows the action's enabled state, and triggering it triggers the action.
    void linkQAction(QAction *action, Action::Id id);

signals:
    void actionTriggered(const Kelvo::Actions::ActionData &data, Kelvo::Actions::Source *source);
    void actionConfirmationRequired(Kelvo::Actions::Action *action,
                                    const Kelvo::Actions::ActionData &data,
                                    Kelvo::Actions::Source *source);

private:
    void updateActions();
    bool isOffered(Action::Id id, const QList<ActionData> &offered) const;
    bool accountAllows(Action::Id id) const;
    ActionData dataOf(Action::Id id) const;
    void onActionTriggered(Action::Id id);
    void onSubActionTriggered(Action::Id id, int index);
    void request(const ActionData &data);
    bool needsConsent(Action::Id id) const;
    static bool endsCall(const ActionData &data);
    void endSourceCall();
    void run(const ActionData &data);
    void placeCall(const ActionData &data, bool video);

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<const Configuration::Config> m_Configuration;
    const bool m_Enabled;
    QList<Action::Id> m_Accepted;
    QPointer<Source> m_Source;
    QPointer<EmailEnabler> m_EmailEnabler;
    QMap<Action::Id, Action *> m_Actions;
};

} // namespace Actions
} // namespace Kelvo
