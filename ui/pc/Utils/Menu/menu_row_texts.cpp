/*
 * Supplies the translated labels of menu rows and menu titles. Three lookups switch on an id, one
 * for the actions on a contact or communication, one for the menu-bar actions and one for the
 * menus, and each returns a text that may carry a mnemonic marker. Names that come from outside
 * the translations can be passed through the escaping helper, so that an ampersand in them is
 * shown and not taken as a marker, and long names can be shortened first. An id without a case is
 * logged, fails a check and gives an empty string. Texts are translated at the moment of the call,
 * so a label fetched before a language change has to be fetched again.
 */
#include "menu_row_texts.h"

#include "Utils/Core/string_helper.h"
#include "Utils/MenuBar/enum_to_string.h"

#include <kelvo/actions/action.h>
#include <kelvo/utils/system_info.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>

namespace Utils {

namespace {

using Kelvo::Actions::Action;
using MenuBar::ActionId;
using MenuBar::Context;
using MenuBar::MenuId;

// The call actions name what a click does to the communication: end it while
// it runs, add it to the session of a communications window, or start it.
struct SourceText
{
    // The untranslated text, kept as a plain literal because a static table is built before a
    // translator can be installed. The translation happens later, in kelvoActionText().
    const char *source;
    // The disambiguation that Qt uses together with the source text to find the translation.
    // Changing either one detaches the entry from its existing translations.
    const char *comment;
};
using CallTexts = SourceText[3];

// The order is fixed by the variant index of kelvoActionText(): 0 ends, 1 adds, 2 starts.
// QT_TRANSLATE_NOOP3 marks the text for extraction under the context Utils::MenuActionStore but
// leaves only the text and its comment in the table, so the tr() that reads the table has to look
// in that same context.
const CallTexts s_CallTexts
    = {QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "End C&all",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Add Ca&ll",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Ca&ll",
                          "In Contacts/, Contact/ and Voicemail/ menus")};
// Same order as s_CallTexts, but the entry for an active action removes the video and does not
// speak of ending the call.
const CallTexts s_VideoCallTexts
    = {QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Remove &Video",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Add &Video",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Video Call",
                          "In Contacts/, Contact/ and Voicemail/ menus")};
// Same order again. The mnemonic sits on the m of "from" in all three variants, so the key stays
// the same when the state of the row changes.
const CallTexts s_JaskCallTexts
    = {QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "End Call fro&m Phone",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Add Call fro&m Phone",
                          "In Communication/ and ../any_communication/ menus"),
       QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Call fro&m Phone",
                          "In Contacts/, Contact/ and Voicemail/ menus")};

} // namespace

