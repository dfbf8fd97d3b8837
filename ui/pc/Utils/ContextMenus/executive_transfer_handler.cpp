/*
 * Fills a transfer menu with rows for executives and decides which of them show. A triggered row
 * passes the number read when the row was made to the session's transferCall. Visibility votes are
 * cast under separate senders: the handler itself, the session and the row's contact. modelUpdated
 * casts the session's and the contacts' votes anew when the rows change or the session reports
 * another call.
 */
#include "executive_transfer_handler.h"

#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::CommunicationSession;

namespace {

// The number a call to the executive goes to: the work number, else the
// mobile, else the extension.
QString numberOf(const IContact *contact)
{
    // Blank numbers are passed over: a work number of spaces only gives way to the mobile. The
    // number chosen is returned as it stands, untrimmed.
    for (const QString &number :
         {contact->workPhone(), contact->mobilePhone(), contact->extensionNumber()}) {
        if (!number.trimmed().isEmpty())
            return number;
    }
    return QString();
}

} // namespace

ExecutiveTransferHandler::ExecutiveTransferHandler(MenuActionStore *store,
                                                   QAbstractItemModel *model,
                                                   Kelvo::Contacts::Contacts *contacts,
                                                   QObject *session, Menu::MenuModel *menu,
                                                   QObject *parent)
    : ExecutiveHandlerBase(store, model, menu, parent)
    , m_Session(session)
    , m_Contacts(contacts)
{
    LOG_TRACE << "ExecutiveTransferHandler " << this;
    // The base has connected itself to the model by now, so rows can still come without contacts;
    // only the call's changes are not followed.
    if (!presentOrLogged(contacts, "!m_Contacts.isNull()"))
        return;
    if (auto *communication = qobject_cast<CommunicationSession *>(session))
        CONNECT(communication, &CommunicationSession::callChanged, this,
                &ExecutiveTransferHandler::modelUpdated);
}

ExecutiveTransferHandler::~ExecutiveTransferHandler()
{
    LOG_TRACE << "~ExecutiveTransferHandler " << this;
}

Menu::MenuItem *ExecutiveTransferHandler::createMenuItem(QObject *contact, int index)
{
    auto *executive = qobject_cast<IContact *>(contact);
    Menu::MenuModel *menu = getMenu();
    if (!executive || !menu) {
        LOG_ERROR << (executive ? "menu" : "contact")
                  << " failed. Returning from failed assertion with return value";
        return nullptr;
    }
    Menu::MenuItem *row = menu->createMenuItem(QString());
    // Voted under this handler as sender, apart from the votes modelUpdated casts under the
    // session and the contact.
    if (executive->getId() == 0)
        row->getAggregator()->setVisibleBySender(false, this);
    // The lambda gets its own guarded pointer and a copy of the number, so when it runs it needs
    // neither this handler nor the contact, and it notices a session that is gone.
    QPointer<QObject> session = m_Session;
    const QString number = numberOf(executive);
    auto *transfer = new Functor(
        [session, number] {
            auto *communication = qobject_cast<CommunicationSession *>(session.data());
            if (!communication) {
                LOG_ERROR << "m_Session failed. Returning from failed assertion";
                return;
            }
            communication->transferCall(number);
        },
        row);
    CONNECT(row, &Menu::MenuItem::triggered, transfer, &Functor::exec);
    // The base stores the new pair only after this returns, so placeOf works on the pairs as they
    // were before the insertion.
    return menu->addMenuItem(row, placeOf(index));
}

// Before the row now at that position, else after the one before it; the
// first row goes after the menu's first separator (under the "Transfer to
// Executive" row), or to the top without one.
int ExecutiveTransferHandler::placeOf(int index) const
{
    Menu::MenuModel *menu = getMenu();
    const QList<Pair> &items = getItems();
    // When model row 1 is inserted between two others, items.at(1) is still the row that must
    // follow it, so that row's menu index is the place.
    if (index >= 0 && index < items.size() && items.at(index).second)
        return menu->indexOf(items.at(index).second);
    // When appending, say index 2 with two pairs, nothing stands at 2 yet, and the place is one
    // below the row of pair 1.
    if (index > 0 && index - 1 < items.size() && items.at(index - 1).second)
        return menu->indexOf(items.at(index - 1).second) + 1;
    // Reached for the first row, and also when the neighbours tried above have no row. With a
    // separator at menu position 1 the result is 2.
    const QList<Menu::MenuItem *> rows = menu->getItems();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row)->isSeparator())
            return row + 1;
    }
    return 0;
}

bool ExecutiveTransferHandler::isExecutiveCall() const
{
    const auto *communication = qobject_cast<const CommunicationSession *>(m_Session.data());
    // A session that is gone or of another type gives no call, and the answer is then false.
    const Kelvo::MediaEngine::CallBasePtr *call
        = communication ? communication->getCall() : nullptr;
    return call && call->isExecutiveCall();
}

QObject *ExecutiveTransferHandler::diversionContact() const
{
    const auto *communication = qobject_cast<const CommunicationSession *>(m_Session.data());
    const Kelvo::MediaEngine::CallBasePtr *call
        = communication ? communication->getCall() : nullptr;
    if (!call || !call->isExecutiveCall() || call->getDiversionUri().isEmpty())
        return nullptr;
    // m_Contacts is used without a test, so a caller must check it first, as modelUpdated does.
    return m_Contacts->findContactByUri(call->getDiversionUri());
}

void ExecutiveTransferHandler::modelUpdated()
{
    // Without a session nothing could be transferred: the rows hide.
    if (!presentOrLogged(m_Session, "m_Session")) {
        for (const Pair &pair : getItems())
            if (pair.second)
                pair.second->getAggregator()->setVisibleBySender(false, this);
        return;
    }
    const bool executiveCall = isExecutiveCall();
    bool hasRows = false;
    // Only pairs with a row count, so a model whose contacts gave no rows also hides the "Transfer
    // to Executive" row.
    for (const Pair &pair : getItems())
        hasRows = hasRows || pair.second;
    QList<Menu::MenuItem *> rows;
    for (const Pair &pair : getItems())
        rows.append(pair.second);
    MenuActionStore *store = getActionStore();
    // That row is voted on together with the executives' rows, so they come and go as one. Without
    // a store the entry is null and the loop below skips it.
    rows.append(store ? store->getMenuItem(MenuBar::ActionId::ETransferToExecutive) : nullptr);
    for (Menu::MenuItem *row : qAsConst(rows)) {
        if (!row) {
            LOG_ERROR << "menuItem failed. continue with failed assertion";
            continue;
        }
        row->getAggregator()->setVisibleBySender(hasRows && executiveCall, m_Session);
    }
    if (!presentOrLogged(m_Contacts, "!m_Contacts.isNull()"))
        return;
    const QObject *diverted = diversionContact();
    for (const Pair &pair : getItems()) {
        if (!pair.second) {
            LOG_ERROR << "objMiPair.second failed. continue with failed assertion";
            continue;
        }
        // With executives A and B and a call diverted from A, A's row gets false and B's true.
        // Without a diversion contact the comparison is with null, and rows of living contacts get
        // true.
        pair.second->getAggregator()->setVisibleBySender(pair.first != diverted, pair.first);
    }
}

} // namespace Utils
