/*
 * Turns what an action source offers into a list model of Action objects and carries out what they
 * trigger. Changes of the source, the accepted ids, the mail app or the enablers lead to
 * updateActions(), which keeps the ids that are accepted, offered and allowed by the account. A
 * trigger is looked up again in the source's current data and passes through request(), which
 * deals with ending, answering, video and consent. Then run() acts on the session or hands the
 * action to the user interface. Data sent with Action::trigger(data) enters run() directly.
 */
#include "kelvo/actions/provider.h"

#include "kelvo/actions/email_enabler.h"
#include "kelvo/actions/helper.h"
#include "kelvo/actions/single_session_enabler.h"
#include "kelvo/actions/source.h"
#include "kelvo/actions/source_composite.h"
#include "kelvo/configuration/config.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <algorithm>

namespace Kelvo {
namespace Actions {

namespace {

// The actions whose effect is the user interface's: the source alone decides
// whether they are offered.
bool isLeftToUserInterface(Action::Id id)
{
    switch (id) {
    case Action::CopyPhoneNumber:
    case Action::SetFavorite:
    case Action::RemoveFavorite:
    case Action::AddContact:
    case Action::Subscribe:
    case Action::Unsubscribe:
    case Action::DeleteContact:
    case Action::OpenActionUrl:
        return true;
    default:
        return false;
    }
}

// An action the source offers with an "enabled" argument follows it; the
// others keep the state the provider started them in.
void followOfferedEnabledStates(const QMap<Action::Id, Action *> &actions, bool startEnabled,
                                const Source *source,
                                const QList<QPointer<SingleSessionEnabler>> &enablers)
{
    const QList<ActionData> offered = source ? source->getActions() : QList<ActionData>();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // Stays invalid when the source gives no "enabled" argument. If the source offers an id
        // twice, the later entry decides.
        QVariant enabled;
        for (const ActionData &data : offered) {
            if (data.getId() == it.key())
                enabled = data.getArguments().value(QStringLiteral("enabled"));
        }
        // An enabler can veto an action but not switch it on: with "enabled" true and one enabler
        // refusing, the action is disabled. An enabler that has been destroyed is null here and
        // vetoes nothing.
        bool allowed = true;
        for (const SingleSessionEnabler *enabler : enablers)
            allowed = allowed && (!enabler || enabler->allows(it.key()));
        it.value()->setEnabled(allowed && (enabled.isValid() ? enabled.toBool() : startEnabled));
    }
}

} // namespace

// A configuration passed in wins over the session's own; with neither, the actions that need a
// configuration item are not offered.
Provider::Provider(Sessions::SessionManagerBase *session,
                   const Configuration::Config *configuration, bool enabled, QObject *parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Configuration(configuration ? configuration
                          : session ? session->getConfig()
                                    : nullptr)
    , m_Enabled(enabled)
{ }

int Provider::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is a row, has no children.
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant Provider::data(const QModelIndex &index, int role) const
{
    if (role != ActionRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    return QVariant::fromValue<QObject *>(getActionAt(index.row()));
}

QHash<int, QByteArray> Provider::roleNames() const
{
    return {{ActionRole, "action"}};
}

void Provider::setAcceptedActions(const QList<Action::Id> &ids, bool append)
{
    if (!append)
        m_Accepted.clear();
    // Accepting an id again moves it to the end: Call, Chat with Call appended becomes Chat, Call.
    // This order is also the order of the rows.
    for (Action::Id id : ids) {
        m_Accepted.removeAll(id);
        m_Accepted.append(id);
    }
    updateActions();
}

Source *Provider::getActionSource() const
{
    return m_Source;
}

void Provider::setActionSource(Source *source)
{
    // Disconnecting first also keeps a source that is set twice from being connected twice, which
    // would run each update twice.
    if (m_Source)
        disconnect(m_Source, &Source::actionsChanged, this, &Provider::updateActions);
    m_Source = source;
    if (source)
        connect(source, &Source::actionsChanged, this, &Provider::updateActions);
    updateActions();
}

void Provider::setEmailEnabler(EmailEnabler *enabler)
{
    if (m_EmailEnabler)
        disconnect(m_EmailEnabler, nullptr, this, nullptr);
    m_EmailEnabler = enabler;
    if (enabler)
        connect(enabler, &EmailEnabler::defaultMailAppChanged, this, &Provider::updateActions);
    // The Email action depends on the enabler, so its row may come or go at once.
    updateActions();
}

void Provider::registerActionEnabler(SingleSessionEnabler *enabler)
{
    CHECK_RETURN(enabler);
    // A second registration would connect the signal again and repeat each update.
    if (m_ActionEnablers.contains(enabler))
        return;
    m_ActionEnablers.append(enabler);
    connect(enabler, &SingleSessionEnabler::enabledStatesChanged, this, &Provider::updateActions);
    updateActions();
}

// Null while the id isn't among the rows, even if it is accepted.
Action *Provider::getActionById(Action::Id id) const
{
    return m_Actions.value(id, nullptr);
}

Action *Provider::getActionAt(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Actions.value(m_Rows.at(row)) : nullptr;
}

// The link belongs to the current Action object. If the action stops being offered and later
// returns, it is a new object and has to be linked again.
void Provider::linkQAction(QAction *action, Action::Id id)
{
    Action *own = getActionById(id);
    if (!own) {
        LOG_WARNING << "No action " << Action::enumToString(id) << " to link";
        return;
    }
    own->linkQAction(action);
}

void Provider::setDefaultAction(Action::Id id)
{
    m_DefaultAction = id;
}

void Provider::setDefaultCallAction(Action::Id id)
{
    m_DefaultCallAction = id;
}

// The default action comes before the default call action. Ids that have no row are skipped, and
// one id set as both appears once.
QList<Action *> Provider::getDefaultActions() const
{
    QList<Action *> actions;
    for (Action::Id id : {m_DefaultAction, m_DefaultCallAction}) {
        Action *action = getActionById(id);
        if (action && !actions.contains(action))
            actions.append(action);
    }
    return actions;
}

// The call action is the fallback: if Chat is the default but disabled and Call is enabled, Call
// is returned.
Action *Provider::getDefaultAction() const
{
    const QList<Action *> actions = getDefaultActions();
    const auto enabled = std::find_if(actions.begin(), actions.end(),
                                      [](const Action *action) { return action->isEnabled(); });
    return enabled == actions.end() ? nullptr : *enabled;
}

bool Provider::triggerDefaultAction()
{
    Action *action = getDefaultAction();
    if (!action) {
        LOG_INFO << "No default action for source type "
                 << (m_Source ? m_Source->getSourceType() : -1);
        return false;
    }
    action->trigger();
    return true;
}

// Actions that stay offered keep their object, so that links to them stay.
// One that goes may be the one whose trigger changed the source: it is
// released later, cut off from the provider at once.
void Provider::updateActions()
{
    const QList<Action::Id> rows = offeredIds();
    // The comparison includes the order. With equal rows just the enabled states are refreshed, so
    // views aren't reset and keep their selection and position.
    if (rows == m_Rows) {
        followOfferedEnabledStates(m_Actions, m_Enabled, m_Source, m_ActionEnablers);
        return;
    }
    // The map and the row list both change between begin and end of the reset, since getActionAt()
    // needs the two to agree. Going from Call, Chat to Chat, Email drops Call, keeps the Chat
    // object and creates Email.
    beginResetModel();
    for (auto it = m_Actions.begin(); it != m_Actions.end();) {
        if (rows.contains(it.key())) {
            ++it;
            continue;
        }
        disconnect(it.value(), nullptr, this, nullptr);
        it.value()->deleteLater();
        // Erasing invalidates the iterator, so the loop goes on from the one that erase() returns.
        it = m_Actions.erase(it);
    }
    for (Action::Id id : rows) {
        if (m_Actions.contains(id))
            continue;
        auto *action = new Action(id, this);
        action->setEnabled(m_Enabled);
        connect(action, &Action::triggered, this, &Provider::onActionTriggered);
        connect(action, &Action::subActionTriggered, this, &Provider::onSubActionTriggered);
        connect(action, &Action::triggeredWithData, this, &Provider::run);
        m_Actions.insert(id, action);
    }
    m_Rows = rows;
    // The states are set before the reset ends, so views that reread the rows find the final ones.
    followOfferedEnabledStates(m_Actions, m_Enabled, m_Source, m_ActionEnablers);
    endResetModel();
}

// The rows follow the order of the accepted ids, not the order in which the source offers them.
QList<Action::Id> Provider::offeredIds() const
{
    const QList<ActionData> offered = m_Source ? m_Source->getActions() : QList<ActionData>();
    QList<Action::Id> ids;
    for (Action::Id id : m_Accepted) {
        if (isOffered(id, offered))
            ids.append(id);
    }
    return ids;
}

bool Provider::isOffered(Action::Id id, const QList<ActionData> &offered) const
{
    const bool fromSource
        = std::any_of(offered.begin(), offered.end(),
                      [id](const ActionData &data) { return data.getId() == id; });
    return fromSource && m_Accepted.contains(id) && accountAllows(id);
}

// Actions left to the user interface and VCardContact need no permission, and Email needs a
// default mail app. The rest need a configuration item that is on; an action without an item is
// refused.
bool Provider::accountAllows(Action::Id id) const
{
    if (isLeftToUserInterface(id))
        return true;
    if (id == Action::Email)
        return m_EmailEnabler && m_EmailEnabler->hasDefaultMailApp();
    if (id == Action::VCardContact)
        return true;
    const int item = Helper::allowingItem(id);
    if (item < 0) {
        LOG_DEBUG << "Action " << Action::enumToString(id) << " is not offered by this library";
        return false;
    }
    return m_Configuration && m_Configuration->value(item).toBool();
}

ActionData Provider::getActionData(Action::Id id) const
{
    return dataOf(id);
}

// When the source no longer offers the id, the result has the id but no arguments, so its address
// is empty and its flags read as false.
ActionData Provider::dataOf(Action::Id id) const
{
    const QList<ActionData> offered = m_Source ? m_Source->getActions() : QList<ActionData>();
    for (const ActionData &data : offered) {
        if (data.getId() == id)
            return data;
    }
    return ActionData(id);
}

void Provider::onActionTriggered(Action::Id id)
{
    // The data is read when the trigger arrives, because the source's arguments may have changed
    // since the row was made.
    request(dataOf(id));
}

void Provider::onSubActionTriggered(Action::Id id, int index)
{
    // The source may offer fewer sub actions than when the menu was built, so the index is
    // checked: with two, 0 and 1 are valid.
    const QList<ActionData> subActions = dataOf(id).getSubActions();
    if (index < 0 || index >= subActions.size()) {
        LOG_WARNING << "Action " << Action::enumToString(id) << " has no sub action " << index;
        return;
    }
    request(subActions.at(index));
}

void Provider::request(const ActionData &data)
{
    const Action::Id id = data.getId();
    // Ending comes before the consent check: a Call action that ends the active call would
    // otherwise ask whether to hold that call.
    if (endsCall(data)) {
        endSourceCall();
        return;
    }
    if (answersCall(data)) {
        answerSourceCall();
        return;
    }
    // The flag settles the request even when there is no call to change, so no new call is placed
    // by mistake.
    if (data.getArguments().value(QStringLiteral("changesVideo")).toBool()) {
        Controllers::CommunicationSession *session = sourceSession();
        if (session && session->getCall())
            session->getCall()->toggleVideo();
        return;
    }
    // Nothing runs until the receiver answers. Consent given through Action::trigger(data) leads
    // to run(), which is past this check, so the question isn't asked twice.
    if (needsConsent(id)) {
        LOG_INFO << "Action " << Action::enumToString(id) << " would hold the active call; asking";
        emit actionConfirmationRequired(m_Actions.value(id), data, m_Source);
        return;
    }
    run(data);
}

// A session's call action ends the session's call while it has one.
bool Provider::endsCall(const ActionData &data)
{
    return data.getArguments().value(QStringLiteral("endsCall")).toBool();
}

// A session's call action answers the session's ringing call.
bool Provider::answersCall(const ActionData &data)
{
    return data.getArguments().value(QStringLiteral("answersCall")).toBool();
}

// The session of a single-session composite (the active communications) counts as the source.
Controllers::CommunicationSession *Provider::sourceSession() const
{
    // The source itself is tried first, then a composite holding exactly one source. The result is
    // null if that source isn't a session.
    if (auto *session = qobject_cast<Controllers::CommunicationSession *>(m_Source.data()))
        return session;
    auto *composite = qobject_cast<SourceComposite *>(m_Source.data());
    const QList<QObject *> sources = composite ? composite->getSources() : QList<QObject *>();
    return sources.size() == 1 ? qobject_cast<Controllers::CommunicationSession *>(sources.first())
                               : nullptr;
}

void Provider::answerSourceCall()
{
    Controllers::CommunicationSession *session = sourceSession();
    if (session && session->getCall())
        session->getCall()->accept();
}

void Provider::endSourceCall()
{
    Controllers::CommunicationSession *session = sourceSession();
    if (session && session->getCall())
        session->getCall()->close();
}

// Starting or answering a call while another one is active holds that one.
bool Provider::needsConsent(Action::Id id) const
{
    // JaskCall and the other ids go ahead without a question.
    if (id != Action::Call && id != Action::VideoCall && id != Action::AnswerCall)
        return false;
    return m_Session && m_Session->commsSessionController()
        && m_Session->commsSessionController()->activeCallSession();
}

// Reached from request() or after consent; neither the enabled state nor the consent rule is
// checked again here.
void Provider::run(const ActionData &data)
{
    const Action::Id id = data.getId();
    if (isLeftToUserInterface(id)) {
        emit actionTriggered(data, m_Source);
        return;
    }
    switch (id) {
    case Action::Call:
        placeCall(data, false);
        return;
    case Action::VideoCall:
        placeCall(data, true);
        return;
    case Action::JaskCall:
        // Placed without video, like Call; placeCall() passes the id on, so the controller can
        // tell the two apart.
        placeCall(data, false);
        return;
    case Action::Chat:
        startChat(data);
        return;
    case Action::PullCommsSessionCall:
        if (Controllers::CommunicationSession *session = sourceSession();
            session && session->getCall())
            session->getCall()->pull();
        return;
    case Action::VCardContact:
        showContactCard();
        return;
    case Action::CallTransferTo:
    case Action::AddParticipantsTo:
        runOnSession(data);
        return;
    default:
        LOG_WARNING << "Action " << Action::enumToString(id)
                    << " is not served by the simulated server";
        return;
    }
}

// A mixed selection's actions name the session they act on.
void Provider::runOnSession(const ActionData &data)
{
    Controllers::CommsSessionController *controller
        = m_Session ? m_Session->commsSessionController() : nullptr;
    // The session is found by its id when the action runs, since it may have ended after the
    // action was offered. The id is stored as text and converted, "12" to 12.
    Controllers::CommunicationSession *session = controller
        ? controller->getSession(data.getArguments().value(QStringLiteral("sessionId")).toInt())
        : nullptr;
    if (!session) {
        LOG_INFO << "Action " << Action::enumToString(data.getId()) << ": the session is gone";
        return;
    }
    // run() sends two ids here, so the other branch is AddParticipantsTo.
    if (data.getId() == Action::CallTransferTo)
        session->transferCall(data.getAddress());
    else
        session->addParticipants(
            data.getArguments().value(QStringLiteral("contacts")).toStringList());
}

void Provider::startChat(const ActionData &data)
{
    if (data.getAddress().isEmpty()) {
        LOG_INFO << "Action Chat has no address to chat with";
        return;
    }
    CHECK_RETURN(m_Session && m_Session->commsSessionController());
    m_Session->commsSessionController()->createChat(data.getAddress());
}

// Unwraps a composite that holds one source; an empty or larger composite gives null, and a source
// that isn't a composite is returned as it is.
QObject *Provider::singleSource() const
{
    QObject *source = m_Source.data();
    if (const auto *composite = qobject_cast<const SourceComposite *>(source))
        return composite->getSources().size() == 1 ? composite->getSources().constFirst() : nullptr;
    return source;
}

Controllers::CommunicationSession *Provider::sessionForCall() const
{
    // A session can take the call if it has none yet, isn't a group and isn't a room session.
    const auto joins = [](const Controllers::CommunicationSession *session) {
        return session && !session->getCall() && !session->isGroup() && !session->isMyRoomSession();
    };
    // A session as the source decides alone: if it can't take the call, no other session of the
    // same contact is searched, and placeCall() creates a new call.
    if (Controllers::CommunicationSession *session = sourceSession())
        return joins(session) ? session : nullptr;
    const auto *contact = qobject_cast<const Contacts::IContact *>(singleSource());
    if (!contact || !m_Session || !m_Session->commsSessionController())
        return nullptr;
    // The first session with this very contact object that can take the call is used.
    for (Controllers::CommunicationSession *session :
         m_Session->commsSessionController()->getSessions())
        if (session->getContact() == contact && joins(session))
            return session;
    return nullptr;
}

void Provider::showContactCard()
{
    auto *contact = qobject_cast<Contacts::IContact *>(singleSource());
    if (!contact) {
        LOG_INFO << "Action VCardContact has no contact to show";
        return;
    }
    CHECK_RETURN(m_Session && m_Session->commsSessionController());
    m_Session->commsSessionController()->showContactCard(contact);
}

// The address is checked before the session, so an action without one ends with a log entry and
// leaves the controller untouched. The source type serves the log alone.
void Provider::placeCall(const ActionData &data, bool video)
{
    const int sourceType = m_Source ? m_Source->getSourceType() : -1;
    if (data.getAddress().isEmpty()) {
        LOG_INFO << "Action " << Action::enumToString(data.getId()) << " of source type "
                 << sourceType << " has no address to call";
        return;
    }
    CHECK_RETURN(m_Session && m_Session->commsSessionController());
    Controllers::CommsSessionController *controller = m_Session->commsSessionController();
    // A one-to-one communication without a call gains the call ("Add Call"),
    // also when the call is placed on its contact.
    if (Controllers::CommunicationSession *session = sessionForCall())
        controller->addCallToSession(session, data.getAddress(), video, data.getId());
    else
        controller->createCall(data.getAddress(), video, data.getId());
}

} // namespace Actions
} // namespace Kelvo