// Only the three call actions depend on both the active flag and the context; Chat looks at
// inCommsWindow alone, and the other labels are fixed or take a name. The id arrives as an int and
// is matched against the Action enumerators.
QString MenuRowTexts::kelvoActionText(int kelvoActionId, MenuBar::Context::Value context,
                                      bool inCommsWindow, bool active)
{
    // End while active, add inside a communications window, start elsewhere.
    const int variant = active                                          ? 0
        : (inCommsWindow && context != Context::EVoiceMailCommsActions) ? 1
                                                                        : 2;
    // Source and comment are taken from the same table entry because tr() needs the matching pair.
    // For Action::Call, an active call gives variant 0 and "End C&all"; an inactive one in a
    // communications window gives 1 and "Add Ca&ll"; with the context EVoiceMailCommsActions the
    // same window gives 2 and "Ca&ll".
    const auto callText = [variant](const CallTexts &texts) {
        return tr(texts[variant].source, texts[variant].comment);
    };
    switch (kelvoActionId) {
    case Action::Chat:
        // The variant is not used here: an active chat has no label of its own, and the voicemail
        // context does not change the text inside a communications window.
        return inCommsWindow ? tr("Add &Chat", "In Communication/ and ../any_communication/ menus")
                             : tr("&Chat", "In Contacts/ and Contact/ menus");
    case Action::Call:
        return callText(s_CallTexts);
    case Action::VideoCall:
        return callText(s_VideoCallTexts);
    case Action::JaskCall:
        return callText(s_JaskCallTexts);
    case Action::JoinRoom:
        return tr("&Join Room", "In Contacts/ and Contact/ menus");
    case Action::InviteToMyRoom:
        return tr("&Invite to My Room", "In Contacts/ and Contact/ menus");
    case Action::Email:
        return tr("&Email", "In Contacts/ and Contact/ menus");
    case Action::ViewPlexa:
        // The name is put in after the translation, so translators can move %1 within the
        // sentence. It is escaped because the finished text is read for mnemonics: an unescaped
        // ampersand in the name would become a second marker.
        return tr("V&iew %1", "In Contacts/ and Contact/ menus, %1 will be translated Plexa text")
            .arg(escapeMnemonics(StringHelper::plexaName(true)));
    case Action::HidePlexa:
        // Built in the same way as the View text, with its own id; the choice between View and
        // Hide is made by whoever passes the id.
        return tr("&Hide %1", "In Contacts/ and Contact/ menus, %1 will be translated Plexa text")
            .arg(escapeMnemonics(StringHelper::plexaName(true)));
    case Action::CopyPhoneNumber:
        return tr("Copy Phone &Number", "In ../Profile/ and Contact/ menus");
    case Action::SetFavorite:
        return tr("Set as &Favorite", "In ../Profile/ and Contact/ menus");
    case Action::RemoveFavorite:
        return tr("Remove from &Favorites", "In ../Profile/ and Contact/ menus");
    case Action::VCardContact:
        return tr("&View Profile", "In ../Profile/ menu");
    case Action::EditContact:
        return tr("&Edit Profile", "In ../Profile/ menu");
    case Action::AddContact:
        return tr("A&dd to Contacts", "In Contacts/ and Contact/ menus");
    case Action::Subscribe:
        return tr("Subscribe", "In ../Profile/ and Contact/ menus");
    case Action::Unsubscribe:
        return tr("Unsubscribe", "In ../Profile/ and Contact/ menus");
    case Action::DeleteContact:
        return tr("&Delete Contact", "In ../Profile/ and Contact/ menus");
    default:
        // The cast serves the log line only, since enumToString() takes the enumerator and the
        // parameter is an int.
        LOG_ERROR << "invalid id: " << Action::enumToString(static_cast<Action::Id>(kelvoActionId));
        CHECK(false);
        // Callers get an empty label if execution goes on after the check, so a new action needs a
        // case here before it is used in a menu.
        return QString();
    }
}

