/*
 * Keeps a list of the calls that ring and wires each of them to the answer and decline rows of a
 * menu layout. A call comes in from the controller's signal, or from its existing calls at
 * construction, and passes through onIncomingCall; it leaves when its state changes or when it is
 * destroyed. Each of these changes ends in processCalls, which derives the state of the rows from
 * the list and the camera flag. With two calls in the list the rows go away, and they come back
 * for the remaining one when the other stops ringing.
 */
#include "incoming_call_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/item_type.h"

#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/device_watcher.h>
#include <quor/apache_logger.h>

#include <algorithm>

namespace Utils {

using Kelvo::MediaEngine::CallBasePtr;
using MenuBar::ActionId;

namespace {

// Calls that the server's call control sets up rather than the client.
bool isServerCall(const CallBasePtr *call)
{
    return call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference;
}

// The one call controller delivers the server's calls too, and every call it
// delivers waits for the user while it rings.
bool rings(const CallBasePtr *call)
{
    return call->getCallState() == CallBasePtr::WaitingForUs;
}

// The video state is tested as well as the type, so a call of another type still counts when its
// video is incoming.
bool offersVideo(const CallBasePtr *call)
{
    return call->getCallType() == CallBasePtr::Video
        || call->getCallType() == CallBasePtr::VideoConference
        || call->getVideoState() == CallBasePtr::VideoIncoming;
}

} // namespace

IncomingCallHandler::IncomingCallHandler(MenuActionStore *store, const MenuBarLayout &layout,
                                         Kelvo::MediaEngine::CallControllerBase *callController,
                                         QObject *parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
{
    if (callController) {
        // The camera decides whether a video call can be answered with video.
        auto *cameras = new Kelvo::MediaEngine::DeviceWatcher(callController, this);
        // Read before the existing calls are walked, so that their first pass through processCalls
        // already knows whether there is a camera.
        m_VideoAvailable = cameras->isDeviceFound();
        CONNECT(cameras, &Kelvo::MediaEngine::DeviceWatcher::deviceFoundChanged, this,
                &IncomingCallHandler::onVideoDeviceAvailabilityChanged);
        CONNECT(callController, &Kelvo::MediaEngine::CallControllerBase::incomingCall, this,
                &IncomingCallHandler::onIncomingCall);
        // Calls that were there before the connection are fed through the same slot, which drops
        // those that do not ring.
        for (CallBasePtr *call : callController->getCalls())
            onIncomingCall(call);
    }
    // With a ringing call, onIncomingCall has already set the rows. Otherwise, also without a
    // controller, this pass turns them off.
    if (m_Calls.isEmpty())
        processCalls();
}

void IncomingCallHandler::onVideoDeviceAvailabilityChanged(bool available)
{
    m_VideoAvailable = available;
    processCalls();
}

void IncomingCallHandler::onIncomingCall(CallBasePtr *call)
{
    if (!call) {
        LOG_ERROR << "call"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    if (!rings(call))
        return;
    // A second entry for the same call would bring the list to two and hide the rows, and each
    // trigger would reach the call twice.
    if (m_Calls.contains(call)) {
        LOG_ERROR << "!m_Calls.contains( call )"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    connectCall(call);
    m_Calls.append(call);
    processCalls();
}

// An answered, declined or ended call leaves the rows; the other ringing
// call, if any, gets them.
void IncomingCallHandler::onCallStateChanged(CallBasePtr *call)
{
    if (!call || rings(call))
        return;
    // This also drops the destroyed connection, so deleting the call later does not reach
    // onCallDestroyed, which would log it as not found.
    disconnectCall(call);
    if (m_Calls.removeAll(call) != 1)
        LOG_ERROR << "m_Calls.removeAll( call ) == 1"
                  << " failed";
    processCalls();
}

// The call is half destroyed: it is compared by address only.
void IncomingCallHandler::onCallDestroyed(QObject *call)
{
    // There is no disconnectCall here, since that would use the dying object; Qt itself drops the
    // connections of a destroyed QObject.
    const auto end = std::remove_if(m_Calls.begin(), m_Calls.end(), [call](CallBasePtr *ringing) {
        return reinterpret_cast<QObject *>(ringing) == call;
    });
    // Must be taken before the erase, which invalidates the iterator.
    const bool found = end != m_Calls.end();
    m_Calls.erase(end, m_Calls.end());
    if (!found)
        LOG_ERROR << "m_Calls.removeAll( static_cast< Kelvo::MediaEngine::CallBasePtr * > ( call "
                     ")) > 0"
                  << " failed";
    processCalls();
}

// Looked up anew at each use, in layout order. Items that are no menu-bar action or have no row in
// the store are logged and left out; once the store is gone the list is empty.
QList<Menu::MenuItem *> IncomingCallHandler::rows() const
{
    QList<Menu::MenuItem *> found;
    for (const Menu::LayoutItem &item : m_Layout.getFlatItems(true)) {
        if (item.getType() != MenuBar::ItemType::EMenuBarAction) {
            LOG_ERROR << "item.getType() == MenuBar::ItemType::EMenuBarAction"
                      << " "
                      << "failed. continue with failed assertion";
            continue;
        }
        Menu::MenuItem *row
            = m_Store ? m_Store->getMenuItem(static_cast<ActionId::Value>(item.getId())) : nullptr;
        if (!row) {
            LOG_ERROR << "menuItem"
                      << " "
                      << "failed. continue with failed assertion";
            continue;
        }
        found.append(row);
    }
    return found;
}

// Every ringing call is connected at once, so with two in the list a trigger would reach both.
// That is why processCalls passes false for the rows unless exactly one call rings.
void IncomingCallHandler::connectCall(CallBasePtr *call)
{
    CONNECT(call, &CallBasePtr::callStateChanged, this, &IncomingCallHandler::onCallStateChanged);
    CONNECT(call, &QObject::destroyed, this, &IncomingCallHandler::onCallDestroyed);
    for (Menu::MenuItem *row : rows()) {
        switch (row->getLayoutItemId()) {
        case ActionId::EAcceptIncomingJaskCall:
        case ActionId::EAnswerIncomingCallWithAudio:
            CONNECT(row, &Menu::MenuItem::triggered, call, &CallBasePtr::acceptAudioOnly);
            break;
        case ActionId::EAnswerIncomingCallWithVideo:
            CONNECT(row, &Menu::MenuItem::triggered, call, &CallBasePtr::accept);
            break;
        case ActionId::EDeclineIncomingCall:
            CONNECT(row, &Menu::MenuItem::triggered, call, &CallBasePtr::decline);
            break;
        default:
            break;
        }
    }
}

// Every row is looked at, so that no row keeps a connection to a call that
// no longer rings.
void IncomingCallHandler::disconnectCall(CallBasePtr *call)
{
    // Ends the connections from the call to this handler; the loop below ends those in the other
    // direction, from the rows to the call.
    if (!call->disconnect(this))
        LOG_ERROR << "call->disconnect( this )"
                  << " failed";
    for (Menu::MenuItem *row : rows()) {
        if (!row->disconnect(call))
            LOG_ERROR << "menuItem->disconnect( call )"
                      << " failed";
    }
}

void IncomingCallHandler::processCalls()
{
    // No call or more than one gives null, which makes all the flags below false.
    const CallBasePtr *call = m_Calls.size() == 1 ? m_Calls.constFirst() : nullptr;
    const bool serverCall = call && isServerCall(call);
    const bool ownCall = call && !serverCall;
    // For a call of type Video with a camera present, the audio, video and decline rows get true
    // and the Jask row false. Without the camera the video row gets false too, and the audio row
    // remains to answer with.
    const bool videoAnswer = call && offersVideo(call) && m_VideoAvailable;
    for (Menu::MenuItem *row : rows()) {
        bool value = false;
        switch (row->getLayoutItemId()) {
        case ActionId::EAcceptIncomingJaskCall:
            value = serverCall;
            break;
        case ActionId::EAnswerIncomingCallWithAudio:
            value = ownCall;
            break;
        case ActionId::EAnswerIncomingCallWithVideo:
            value = videoAnswer;
            break;
        case ActionId::EDeclineIncomingCall:
            value = serverCall || ownCall;
            break;
        default:
            LOG_ERROR << "invalid type: ";
            LOG_ERROR << "false"
                      << " "
                      << "failed. continue with failed assertion";
            continue;
        }
        // One value drives both properties, so this handler never asks for a row that is visible
        // but disabled.
        row->getAggregator()->setEnabledBySender(value, this);
        row->getAggregator()->setVisibleBySender(value, this);
    }
}

} // namespace Utils
