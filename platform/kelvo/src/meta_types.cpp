// Registers the argument types of the library's signals, so that queued
// connections and signal spies can carry them.
#include "kelvo/actions/action.h"
#include "kelvo/actions/action_data.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/search_type.h"
#include "kelvo/controllers/chat_interface.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/search/contact_search_data.h"
#include "kelvo/controllers/search/contact_search_result.h"
#include "kelvo/controllers/share_handler.h"
#include "kelvo/controllers/wrell_location.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/data/ft_adapter.h"
#include "kelvo/data/message_data.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/models/ft_model.h"
#include "kelvo/models/timeline_entry_voice_mail.h"
#include "kelvo/services/presence_rules_handler.h"
#include "kelvo/sessions/sub_session.h"
#include "kelvo/webcollab/webcollab_new.h"

#include <QtCore/QCoreApplication>

namespace {

// A new signal argument type needs a line here. In Qt 5 the type must also be known at compile
// time, through Q_DECLARE_METATYPE or Qt's built-in support for QObject pointers and Q_ENUM enums,
// or the line does not compile. Registering a type twice is harmless and gives the same id.
void registerKelvoMetaTypes()
{
    // If an argument type is not registered, a queued connection fails only at run time, with a
    // warning, and the slot is not called.
    qRegisterMetaType<Kelvo::Actions::Action::Id>();
    qRegisterMetaType<Kelvo::Actions::ActionData>();
    qRegisterMetaType<Kelvo::Contacts::IContact::BlfState>();
    // For pointer types a queued call copies just the address, so the object has to outlive the
    // delivery.
    qRegisterMetaType<Kelvo::Controllers::ChatInterface *>();
    qRegisterMetaType<Kelvo::Data::Message::Data>();
    qRegisterMetaType<Kelvo::Models::FTModel *>();
    qRegisterMetaType<Kelvo::Controllers::CommunicationSession *>();
    qRegisterMetaType<Kelvo::Controllers::ShareHandler *>();
    qRegisterMetaType<Kelvo::Data::CommsSessionParticipant *>();
    qRegisterMetaType<Kelvo::Data::CommsSessionParticipant::ChatAffiliation>();
    qRegisterMetaType<Kelvo::Models::CommsSessionParticipants *>();
    qRegisterMetaType<Kelvo::Webcollab::WebcollabNew *>();
    // A container is a meta type of its own; registering its element type does not cover it.
    qRegisterMetaType<QVector<Kelvo::Controllers::Search::SearchResult>>();
    qRegisterMetaType<QList<Kelvo::Controllers::Search::ContactSearchResultPtr>>();
    qRegisterMetaType<Kelvo::Contacts::Search::SearchType>();
    qRegisterMetaType<Kelvo::Controllers::WrellLocation *>();
    qRegisterMetaType<Kelvo::Data::FTAdapter::RejectReason>();
    qRegisterMetaType<Kelvo::Data::FTAdapter::PartialReason>();
    qRegisterMetaType<Kelvo::MediaEngine::CallBasePtr *>();
    qRegisterMetaType<Kelvo::Models::TimelineEntryVoiceMail::MediaState>();
    qRegisterMetaType<Kelvo::Services::PresenceRulesHandler::TransactionState>();
    // The const pointer is likewise a different type from the plain one.
    qRegisterMetaType<const Kelvo::Sessions::SubSession *>();
    qRegisterMetaType<Kelvo::Sessions::SubSession::State>();
    qRegisterMetaType<Kelvo::Webcollab::WebcollabNew::State>();
}

} // namespace

// Runs the function when QCoreApplication is constructed, or at load time if the application
// object already exists.
Q_COREAPP_STARTUP_FUNCTION(registerKelvoMetaTypes)
