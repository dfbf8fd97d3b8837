/*
 * Receives the call requests of the communications window manager and records them in the log.
 * Initialize() stores the session's collaborators, and a change of preferences is passed on as a
 * signal of this object.
 */
#include "window_manager_call_helper.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "notificationmanager.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Utils {

WindowManagerCallHelper::WindowManagerCallHelper(QObject *parent)
    : QObject(parent)
{ }

// All four are held as QPointer: none is owned, and each reads as null once its object is deleted.
// Null arguments are accepted, and the result is true in either case; a second call replaces the
// earlier objects.
bool WindowManagerCallHelper::Initialize(Kelvo::Sessions::SessionManagerBase *session,
                                         Providers::Factory *factory,
                                         CommunicationsWindowManager *windowManager,
                                         NotificationManager *notificationManager)
{
    m_Session = session;
    m_ProvidersFactory = factory;
    m_WindowManager = windowManager;
    m_NotificationManager = notificationManager;
    return true;
}

// The id is read from the session itself, so a null one is skipped without a log line.
void WindowManagerCallHelper::connectSignals(Kelvo::Controllers::CommunicationSession *session)
{
    if (session)
        LOG_DEBUG << "Call signals of session " << session->getSessionId()
                  << ": no call sounds or dialogs yet";
}

bool WindowManagerCallHelper::setCallInComWin(CommunicationSessionUiData *uiData)
{
    LOG_DEBUG << "Call of session " << CommunicationSessionUiData::idOf(uiData)
              << " shown in its tab or window";
    return true;
}

// The share flag changes only the wording of the log line.
void WindowManagerCallHelper::showCallNotification(CommunicationSessionUiData *uiData, bool inShare)
{
    LOG_INFO << "Call toast of session " << CommunicationSessionUiData::idOf(uiData)
             << " not shown: call toasts are not built yet" << (inShare ? " (in share)" : "");
}

void WindowManagerCallHelper::startIncomingRinger(Kelvo::MediaEngine::CallBasePtr *call)
{
    LOG_INFO << "Incoming call " << (call ? call->getCallId() : QStringLiteral("(none)"))
             << " not rung: the ringer is not built yet";
}

// Relays the slot as a signal, so receivers can connect to this helper without knowing where the
// change came from.
void WindowManagerCallHelper::onPreferencesChanged()
{
    emit preferencesChanged();
}

} // namespace Utils
