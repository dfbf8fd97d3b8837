/*
 * Turns Enter, a gesture on a row or a dial shortcut into a triggered action of the selection's
 * provider. For Enter, the search is brought up to date first, then the active communications may
 * take the key, and after that the selection's default action decides. A shortcut skips the
 * search: its address is reduced to dialable characters, confirmed or queued, and set as the dial
 * number before a call action is looked up. The provider can be null and is fetched anew for each
 * request, so no pointer to it is kept here.
 */
#include "mainwindow_default_actions.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "mainwindow_contacts.h"
#include "mainwindow_search.h"
#include "mainwindow_selection.h"

#include <kelvo/actions/provider.h>
#include <kelvo/actions/source_composite.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/checks.h>

#include <QtCore/QItemSelectionModel>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QPushButton>

namespace QML {

namespace {

using Kelvo::Actions::Action;
using Kelvo::Utils::PhoneNumberParser;

// Names in confirmation titles are cut to this many characters.
constexpr int kMaxNameLength = 30;
const QLatin1String s_SipScheme("sip:");

// The kinds dialShortcut may trigger; a default action of another kind is passed over.
bool isCallAction(Action::Id id)
{
    return id == Action::Call || id == Action::VideoCall || id == Action::JaskCall;
}

// A number keeps only what a dial string holds; a SIP address stays as it is.
QString dialableAddress(const QString &address)
{
    QString callable = PhoneNumberParser::getCallableAddress(address);
    // As an example, "+1 (555) 010-0199" becomes "+15550100199"; plus, star, hash and comma
    // survive. Text without such characters or digits ends up empty, which shortcutCall takes as
    // not callable.
    if (!callable.startsWith(s_SipScheme))
        callable.remove(QRegularExpression(QStringLiteral("[^0-9+*#,]")));
    return callable;
}

QString shortenedName(const QString &name)
{
    // A name of 30 characters stays whole; one of 31 is cut to 30 plus three dots, 33 in all.
    return name.size() > kMaxNameLength ? name.left(kMaxNameLength) + QStringLiteral("...") : name;
}

// The contact the provider acts on: its source, or the first contact of
// its source composite.
Kelvo::Contacts::IContact *contactOf(const Kelvo::Actions::Provider *provider)
{
    Kelvo::Actions::Source *source = provider->getActionSource();
    if (auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(source))
        return contact;
    // The cast also gives null for a null source, so a provider without a source ends here.
    const auto *composite = qobject_cast<Kelvo::Actions::SourceComposite *>(source);
    if (!composite)
        return nullptr;
    for (QObject *part : composite->getSources()) {
        if (auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(part))
            return contact;
    }
    return nullptr;
}

} // namespace

MainWindowDefaultActions::MainWindowDefaultActions(const MainWindowServices &services,
                                                   MainWindowSelection &selection,
                                                   MainWindowSearch &search,
                                                   MainWindowContacts &contacts, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Selection(selection)
    , m_Search(search)
    , m_Contacts(contacts)
{ }

void MainWindowDefaultActions::handleDefaultAction()
{
    Kelvo::Actions::Provider *actions = m_Selection.actions();
    CHECK_RETURN(actions);
    const bool xmppEnabled = m_Services.session
        && m_Services.isConfigOn(Kelvo::Configuration::ConfigItem::XmppEnabled);
    // A confirmation is possible only when both hold: the UCaaS variant, and a session with XMPP
    // enabled.
    if (!Kelvo::Setting::Settings::isUCaaSVariant() || !xmppEnabled) {
        // A contact's or an entry's own gesture places the user's kind of call
        // (the dialing service) where it can; else the provider's default.
        Action *call = actions->getActionById(m_DefaultCallAction);
        if (call && call->isEnabled())
            call->trigger();
        else
            actions->triggerDefaultAction();
        return;
    }
    Action *action = actions->getDefaultAction();
    if (!action)
        return;
    // A contact without chat takes calls only: the user confirms the call.
    if (action->getId() == Action::Call || action->getId() == Action::VideoCall)
        showCallConfirmation(action);
    else
        action->trigger();
}

// Returns at once; the call is placed later, by the question's accept signal. The question is tied
// to the action: a change of its enabled state or its destruction removes the dialog.
void MainWindowDefaultActions::showCallConfirmation(Kelvo::Actions::Action *action)
{
    // Keeps one question at a time. The QPointer is null if the earlier dialog is already gone,
    // and deleting null does nothing.
    delete m_CallConfirmation;
    Kelvo::Contacts::IContact *contact = contactOf(m_Selection.actions());
    if (!contact)
        return;
    QString name = contact->getDisplayName();
    if (name.isEmpty())
        name = contact->getSortingName();
    auto *dialog = Dialogs::MessageWindow::asynch_question(
        tr("Call (%1)").arg(shortenedName(name)),
        tr("This user is configured to accept calls only."), false, QDialogButtonBox::Cancel);
    // With the focus on Cancel, a second press of Enter does not place the call.
    dialog->setFocusOnButton(QDialogButtonBox::Cancel);
    dialog->addButton(tr("Call Now"), QDialogButtonBox::AcceptRole, false);
    m_CallConfirmation = dialog;
    CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, action,
            qOverload<>(&Kelvo::Actions::Action::trigger));
    CONNECT(action, &Kelvo::Actions::Action::enabledChanged, dialog, &QObject::deleteLater);
    CONNECT(action, &QObject::destroyed, dialog, &QObject::deleteLater);
}

void MainWindowDefaultActions::dismissConfirmation()
{
    if (m_CallConfirmation)
        m_CallConfirmation->deleteLater();
}

// A typed name that is no address acts on the first contact it matches, as
// Enter on that contact's row does.
void MainWindowDefaultActions::triggerDefaultAction(const QString &text, bool setText)
{
    if (setText)
        m_Search.setText(text);
    // Must run before the selection is read, or the action could hit a match of the earlier text.
    m_Search.applyPending();
    if (m_Selection.triggerActiveCommsDefault())
        return;
    const QString typed = m_Search.text();
    // A row already selected is kept, and a callable address needs no contact; the first match is
    // chosen only when neither applies.
    if (setText && !typed.isEmpty() && PhoneNumberParser::getCallableAddress(typed).isEmpty()
        && !m_Contacts.list()->selectionModel()->hasSelection())
        m_Contacts.selection()->selectFirst();
    if (m_Selection.actions())
        handleDefaultAction();
}

// Nothing is dialled inside this call. The queued lambda holds its own copy of the address and is
// dropped if this object is deleted before it runs.
void MainWindowDefaultActions::shortcutCall(const QString &address, bool &accepted,
                                            bool confirmationRequired)
{
    accepted = true;
    const QString dialable = dialableAddress(address);
    if (dialable.isEmpty()) {
        LOG_INFO << "Not callable address: " << address;
        return;
    }
    if (confirmationRequired) {
        showShortcutCallConfirmation(dialable);
        return;
    }
    // The shortcut controller's call returns before the dial.
    QMetaObject::invokeMethod(
        this, [this, dialable] { dialShortcut(dialable); }, Qt::QueuedConnection);
}

// The address is captured by value, so a later change of the selection does not alter what is
// dialled.
void MainWindowDefaultActions::showShortcutCallConfirmation(const QString &address)
{
    auto *dialog = Dialogs::MessageWindow::asynch_question(
        tr("Confirm your call"), tr("Do you want to call %1").arg(address), false,
        QDialogButtonBox::Cancel);
    dialog->setFocusOnButton(QDialogButtonBox::Cancel);
    QPushButton *call = dialog->addButton(tr("Call"), QDialogButtonBox::AcceptRole, false);
    CONNECT(call, &QPushButton::clicked, this, [this, address] { dialShortcut(address); });
}

// The address becomes the only source of the actions; the first default
// action that calls places the call.
void MainWindowDefaultActions::dialShortcut(const QString &address)
{
    LOG_INFO << "shortcutCallTriggered to address: " << address;
    if (!m_Selection.hasDialSource() || address.isEmpty())
        return;
    // Cleared before the number is set, so that a contact still selected in a view does not remain
    // a source next to it.
    m_Selection.clearViewSelections();
    m_Selection.setDialNumber(address);
    Kelvo::Actions::Provider *actions = m_Selection.actions();
    if (!actions)
        return;
    // With a chat action, a disabled Call and an enabled VideoCall in this order, the first two
    // are skipped and VideoCall is triggered.
    for (Action *action : actions->getDefaultActions()) {
        if (isCallAction(action->getId()) && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
    LOG_INFO << "No call action to dial " << address;
}

void MainWindowDefaultActions::setDefaultAction(Kelvo::Actions::Action::Id id)
{
    if (Kelvo::Actions::Provider *actions = m_Selection.actions())
        actions->setDefaultAction(id);
}

void MainWindowDefaultActions::setDefaultCallAction(Kelvo::Actions::Action::Id id)
{
    // Remembered even without a provider, because handleDefaultAction looks the action up by this
    // id later.
    m_DefaultCallAction = id;
    if (Kelvo::Actions::Provider *actions = m_Selection.actions())
        actions->setDefaultCallAction(id);
}

} // namespace QML
