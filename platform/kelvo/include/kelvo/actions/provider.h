#pragma once

#include "kelvo/actions/action.h"
#include "kelvo/actions/action_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>

class QAction;

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Actions {

class EmailEnabler;
class SingleSessionEnabler;
class Source;

// The actions of one source that the signed-in account can really perform:
// an action exists only when the provider accepts its id, the source offers
// it and the account's configuration allows it (call: item AudioCalls, video
// call: item VideoCalls, call from the desk phone: item JaskCalls; the
// contact operations the source offers need no item). Calls are placed through the session; while a
// call is active, a call, video call or answer asks for the user's consent
// (actionConfirmationRequired) and runs once the action is triggered with its
// data. The actions that the library leaves to the user interface are
// reported through actionTriggered.
// As a list model its rows are its actions in the order their ids were
// accepted, each under role 339 ("action"); the list is reset whenever the
// actions change (the accepted ids, the source or what the source offers).
// An action that stays offered keeps its object.
class KELVO_EXPORT Provider : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ActionRole = 339 };
    Q_ENUM(Role)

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
    // The actions it governs are enabled only while it allows them, besides
    // what the source says.
    void registerActionEnabler(SingleSessionEnabler *enabler);
    // Null when the provider has no action of that id.
    Q_INVOKABLE Kelvo::Actions::Action *getActionById(Kelvo::Actions::Action::Id id) const;
    // What the source offers for the action (its address and sub actions).
    ActionData getActionData(Action::Id id) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Null for a row out of range.
    Action *getActionAt(int row) const;
    // The QAction follows the action's enabled state, and triggering it triggers the action.
    void linkQAction(QAction *action, Action::Id id);

    // The default actions of the source, in this order: the default action
    // (chat unless set) and the default call action (call unless set; one
    // of call, video call and call from phone).
    void setDefaultAction(Action::Id id);
    void setDefaultCallAction(Action::Id id);
    // The default actions the provider has, in that order, each once.
    QList<Action *> getDefaultActions() const;
    // The first of them that is enabled; null when there is none.
    Action *getDefaultAction() const;
    // Triggers the default action; false (logged) when there is none.
    bool triggerDefaultAction();

signals:
    void actionTriggered(const Kelvo::Actions::ActionData &data, Kelvo::Actions::Source *source);
    void actionConfirmationRequired(Kelvo::Actions::Action *action,
                                    const Kelvo::Actions::ActionData &data,
                                    Kelvo::Actions::Source *source);

private:
    void updateActions();
    // The ids of the actions to have, in row order.
    QList<Action::Id> offeredIds() const;
    bool isOffered(Action::Id id, const QList<ActionData> &offered) const;
    bool accountAllows(Action::Id id) const;
    ActionData dataOf(Action::Id id) const;
    void onActionTriggered(Action::Id id);
    void onSubActionTriggered(Action::Id id, int index);
    void request(const ActionData &data);
    bool needsConsent(Action::Id id) const;
    static bool endsCall(const ActionData &data);
    static bool answersCall(const ActionData &data);
    void endSourceCall();
    void answerSourceCall();
    Controllers::CommunicationSession *sourceSession() const;
    // The one object behind the source: itself, or a composite's only one.
    QObject *singleSource() const;
    // The one-to-one communication without a call that a call of the source
    // joins: the source session, or the open one with the source contact.
    Controllers::CommunicationSession *sessionForCall() const;
    void run(const ActionData &data);
    void runOnSession(const ActionData &data);
    void startChat(const ActionData &data);
    void placeCall(const ActionData &data, bool video);
    void showContactCard();

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<const Configuration::Config> m_Configuration;
    const bool m_Enabled;
    QList<Action::Id> m_Accepted;
    QPointer<Source> m_Source;
    QPointer<EmailEnabler> m_EmailEnabler;
    QList<QPointer<SingleSessionEnabler>> m_ActionEnablers;
    QMap<Action::Id, Action *> m_Actions;
    // The ids of m_Actions in row order.
    QList<Action::Id> m_Rows;
    Action::Id m_DefaultAction = Action::Chat;
    Action::Id m_DefaultCallAction = Action::Call;
};

} // namespace Actions
} // namespace Kelvo
