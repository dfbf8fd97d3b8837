/*
 * Works out one line of text for the current selection and keeps a menu title row showing it,
 * while the base class looks after the contact rows. setUpMenuItems empties m_Names, runs the base
 * set-up and then emits selectionAsStringChanged; handleContext appends the contacts with the kind
 * of their context. getSelectionAsString computes the text afresh from m_Names and selectionKind
 * on each call, so whoever hears the signal only has to read it again. Instances should come from
 * create, which starts the first set-up once the object is complete.
 */
#include "selection_actions_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/text_id.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/source_composite.h>
#include <kelvo/contacts/i_contact.h>
#include <quor/apache_logger.h>

#include <QtCore/QEvent>

namespace Utils {

namespace {

const int s_MaxNameLength = 80;
// Answer of selectionKind when no single context can stand for the selection. It must differ from
// the real context kinds, because getSelectionAsString collects no names when it sees this value.
const int s_MixedSelection = 4;

} // namespace

SelectionActionsHandler::SelectionActionsHandler(MenuActionStore &store,
                                                 const MenuBarLayout &layout, QObject *parent)
    : ContactActionsHandler(store, layout, parent)
{
    if (MenuHandler *menuHandler = store.getMenuHandler()) {
        m_ActiveCommsSource = menuHandler->getActiveCommsSource();
        if (m_ActiveCommsSource)
            CONNECT(m_ActiveCommsSource.data(), &Kelvo::Actions::Source::actionsChanged, this,
                    &SelectionActionsHandler::onActionsChanged);
    }
    bindTitleRow(store);
}

ContactActionsHandler *SelectionActionsHandler::create(MenuActionStore &store,
                                                       const MenuBarLayout &layout, QObject *parent)
{
    auto *handler = new SelectionActionsHandler(store, layout, parent);
    // With an actions provider in the store the rows can be set up at once; otherwise the contacts
    // source of the menu handler has to be handed over first. If that is missing too, the handler
    // is still returned, after an error in the log.
    if (store.getActionsProvider()) {
        handler->setUpMenuItems(false);
        return handler;
    }
    MenuHandler *menuHandler = store.getMenuHandler();
    QObject *source = menuHandler ? menuHandler->getContactsSource() : nullptr;
    if (source)
        handler->onSourceChanged(source);
    else
        LOG_ERROR << "condition: ( menuHandler ? menuHandler->getContactsSource() : nullptr ) "
                     "failed";
    return handler;
}

void SelectionActionsHandler::bindTitleRow(MenuActionStore &store)
{
    QPointer<Menu::MenuItem> title = store.getMenuItem(MenuBar::TextId::ESelectedContactName);
    if (!title)
        return;
    if (layout().countItems(MenuBar::ItemType::EText, MenuBar::TextId::ESelectedContactName) <= 0) {
        LOG_ERROR << "m_Layout.countItems( MenuBar::ItemType::EText, "
                     "MenuBar::TextId::ESelectedContactName ) > 0"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    // The lambda reads the text when it runs, not when it is made, so one setter serves every
    // later change. title is weak because the menu row may be destroyed before this handler.
    auto *setter = new Functor(
        [this, title] {
            if (title)
                title->setText(getSelectionAsString());
        },
        title);
    CONNECT(this, &SelectionActionsHandler::selectionAsStringChanged, setter, &Functor::exec);
    // Fills the row now; otherwise it would keep its old text until the first signal.
    setter->exec();
}

void SelectionActionsHandler::onWindowChanged(const QObject *window)
{
    if (qobject_cast<const Dialogs::MessageWindow *>(window))
        return;
    // The cast also gives null for a null window, so losing the window clears the source just as a
    // foreign window does.
    const auto *main = qobject_cast<const QML::MainWindow *>(window);
    onSourceChanged(main ? main->getContactActionsSource() : nullptr);
}

bool SelectionActionsHandler::event(QEvent *event)
{
    // The text contains translated parts, so it has to be read again in the new language even
    // though the selection is the same.
    if (event->type() == QEvent::LanguageChange)
        emit selectionAsStringChanged();
    return ContactActionsHandler::event(event);
}

// While a communication is selected in the main window the contact rows
// stay unbound.
void SelectionActionsHandler::setUpMenuItems(bool groupsOnly)
{
    if (m_ActiveCommsSource)
        setBindingEnabled(m_ActiveCommsSource->getSources().isEmpty());
    // handleContext only appends, so the list must be empty before a full set-up or names of the
    // previous selection would stay in front. A groupsOnly pass keeps the names and therefore
    // emits nothing.
    if (!groupsOnly)
        m_Names.clear();
    ContactActionsHandler::setUpMenuItems(groupsOnly);
    if (!groupsOnly)
        emit selectionAsStringChanged();
}

bool SelectionActionsHandler::handleContext(const Context &context)
{
    const bool registered = ContactActionsHandler::handleContext(context);
    if (!registered && !context.contacts.isEmpty())
        return registered;
    // A context without contacts still gets one null entry, even when the base did not register
    // it. That entry carries the kind, which is how a room without a contact can be told from an
    // empty selection.
    const QList<Kelvo::Contacts::IContact *> contacts = context.contacts.isEmpty()
        ? QList<Kelvo::Contacts::IContact *>{nullptr}
        : context.contacts;
    for (Kelvo::Contacts::IContact *contact : contacts) {
        m_Names.append({contact, context.kind});
        if (contact)
            UNIQUE_CONNECT(contact, &Kelvo::Contacts::IContact::nameChanged, this,
                           &SelectionActionsHandler::selectionAsStringChanged);
    }
    return registered;
}

int SelectionActionsHandler::selectionKind() const
{
    const QList<QObject *> sources = getSources();
    const bool plain = std::all_of(sources.cbegin(), sources.cend(), [this](QObject *source) {
        return getContext(source).kind == 0;
    });
    // No sources at all also count as plain, which leads to the "No contact(s) selected" text when
    // m_Names is empty.
    if (plain)
        return 0;
    // One name, or one source with several names, has a single kind and the first entry supplies
    // it. Two sources of kinds 0 and 1 with a name each fail both tests and give s_MixedSelection.
    if (m_Names.size() == 1 || (sources.size() == 1 && !m_Names.isEmpty()))
        return m_Names.constFirst().second;
    return s_MixedSelection;
}

QString SelectionActionsHandler::getSelectionAsString() const
{
    const int kind = selectionKind();
    QStringList names;
    if (kind != s_MixedSelection) {
        for (const auto &entry : m_Names)
            names.append(entry.first ? entry.first->getDisplayName() : QString());
    }
    QString text = tr("No contact(s) selected");
    if (!names.isEmpty())
        text = MenuActionStore::limitText(names.constFirst(), s_MaxNameLength, 0);
    // An empty text here comes from an entry without a contact, whose name was collected as an
    // empty string, and selects "My Room".
    if (kind == 1)
        return text.isEmpty() ? tr("My Room") : tr("%1's Room").arg(text);
    if (kind == 2)
        return tr("Group Chat");
    // Each of two names gets its share of the length, from the names as
    // they are (shortening an already shortened text would escape its
    // ampersands twice).
    if (names.size() == 2) {
        const QString first = names.at(0);
        const QString second = names.at(1);
        // Both names go into one arg call, which replaces the two markers together; with chained
        // calls a "%2" inside the first name would be replaced as well.
        return tr("%1 and %2")
            .arg(MenuActionStore::limitText(first, s_MaxNameLength, second.size()),
                 MenuActionStore::limitText(second, s_MaxNameLength, first.size()));
    }
    // The first name is shown and the rest are counted: 4 names give the first one "and 3 others".
    if (names.size() > 2)
        return tr("%1 and %2 others").arg(text, QString::number(names.size() - 1));
    return text;
}

} // namespace Utils
