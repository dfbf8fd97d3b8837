/*
 * Fills a menu with one checkable row per executive under a label, and shows the menu's opener
 * only when there is a choice. The check marks are settled in onExecutiveContactChanged(), which
 * runs when the notifier reports a change, after a row was triggered and after a model reset. The
 * notifier thus decides the marks, whatever a click did to them.
 */
#include "executive_handler.h"

#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/utils/property_notifier.h>
#include <quor/apache_logger.h>

#include <QtCore/QEvent>

namespace Utils {

ExecutiveHandler::ExecutiveHandler(MenuActionStore *store, QAbstractItemModel *model,
                                   Kelvo::Utils::PropertyNotifier *execContactNotifier,
                                   Menu::MenuModel *menu, QObject *parent)
    : ExecutiveHandlerBase(store, model, menu, parent)
    , m_ExecContactNotifier(execContactNotifier)
{
    LOG_TRACE << "ExecutiveHandler " << this;
    if (!presentOrLogged(execContactNotifier, "execContactNotifier"))
        return;
    // The cast picks the overload of the signal that hands over the contact object.
    CONNECT(execContactNotifier,
            static_cast<void (Kelvo::Utils::PropertyNotifier::*)(QObject *)>(
                &Kelvo::Utils::PropertyNotifier::changed),
            this, &ExecutiveHandler::onExecutiveContactChanged);
    if (!presentOrLogged(menu, "menu"))
        return;
    // The menu has to come in with the label as its only row, since createMenuItem() counts
    // positions from it. A breach is logged and construction goes on.
    if (store && menu->indexOf(store->getMenuItem(MenuBar::TextId::ECallAs)) != 0)
        LOG_ERROR << "menu->indexOf( getActionStore().getMenuItem( MenuBar::TextId::ECallAs )) == 0"
                  << " failed";
    if (menu->rowCount() != 1)
        LOG_ERROR << "menu->rowCount() == 1"
                  << " failed";
    // A chosen row toggled its own mark; once the choice is made (or
    // refused), the marks follow the executive that calls go out for.
    CONNECT(menu, &Menu::MenuModel::triggered, this, &ExecutiveHandler::checkCurrentExecutive,
            Qt::QueuedConnection);
    setExecutiveLabelText();
}

ExecutiveHandler::~ExecutiveHandler()
{
    LOG_TRACE << "~ExecutiveHandler " << this;
}

// Returns null, after logging, for an object that is no contact or when there is no menu. The
// position is the model index plus one, capped at the row count: index 0 goes to row 1, and index
// 4 in a menu of 3 rows goes to row 3, the end.
Menu::MenuItem *ExecutiveHandler::createMenuItem(QObject *contact, int index)
{
    auto *executive = qobject_cast<Kelvo::Contacts::IContact *>(contact);
    if (!executive) {
        LOG_ERROR << "contact failed. Returning from failed assertion with return value";
        return nullptr;
    }
    Menu::MenuModel *menu = getMenu();
    if (!menu) {
        LOG_ERROR << "menu failed. Returning from failed assertion with return value";
        return nullptr;
    }
    Menu::MenuItem *row = menu->createMenuItem(QString());
    row->setIsCheckable(true);
    row->setData(executive->getId());
    // The label stays the first row; the executives follow in model order.
    return menu->addMenuItem(row, qMin(index + 1, menu->rowCount()));
}

// With one executive or none there is nothing to choose.
void ExecutiveHandler::modelUpdated()
{
    MenuActionStore *store = getActionStore();
    Menu::MenuItem *opener
        = store ? store->getMenuItem(MenuBar::MenuId::EExecutiveAssistant) : nullptr;
    AggregationEnabler *aggregator = opener ? opener->getAggregator() : nullptr;
    if (!presentOrLogged(aggregator, "aggregator"))
        return;
    // Pairs without a row are not counted, so three pairs of which one has no row give 2, and the
    // opener shows.
    int rows = 0;
    for (const Pair &pair : getItems())
        rows += pair.second ? 1 : 0;
    aggregator->setVisibleBySender(rows > 1, this);
}

void ExecutiveHandler::onModelReset()
{
    // The base class goes first, because the marks belong on the rows that exist after the reset.
    ExecutiveHandlerBase::onModelReset();
    checkCurrentExecutive();
}

void ExecutiveHandler::checkCurrentExecutive()
{
    if (m_ExecContactNotifier)
        onExecutiveContactChanged(m_ExecContactNotifier->getAsObject());
}

void ExecutiveHandler::onExecutiveContactChanged(QObject *contact)
{
    // Rows match by object identity. A null contact clears every mark, and the extra test keeps a
    // pair whose first is null from matching it.
    for (const Pair &pair : getItems()) {
        if (pair.second)
            pair.second->setIsChecked(contact && pair.first == contact);
    }
}

void ExecutiveHandler::setExecutiveLabelText()
{
    MenuActionStore *store = getActionStore();
    Menu::MenuItem *label = store ? store->getMenuItem(MenuBar::TextId::ECallAs) : nullptr;
    if (!presentOrLogged(label, "label"))
        return;
    label->setText(tr("Call As:"));
}

bool ExecutiveHandler::event(QEvent *event)
{
    // tr() is evaluated when the text is set, so a new language needs the label written again.
    if (event->type() == QEvent::LanguageChange)
        setExecutiveLabelText();
    return ExecutiveHandlerBase::event(event);
}

} // namespace Utils
