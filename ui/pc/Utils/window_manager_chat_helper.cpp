/*
 * Receives the chat requests of the communications window manager and records them in the log. The
 * notification manager arrives with the constructor, the other collaborators with Initialize().
 */
#include "window_manager_chat_helper.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "notificationmanager.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Utils {

WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager *notificationManager,
                                                 QObject *parent)
    : QObject(parent)
    , m_NotificationManager(notificationManager)
{ }

// Keeps weak pointers only: the caller's objects must be kept alive elsewhere, and each pointer
// turns null when its object goes. Null arguments do not change the result, which is true.
bool WindowManagerChatHelper::Initialize(Kelvo::Contacts::Contacts *contactsManager,
                                         Kelvo::Sessions::SessionManagerBase *session,
                                         Providers::Factory *factory)
{
    m_ContactsManager = contactsManager;
    m_Session = session;
    m_ProvidersFactory = factory;
    return true;
}

void WindowManagerChatHelper::setChatInComWin(CommunicationSessionUiData *uiData)
{
    LOG_DEBUG << "Chat of session " << CommunicationSessionUiData::idOf(uiData)
              << " belongs to its tab or window";
}

// The argument is not read, so the answer is the same for any session data, null included.
bool WindowManagerChatHelper::isPlainChatNotification(CommunicationSessionUiData *) const
{
    return true;
}

// The two flags add to the log text independently: both set give " (in share), waiting for its
// end", while the second alone gives just the latter part.
void WindowManagerChatHelper::showChatNotification(CommunicationSessionUiData *uiData, bool inShare,
                                                   bool waitForShareEnd)
{
    LOG_INFO << "Chat toast of session " << CommunicationSessionUiData::idOf(uiData)
             << " not shown: chat toasts are not built yet" << (inShare ? " (in share)" : "")
             << (waitForShareEnd ? ", waiting for its end" : "");
}

void WindowManagerChatHelper::playIncomingMessageSound(CommunicationSessionUiData *uiData)
{
    LOG_INFO << "Incoming-message sound of session " << CommunicationSessionUiData::idOf(uiData)
             << " not played: chat sounds are not built yet";
}

} // namespace Utils
