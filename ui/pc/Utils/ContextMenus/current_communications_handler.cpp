/*
 * Keeps one menu row per communication and a label that tells whether any are open. The
 * constructor takes in the communications already there, and onSessionCreated() adds later ones
 * through the same createMenuItem(). Two lifetimes are tracked apart: a row leaves when its UI
 * data is destroyed, while the label depends only on m_Sessions, which shrinks when a session
 * announces its end. The label is rewritten on sectionTitleChanged, so a change that affects its
 * text has to emit that signal.
 */
#include "current_communications_handler.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <quor/apache_logger.h>

#include <QtCore/QEvent>

namespace Utils {

using Kelvo::Controllers::CommunicationSession;

namespace {

const int s_MaxTitleLength = 60;

} // namespace

CurrentCommunicationsHandler::CurrentCommunicationsHandler(
    Menu::MenuModel *menu, MenuActionStore *store, CommunicationsWindowManager *commsWindowManager,
    Kelvo::Controllers::CommsSessionController *commsSessionCtrl, QObject *parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_CommsWindowManager(commsWindowManager)
{
    LOG_TRACE << "CurrentCommunicationsHandler " << this;
    if (!presentOrLogged(commsWindowManager, "m_CommsWindowManager")
        || !presentOrLogged(commsSessionCtrl, "commsSessionCtrl"))
        return;
    for (CommunicationSessionUiData *uiData : commsWindowManager->getAllCommsUiData())
        createMenuItem(uiData);
    // The session list starts with the communications that are open now, so
    // that the label does not call them none.
    for (CommunicationSession *session : commsSessionCtrl->sessions()) {
        m_Sessions.append(session);
        CONNECT(session, &CommunicationSession::aboutToBeDestroyed, this,
                &CurrentCommunicationsHandler::onSessionDestroyed);
    }
    CONNECT(commsSessionCtrl, &Kelvo::Controllers::CommsSessionController::sessionCreated, this,
            &CurrentCommunicationsHandler::onSessionCreated);
    // This comes last because binding writes the label at once, and the text depends on m_Sessions
    // being filled.
    bindSectionTitle(store);
}

QString CurrentCommunicationsHandler::getSectionTitle() const
{
    return m_Sessions.isEmpty() ? tr("No active communications") : tr("Active communications");
}

bool CurrentCommunicationsHandler::event(QEvent *event)
{
    // The signal makes the label fetch its text again, this time in the new language.
    if (event->type() == QEvent::LanguageChange)
        emit sectionTitleChanged();
    return QObject::event(event);
}

void CurrentCommunicationsHandler::bindSectionTitle(MenuActionStore *store)
{
    QPointer<Menu::MenuItem> label
        = store ? store->getMenuItem(MenuBar::TextId::EActiveCommunications) : nullptr;
    if (!label)
        return;
    auto *functor = new Functor(
        [this, label] {
            if (label)
                label->setText(getSectionTitle());
        },
        label);
    CONNECT(this, &CurrentCommunicationsHandler::sectionTitleChanged, functor, &Functor::exec);
    // The signal reports only later changes, so the first text is set by hand.
    functor->exec();
    QObjectLanguageChange::Subscribe(this);
}

Menu::MenuItem *CurrentCommunicationsHandler::createMenuItem(CommunicationSessionUiData *uiData)
{
    LOG_TRACE << "createMenuItem " << uiData;
    if (!presentOrLogged(m_Menu, "m_Menu") || !presentOrLogged(uiData, "commsUiData"))
        return nullptr;
    CONNECT(uiData, &QObject::destroyed, this,
            &CurrentCommunicationsHandler::onCommsUiDataDestroyed);
    MenuBarHandler *handler = uiData->getMenuBarHandler();
    if (!presentOrLogged(handler, "handler"))
        return nullptr;
    Menu::MenuItem *row = m_Menu->createMenuItem(QString());
    m_Rows.insert(uiData, row);
    // The title is read through a guarded pointer because the row can outlive the UI data: its own
    // deletion is deferred.
    QPointer<CommunicationSessionUiData> data = uiData;
    auto *retitle = new Functor(
        [row, data] {
            if (data)
                row->setText(MenuActionStore::limitText(data->getTitle(), s_MaxTitleLength, 0));
        },
        row);
    CONNECT(uiData, &TabData::titleChanged, retitle, &Functor::exec);
    retitle->exec();
    Menu::MenuItem *commsMenu = handler->getMenuItem(MenuBar::MenuId::ECommunication);
    if (!presentOrLogged(commsMenu, "commsMenuItem"))
        return nullptr;
    row->setMenuModel(commsMenu->getMenuModel());
    return m_Menu->addMenuItem(row, -1);
}

void CurrentCommunicationsHandler::onSessionCreated(CommunicationSession *sess)
{
    LOG_TRACE << "onSessionCreated " << sess;
    if (!presentOrLogged(m_CommsWindowManager, "m_CommsWindowManager") || !sess)
        return;
    // Without UI data for the session no row is made, but the session still counts for the label.
    createMenuItem(m_CommsWindowManager->getCommsUiDataForSession(sess));
    m_Sessions.append(sess);
    CONNECT(sess, &CommunicationSession::aboutToBeDestroyed, this,
            &CurrentCommunicationsHandler::onSessionDestroyed);
    // The text depends only on empty or not: going from 0 sessions to 1 changes it, going from 1
    // to 2 does not.
    if (m_Sessions.size() == 1)
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onSessionDestroyed()
{
    // The slot relies on sender(), so it must be connected to sessions only and not be called
    // directly. The pointer serves merely for lookup and logging.
    auto *session = static_cast<CommunicationSession *>(sender());
    LOG_TRACE << "onSessionDestroyed " << session;
    if (m_Sessions.removeAll(session) > 0 && m_Sessions.isEmpty())
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onCommsUiDataDestroyed(QObject *uiData)
{
    LOG_TRACE << "onCommsUiDataDestroyed " << uiData;
    // destroyed is emitted by the QObject destructor, when the derived parts are already gone. The
    // address can therefore only serve as a key, and m_Rows is keyed by plain QObject pointers.
    QPointer<Menu::MenuItem> row = m_Rows.take(uiData);
    // There is no row if createMenuItem() stopped before making one, or if the row was deleted
    // elsewhere.
    if (!row)
        return;
    // The row leaves the menu before it is deleted, so that the menu is not left with a row that
    // no longer exists.
    if (m_Menu)
        m_Menu->removeMenuItem(row);
    row->deleteLater();
}

} // namespace Utils