// The flag crossLaunchMeeting changes the text of EOpenMyRoom and of no other id. Labels for
// opposite states, such as lock and unlock or mute and unmute, have separate ids, so the caller
// expresses the state through the id and nothing is looked up here.
QString MenuRowTexts::actionText(MenuBar::ActionId::Value id, bool crossLaunchMeeting)
{
    // Escaped once for the cases that insert it, the quit row and EShowAppWhenSharing. An
    // application called "A&B" goes in as "A&&B" and is shown as "A&B".
    const QString applicationName = escapeMnemonics(QCoreApplication::applicationName());
    switch (id) {
    case ActionId::EQuit:
        // The platform decides both the word and the mnemonic: "Quit" without a marker on macOS,
        // "&Exit" with one elsewhere. The two calls have different disambiguation comments and are
        // translated separately.
        if (Kelvo::Utils::SystemInfo::isMacOs())
            return tr("Quit %1",
                      "In application_name/ menu on OSX platform, %1 is the application name")
                .arg(applicationName);
        return tr("&Exit %1", "In File/ menu on Windows platform, %1 is the application name")
            .arg(applicationName);
    case ActionId::ESignOut:
        return tr("&Sign Out", "In File/ and application_name/ menus");
    case ActionId::ESignIn:
        return tr("&Sign In", "In File/ and application_name/ menus");
    case ActionId::ECancelSignIn:
        return tr("&Cancel Sign In", "In File/ and application_name/ menus");
    case ActionId::EEditServerAddress:
        return tr("E&dit Server Address", "In File/ and application_name/ menus");
    case ActionId::ECut:
        return tr("&Cut", "In Edit/ menu");
    case ActionId::ECopy:
        return tr("C&opy", "In Edit/ menu");
    case ActionId::EPaste:
        return tr("&Paste", "In Edit/ menu");
    case ActionId::ESelectAll:
        return tr("&Select All", "In Edit/ menu");
    case ActionId::EEmoji:
        // The doubled ampersand is shown as a single one, so this label has no mnemonic.
        return tr("Emoji && Symbols", "In Edit/ menu");
    case ActionId::EDeleteContacts:
        return tr("&Delete Contacts", "In ../Profile/ menu");
    case ActionId::EMuteMicrophone:
        return tr("&Mute", "In Calls/ menu");
    case ActionId::EVolumeUp:
        return tr("Volume &Up", "In Calls/ menu");
    case ActionId::EVolumeDown:
        return tr("Volume &Down", "In Calls/ menu");
    case ActionId::EConnectAudioCall:
        return tr("Connect Audio", "In Meeting/ menu");
    case ActionId::EDisconnectAudioCall:
        return tr("Disconnect Audio", "In Meeting/ menu");
    case ActionId::EShowVideoPreview:
        return tr("Show Video Preview", "In Meeting/ menu");
    case ActionId::EHideVideoPreview:
        return tr("Hide Video Preview", "In Meeting/ menu");
    case ActionId::EEndMeeting:
        return tr("End Meeting", "In Meeting/ menu");
    case ActionId::EAcceptIncomingJaskCall:
        return tr("Accept", "In Calls/ menu");
    case ActionId::EAnswerIncomingCallWithAudio:
        return tr("Answer", "In Calls/ menu");
    case ActionId::EAnswerIncomingCallWithVideo:
        return tr("Answer with Video", "In Calls/ menu");
    case ActionId::EDeclineIncomingCall:
        return tr("Decline", "In Calls/ menu");
    case ActionId::EMinimize:
        return tr("Minimize", "In Window/ menu on OSX platform");
    case ActionId::EZoom:
        return tr("Zoom", "In Window/ menu on OSX platform");
    case ActionId::EClose:
        // The single ampersand marks the C as the mnemonic. The tab rows that follow put their
        // markers on other letters, so they do not compete with this one when they share a menu.
        return tr("&Close", "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case ActionId::ECloseTab:
        return tr("Close T&ab",
                  "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case ActionId::ESelectNextTab:
        return tr("Select N&ext Tab",
                  "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case ActionId::ESelectPreviousTab:
        return tr("Select P&revious Tab",
                  "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case ActionId::EAlwaysOnTop:
        return tr("Always &on Top", "In Window/ menu");
    case ActionId::EShowMainWindow:
        return tr("Main &Window", "In Window/ menu");
    case ActionId::EChangeProfilePhoto:
        return tr("&Change Profile Photo", "In ../Profile Photo/ menu");
    case ActionId::EClearProfilePhoto:
        return tr("Clear &Profile Photo", "In ../Profile Photo/ menu");
    case ActionId::EOpenMyRoom:
        // Each name is a complete literal in its own tr() call, because the extraction tool reads
        // literals and could not collect a text that was assembled at run time.
        return crossLaunchMeeting ? tr("Vyzio Personal &Room", "In Conversations/ menu")
                                  : tr("My &Room", "In Conversations/ menu");
    case ActionId::EOpenContacts:
        return tr("&Contacts", "In Window/ menu");
    case ActionId::EOpenEnterpriseDirectory:
        return tr("&Enterprise Directory", "In Window/ menu");
    case ActionId::EMarkAllHistoryAsViewed:
        // Both uses of the ampersand meet here: the doubled one is shown as "&", and the single
        // one before Read marks the R as the mnemonic.
        return tr("Mark All as Viewed && &Read", "In Window/ menu");
    case ActionId::EShowDialpad:
        return tr("&Dialpad", "In Window/ menu");
    case ActionId::EShowWebLinks1:
        return tr("&Web Links", "In Window/ menu");
    case ActionId::EShowWebLinks2:
        return tr("Web Links 2", "In Window/ menu");
    case ActionId::EShowWebLinks3:
        return tr("Web Links 3", "In Window/ menu");
    case ActionId::EShowWebLinks4:
        return tr("Web Links 4", "In Window/ menu");
    case ActionId::EShowPlexa:
        // The whole label is the placeholder, so the visible text comes from plexaMenuName(). It
        // goes in without escaping, so a single ampersand in that name acts as a mnemonic marker.
        return tr("%1", "In Window/ menu, %1 will be translated Plexa text")
            .arg(StringHelper::plexaMenuName());
    case ActionId::ETeamTelephony:
        return tr("&Team Telephony", "In Window/ menu");
    case ActionId::EShowCalls:
        return tr("&Show Calls", "In ../Calls/ menu");
    // Calls and voicemails share one label and one translation. They stay separate ids because the
    // recipe table connects each to a different slot of the timeline.
    case ActionId::EMarkCallAsViewed:
    case ActionId::EMarkVoiceMailAsViewed:
        return tr("&Mark as Viewed", "In ../Calls/ and ../Voicemails/  menus");
    case ActionId::EShowChats:
        return tr("&Show Chats", "In ../Chat History/ menu");
    case ActionId::EMarkChatAsViewed:
        // Chats are read and not viewed, so this row has its own text although it has the same
        // recipe as the two rows above.
        return tr("&Mark as Read", "In ../Chats/ menu");
    case ActionId::EShowVoiceMails:
        return tr("&Show Voicemail", "In ../Voicemail/ menu");
    case ActionId::ENewChat:
        return tr("&New Chat", "In Conversations/ menu");
    case ActionId::ENewContact:
        return tr("&New Contact", "In Contacts/ menu");
    case ActionId::ENewGroup:
        return tr("New G&roup", "In Contacts/ menu");
    case ActionId::ESearchContacts:
        return tr("&Search Contacts", "In Contacts/ menu");
    case ActionId::EShowInCallDialpad:
        return tr("Show In-Call &Dialpad", "In Communication/ and ../any_communication/ menus");
    case ActionId::EShowCommsWindow:
        return tr("Show &Window", "In ../any_communication/ menu");
    case ActionId::EOpenCommsTab:
        return tr("Open &Tab", "In ../any_communication/ menu");
    case ActionId::EHideCommsWindow:
        return tr("Hide Window", "In Communication/ and ../any_communication/ menus");
    case ActionId::EShowAllChatHistory:
        return tr("Show All Chat History", "In Communication/ and ../any_communication/ menus");
    case ActionId::ELockAudioConference:
        return tr("Lock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case ActionId::EUnlockAudioConference:
        return tr("Unlock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case ActionId::EEnterFullScreen:
        return tr("Enter Full Screen", "In View/ menu");
    case ActionId::EExitFullScreen:
        return tr("Exit Full Screen", "In View/ menu");
    case ActionId::EViewParticipants:
        // The View and Hide texts keep the mnemonic on the P, so the same key works whichever of
        // the two rows the menu shows.
        return tr("View &Participants", "In Communication/, View/ and ../any_communication/ menus");
    case ActionId::EHideParticipants:
        return tr("Hide &Participants", "In Communication/, View/ and ../any_communication/ menus");
    case ActionId::EDismissAllParticipants:
        return tr("Dismiss All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EMuteAllParticipants:
        return tr("Mute All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EUnmuteAllParticipants:
        return tr("Unmute All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EOwnProfile:
        return tr("My Profile", "In Window/ menu");
    case ActionId::ESaveProfile:
        return tr("Save Profile", "In ../Contact/ menu");
    case ActionId::ECancelEdit:
        return tr("Cancel Edit", "In ../Contact/ menu");
    case ActionId::EImportProfile:
        return tr("Import Directory Information to Profile", "In ../Contact/ menu");
    case ActionId::EAddContact:
        return tr("&Add to Contacts", "In ../Contact/ and ../Profile/ menus");
    case ActionId::ESendFile:
        return tr("Send &File", "In Communication/ and ../any_communication/ menus");
    case ActionId::EStartShare:
        return tr("Sta&rt Sharing", "In ../Sharing/ menu");
    case ActionId::EPauseShare:
        return tr("&Pause Sharing", "In ../Sharing/ menu");
    case ActionId::EResumeShare:
        return tr("Resume Sharing", "In ../Sharing/ menu");
    case ActionId::EFitToScreenShare:
        return tr("Fit To Screen", "In ../Sharing/ menu");
    case ActionId::E50PercentShare:
        // The percent signs here and in the next two zoom labels are literal. No arg() is applied
        // to these texts, so nothing tries to fill a placeholder.
        return tr("50%", "In ../Sharing/ menu");
    case ActionId::E100PercentShare:
        return tr("100% Actual Size", "In ../Sharing/ menu");
    case ActionId::E200PercentShare:
        return tr("200%", "In ../Sharing/ menu");
    case ActionId::EZoomInShare:
        return tr("Zoom In", "In ../Sharing/ menu");
    case ActionId::EZoomOutShare:
        return tr("Zoom Out", "In ../Sharing/ menu");
    case ActionId::EStopShare:
        return tr("&End Sharing", "In ../Sharing/ menu");
    case ActionId::EShowAppWhenSharing:
        // Uses the name escaped at the top of the function; escaping it again here would show
        // doubled ampersands.
        return tr("Sh&ow %1 When Sharing", "In ../Sharing/, %1 is the application name")
            .arg(applicationName);
    case ActionId::EAllowParticipantShare:
        return tr("&Allow Participant Share", "In ../Sharing/ menu");
    case ActionId::EMuteParticipant:
        // The comment names both menus in which participant rows appear. It is part of the
        // translation key, so it must stay exactly as it is, even where it looks like a plain
        // note.
        return tr(
            "Mute Participant",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EUnmuteParticipant:
        return tr(
            "Unmute Participant",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EPrivateChat:
        return tr(
            "Private Chat",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EDismissParticipant:
        return tr(
            "Dismiss Participant",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EPromoteToModerator:
        return tr(
            "Promote to Moderator",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EDemoteFromModerator:
        return tr(
            "Demote from Moderator",
            "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::ECopyMyRoomAttendees:
        return tr("Copy Recent Attendee List to Clipboard",
                  "In Communication/ and ../any_communication/ menus");
    case ActionId::ECheckForUpdates:
        return tr("Check for Updates...", "In Help/ and application_name/ menus");
    case ActionId::EShowLMCommsWindow:
    case ActionId::EStopParticipantShare:
    case ActionId::ETransferToExecutive:
        // These ids are known but have no text here. They return an empty string without the log
        // line and the failed check that an unknown id gets, so moving them to the default branch
        // would report valid rows as errors.
        return QString();
    default:
        // Reached by an id without a case above. The name is logged before the check, and the
        // empty string is the fallback if execution goes on.
        LOG_ERROR << "invalid id: " << MenuBar::enumToString(id);
        CHECK(false);
        return QString();
    }
}

// Gives the title of a top-level menu or sub-menu. The flag crossLaunchMeeting matters for
// EMyRoomInvitations only, in the same way as for EOpenMyRoom in actionText(), so both calls need
// the same value to show matching names.
QString MenuRowTexts::menuText(MenuBar::MenuId::Value id, bool crossLaunchMeeting)
{
    switch (id) {
    case MenuId::EFileOrAppName:
        // The same title is returned on each platform; unlike the quit row of actionText(), there
        // is no platform test here.
        return tr("&File", "File menu title");
    case MenuId::EEdit:
        return tr("&Edit", "Edit menu title");
    case MenuId::EContacts:
        return tr("&Contacts", "Contacts menu title");
    case MenuId::ECalls:
        return tr("C&alls", "Calls menu title");
    case MenuId::EConversations:
        return tr("C&onversations", "Conversations menu title");
    case MenuId::EView:
        return tr("&View", "View menu title");
    case MenuId::EMeeting:
        return tr("&Meeting", "Meeting menu title");
    case MenuId::EWindow:
        return tr("&Window", "Window menu title");
    case MenuId::EHelp:
        return tr("&Help", "Help menu title");
    case MenuId::ECommunication:
        return tr("&Communication", "Communication menu title");
    case MenuId::EContact:
        return tr("&Contact", "Contact menu title");
    case MenuId::EGroups:
        return tr("&Groups", "In Contacts/ menu");
    case MenuId::EExecutiveAssistant:
        return tr("E&xecutive Assistant", "In Calls/ menu");
    case MenuId::EVoiceMail:
        return tr("&Voicemail", "In Calls/ menu");
    case MenuId::ESharing:
        return tr("&Sharing", "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::ETransferTo:
        return tr("&Transfer To", "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::EConferenceWith:
        return tr("Co&nference With",
                  "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::EShowOrMarkCalls:
        // The title of the Calls menu is "C&alls", while this sub-menu of Window marks the first
        // l. The different marker and comment make it a separate entry for translators.
        return tr("Ca&lls", "In Window/ menu");
    case MenuId::EShowOrMarkChats:
        return tr("Chat Hi&story", "In Window/ menu");
    case MenuId::EShowOrMarkVoiceMails:
        return tr("Vo&icemails", "In Window/ menu");
    case MenuId::EProfile:
        return tr("&Profile",
                  "In Contacts/, Communication/any_participant/, "
                  "Conversations/any_communication/any_participant/ and Contact/ menus");
    case MenuId::EAddToGroup:
        return tr("Add to Group", "In .../Profile/ menu");
    case MenuId::ERemoveFromGroup:
        return tr("Remove from Group", "In .../Profile/ menu");
    case MenuId::ECallRecording:
        return tr("Call &Recording", "In ../any_communication/ and Communication/ menus");
    case MenuId::EMyRoomInvitations:
        // The mnemonic moves with the name: V for the Vyzio text, M for the other.
        return crossLaunchMeeting
            ? tr("&Vyzio Personal Room Invitations", "In Conversations/ menus")
            : tr("&My Room Invitations", "In Conversations/ menus");
    case MenuId::EProfilePhoto:
        return tr("&Profile Photo", "In Window/ menus");
    case MenuId::ERetrieveParkedCall:
        return tr("&Retrieve Parked Call", "In Calls/ menus");
    case MenuId::EDefaultCallType:
    case MenuId::EAvailability:
        // Neither menu has a title here, which is a valid answer and so is not logged. A caller
        // has to be ready for an empty string from a known id.
        return QString();
    default:
        // A menu id without a case is treated like an unknown action in actionText(): logged by
        // name, checked, then answered with an empty string.
        LOG_ERROR << "invalid id: " << MenuBar::enumToString(id);
        CHECK(false);
        return QString();
    }
}

// Shortens a name for use in a label and returns it already escaped, so the result must not go
// through escapeMnemonics() again. Lengths are counted in UTF-16 units of the raw text, so doubled
// ampersands can make the returned string longer than the limit.
QString MenuRowTexts::limitText(const QString &text, int maxLength, int reservedLength)
{
    // Space reserved for other text is taken off the maximum, but at least half of the maximum is
    // left for the name. With a maximum of 30, reserving 10 gives max(20, 15) = 20, reserving 25
    // gives max(5, 15) = 15, and reserving 0 or less leaves 30.
    const int limit
        = reservedLength <= 0 ? maxLength : qMax(maxLength - reservedLength, maxLength / 2);
    // A text of exactly the limit is kept whole. With a limit of 20, a text of 21 units is cut to
    // its first 19 before the ellipsis is added.
    if (text.size() <= limit)
        return escapeMnemonics(text);
    // A character outside the basic plane is never cut in half.
    int kept = limit - 1;
    // A high surrogate in the last kept place has its second half just behind the cut, so it is
    // dropped as well. With a limit of 5 and a pair in units 4 and 5 of a longer text, kept goes
    // from 4 to 3. The test for kept > 0 avoids reading at index -1 when the limit is 1.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    // The cut comes before the escaping; the other way round it could split a doubled ampersand
    // and leave a single one that acts as a marker. The ellipsis is looked up explicitly in the
    // context Utils::MenuBarHandler, so its translation has to exist there.
    return escapeMnemonics(text.left(kept))
        + QCoreApplication::translate("Utils::MenuBarHandler", "...");
}

// Doubles each ampersand, so "R&D" becomes "R&&D" and is shown as "R&D". A second pass would give
// "R&&&&D", so it is meant for raw names, once, and not for translated labels, whose markers it
// would turn into visible characters.
QString MenuRowTexts::escapeMnemonics(const QString &name)
{
    // Works on a copy because replace() changes the string in place and the parameter is const.
    QString escaped = name;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace Utils
