/*
 * Holds one table of configuration items and turns it into compile-time names, so that a number,
 * its name and its value type are written down in a single place. The table is a macro that takes
 * another macro, X, and applies it to each row; whoever expands it decides which columns to use.
 * ConfigItem expands it once here to build its Item enumeration, and declares static look-ups that
 * start from a plain int. Those ints are the same keys that Config takes in value() and
 * contains(). Nothing here holds state, so no order of calls is needed.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// Every server configuration item the client reads, by number, with its
// readable name and the type of its value. Numbers are the server's: an item
// is never renumbered, only added (one row each).
//
// Types: Flag (bool), Number (a number), Text (a string), TextPairs (a list of
// pairs of texts, such as test-call numbers by language code), TextList (a
// list of texts).
//
// X(Name, number, Type)
#define KELVO_CONFIG_ITEMS(X)                                                                      \
    X(TakeOverDisabled, 0, Flag)                                                                   \
    X(StartMinimized, 4, Flag)                                                                     \
    X(CommunicationsWindows, 5, Text)                                                              \
    X(HideNotification, 6, Text)                                                                   \
    X(MuteAlert, 7, Text)                                                                          \
    X(PresenceEnabled, 11, Flag)                                                                   \
    X(AutomaticPresence, 12, Flag)                                                                 \
    X(PresenceRules, 14, Flag)                                                                     \
    X(ConfigurablePresenceOptions, 15, Flag)                                                       \
    X(SilentAlert, 16, Flag)                                                                       \
    X(DefaultLeftPaneView, 17, Text)                                                               \
    X(ContactsPosition, 18, Number)                                                                \
    X(CallHistoryPosition, 20, Number)                                                             \
    X(ChatHistoryPosition, 21, Number)                                                             \
    X(DialpadPosition, 22, Number)                                                                 \
    X(DirectoryPosition, 23, Number)                                                               \
    X(PlexaPosition, 28, Number)                                                                   \
    X(ProfileMode, 29, Text)                                                                       \
    X(ContactCardShowsDisplayName, 30, Flag)                                                       \
    X(ContactCardShowsFirstName, 31, Flag)                                                         \
    X(ContactCardShowsLastName, 32, Flag)                                                          \
    X(ContactCardShowsMobilePhone, 33, Flag)                                                       \
    X(ContactCardShowsWorkPhone, 34, Flag)                                                         \
    X(ContactCardShowsPersonalPhone, 35, Flag)                                                     \
    X(ContactCardShowsExtension, 36, Flag)                                                         \
    X(ContactCardShowsStreet, 37, Flag)                                                            \
    X(ContactCardShowsCity, 38, Flag)                                                              \
    X(ContactCardShowsPostalCode, 39, Flag)                                                        \
    X(ContactCardShowsCountry, 40, Flag)                                                           \
    X(ContactCardShowsImAddress, 41, Flag)                                                         \
    X(ContactCardShowsEmail, 42, Flag)                                                             \
    X(ContactCardShowsConferencePhone, 43, Flag)                                                   \
    X(ContactCardShowsConferenceId, 44, Flag)                                                      \
    X(ContactCardShowsConferencePin, 45, Flag)                                                     \
    X(ContactCardShowsWebAddress, 46, Flag)                                                        \
    X(ContactCardShowsTitle, 47, Flag)                                                             \
    X(ContactCardShowsDepartment, 48, Flag)                                                        \
    X(ContactCardShowsFuriganaFirstName, 49, Flag)                                                 \
    X(ContactCardShowsFuriganaLastName, 50, Flag)                                                  \
    X(ContactCardShowsRegion, 51, Flag)                                                            \
    X(ContactCardShowsLocation, 52, Flag)                                                          \
    X(ContactCardShowsYahooId, 53, Flag)                                                           \
    X(ContactCardShowsPager, 54, Flag)                                                             \
    X(ContactCardShowsQuillonId, 55, Flag)                                                         \
    X(ContactCardShowsGroupId, 56, Flag)                                                           \
    X(ContactCardEditsDisplayName, 57, Flag)                                                       \
    X(ContactCardEditsFirstName, 58, Flag)                                                         \
    X(ContactCardEditsLastName, 59, Flag)                                                          \
    X(ContactCardEditsMobilePhone, 60, Flag)                                                       \
    X(ContactCardEditsWorkPhone, 61, Flag)                                                         \
    X(ContactCardEditsPersonalPhone, 62, Flag)                                                     \
    X(ContactCardEditsExtension, 63, Flag)                                                         \
    X(ContactCardEditsStreet, 64, Flag)                                                            \
    X(ContactCardEditsCity, 65, Flag)                                                              \
    X(ContactCardEditsPostalCode, 66, Flag)                                                        \
    X(ContactCardEditsCountry, 67, Flag)                                                           \
    X(ContactCardEditsImAddress, 68, Flag)                                                         \
    X(ContactCardEditsEmail, 69, Flag)                                                             \
    X(ContactCardEditsConferencePhone, 70, Flag)                                                   \
    X(ContactCardEditsConferenceId, 71, Flag)                                                      \
    X(ContactCardEditsConferencePin, 72, Flag)                                                     \
    X(ContactCardEditsWebAddress, 73, Flag)                                                        \
    X(ContactCardEditsTitle, 75, Flag)                                                             \
    X(ContactCardEditsDepartment, 76, Flag)                                                        \
    X(ContactCardEditsFuriganaFirstName, 77, Flag)                                                 \
    X(ContactCardEditsFuriganaLastName, 78, Flag)                                                  \
    X(ContactCardEditsRegion, 79, Flag)                                                            \
    X(ContactCardEditsLocation, 80, Flag)                                                          \
    X(ContactCardEditsYahooId, 81, Flag)                                                           \
    X(ContactCardEditsPager, 82, Flag)                                                             \
    X(ContactCardEditsGroupId, 84, Flag)                                                           \
    X(RoomsUseUlvo, 86, Flag)                                                                      \
    X(MyRoom, 87, Flag)                                                                            \
    X(ProjectRooms, 88, Flag)                                                                      \
    X(ProjectRoomCreation, 89, Flag)                                                               \
    X(RoomMaxHistory, 90, Number)                                                                  \
    X(EmailGuestInvitation, 91, Flag)                                                              \
    X(CopyGuestInvitation, 92, Flag)                                                               \
    X(ConferenceBridgeAutoDetect, 95, Flag)                                                        \
    X(ConferenceModeratorControls, 97, Flag)                                                       \
    X(TestCall, 99, Flag)                                                                          \
    X(TestCallNumbers, 100, TextPairs)                                                             \
    X(CallTransfer, 102, Flag)                                                                     \
    X(CallTransferStyle, 103, Text)                                                                \
    X(CallRecording, 105, Flag)                                                                    \
    X(CallPull, 107, Flag)                                                                         \
    X(CallPark, 108, Flag)                                                                         \
    X(ShowOutgoingSessionUi, 109, Flag)                                                            \
    X(CallControlsToFront, 110, Text)                                                              \
    X(AudioCalls, 114, Flag)                                                                       \
    X(PlayingFileIntoCall, 115, Flag)                                                              \
    X(VideoCalls, 120, Flag)                                                                       \
    X(VisualVoiceMail, 142, Flag)                                                                  \
    X(VisualVoiceMailServer, 143, Flag)                                                            \
    X(VoiceMailSettingsMode, 144, Text)                                                            \
    X(VoiceMailMenu, 145, Text)                                                                    \
    X(Chat, 146, Flag)                                                                             \
    X(ChatKind, 148, Text)                                                                         \
    X(OfflineMessageIndicator, 149, Flag)                                                          \
    X(ChatImSync, 161, Flag)                                                                       \
    X(MessageRetentionDays, 164, Number)                                                           \
    X(EnterpriseDirectory, 175, Flag)                                                              \
    X(DirectorySizeLimit, 176, Number)                                                             \
    X(TeamTelephony, 177, Flag)                                                                    \
    X(BlfRemoteCallerName, 178, Flag)                                                              \
    X(BlfPickup, 179, Flag)                                                                        \
    X(ContactCardDisplayNameFollowsContact, 180, Flag)                                             \
    X(TransferButton, 182, Flag)                                                                   \
    X(ConferenceButton, 183, Flag)                                                                 \
    X(CallParkButton, 184, Flag)                                                                   \
    X(EmergencyCallsSupported, 185, Flag)                                                          \
    X(EmergencyCallsChecked, 186, Flag)                                                            \
    X(SendFiles, 192, Flag)                                                                        \
    X(ProhibitedFileExtensions, 198, TextList)                                                     \
    X(SendFilesOther, 199, Flag)                                                                   \
    X(CheckForUpdates, 209, Flag)                                                                  \
    X(CheckForUpdatesAllowed, 212, Flag)                                                           \
    X(InstallNeedsAdmin, 213, Flag)                                                                \
    X(EnterpriseDirectorySearch, 219, Flag)                                                        \
    X(OutlookContacts, 221, Flag)                                                                  \
    X(MinimumSearchLength, 226, Number)                                                            \
    X(JaskCallSettings, 232, Flag)                                                                 \
    X(CallSettingsAvailable, 233, Flag)                                                            \
    X(OfferedCallService1, 234, Flag)                                                              \
    X(OfferedCallService2, 235, Flag)                                                              \
    X(OfferedCallService3, 236, Flag)                                                              \
    X(OfferedCallService4, 237, Flag)                                                              \
    X(OfferedCallService5, 238, Flag)                                                              \
    X(OfferedCallService6, 239, Flag)                                                              \
    X(OfferedCallService7, 240, Flag)                                                              \
    X(OfferedCallService8, 241, Flag)                                                              \
    X(OfferedCallService9, 242, Flag)                                                              \
    X(VoiceMailSettings, 249, Flag)                                                                \
    X(NumberOfRingsMax, 250, Number)                                                               \
    X(CallHistoryMenu, 251, Flag)                                                                  \
    X(PrivateNames, 253, Text)                                                                     \
    X(UnavailableNames, 254, Text)                                                                 \
    X(CallsTabPosition, 255, Number)                                                               \
    X(VoiceMailTabPosition, 256, Number)                                                           \
    X(Jask, 347, Flag)                                                                             \
    X(SharingService, 348, Text)                                                                   \
    X(ParticipantSharing, 352, Flag)                                                               \
    X(ApiProviderRequired, 354, Flag)                                                              \
    X(XmppEnabled, 372, Flag)                                                                      \
    X(CallSettingsInterface, 382, Flag)                                                            \
    X(TokenService, 383, Text)                                                                     \
    X(TokenScope, 384, Text)                                                                       \
    X(JaskProfilePath, 388, Text)                                                                  \
    X(JaskCalls, 399, Flag)                                                                        \
    X(ParticipantsInAnyState, 401, Flag)                                                           \
    X(OutlookCalendar, 403, Flag)                                                                  \
    X(BannerEnabled, 405, Flag)                                                                    \
    X(BannerAddress, 406, Text)                                                                    \
    X(BannerHeight, 407, Number)                                                                   \
    X(Location, 408, Flag)                                                                         \
    X(DisclaimerMode, 411, Text)                                                                   \
    X(DisclaimerRejectedUrl, 412, Text)                                                            \
    X(CallSettingsMenu, 413, Flag)                                                                 \
    X(HideCallSettingsPages, 414, Flag)                                                            \
    X(QuillonAnywhere, 415, Flag)                                                                  \
    X(SimultaneousRing, 416, Flag)                                                                 \
    X(RemoteOffice, 417, Flag)                                                                     \
    X(CallForwarding, 418, Flag)                                                                   \
    X(ForwardAlways, 419, Flag)                                                                    \
    X(ForwardBusy, 420, Flag)                                                                      \
    X(ForwardNoAnswer, 421, Flag)                                                                  \
    X(ForwardNotReachable, 422, Flag)                                                              \
    X(DoNotDisturb, 423, Flag)                                                                     \
    X(HideNumber, 424, Flag)                                                                       \
    X(WebLinks1, 425, Flag)                                                                        \
    X(WebLinks2, 426, Flag)                                                                        \
    X(WebLinks3, 427, Flag)                                                                        \
    X(WebLinks4, 428, Flag)                                                                        \
    X(Plexa, 446, Flag)                                                                            \
    X(PlexaUrl, 448, Text)                                                                         \
    X(PlexaBannerEnabled, 449, Flag)                                                               \
    X(PlexaBannerAddress, 451, Text)                                                               \
    X(PlexaBannerHeight, 452, Number)                                                              \
    X(SessionPlexa, 453, Flag)                                                                     \
    X(SessionPlexaUrl, 455, Text)                                                                  \
    X(AnalyticsAllowed, 456, Flag)                                                                 \
    X(ServiceProviderId, 457, Text)                                                                \
    X(ResellerId, 458, Text)                                                                       \
    X(CompanyId, 459, Text)                                                                        \
    X(EmergencyCheckAtSignIn, 462, Flag)                                                           \
    X(EmergencyCheckAvailable, 463, Flag)                                                          \
    X(EmergencyServiceUrl, 464, Text)                                                              \
    X(EmergencyCheckEnabled, 465, Flag)                                                            \
    X(Executives, 470, Flag)                                                                       \
    X(PasswordExpiryWarningDays, 475, Number)                                                      \
    X(GroupMessaging, 481, Flag)                                                                   \
    X(SpellChecker, 488, Flag)                                                                     \
    X(PersonalAssistant, 490, Flag)                                                                \
    X(CrossLaunchRoom, 492, Flag)                                                                  \
    X(WebButton1Enabled, 600, Flag)                                                                \
    X(WebButton2Enabled, 601, Flag)                                                                \
    X(WebButton3Enabled, 602, Flag)                                                                \
    X(WebButton4Enabled, 603, Flag)                                                                \
    X(WebButton1Position, 610, Number)                                                             \
    X(WebButton2Position, 611, Number)                                                             \
    X(WebButton3Position, 612, Number)                                                             \
    X(WebButton4Position, 613, Number)                                                             \
    X(WebButton1Url, 620, Text)                                                                    \
    X(WebButton2Url, 621, Text)                                                                    \
    X(WebButton3Url, 622, Text)                                                                    \
    X(WebButton4Url, 623, Text)                                                                    \
    X(WebButton1Target, 630, Text)                                                                 \
    X(WebButton2Target, 631, Text)                                                                 \
    X(WebButton3Target, 632, Text)                                                                 \
    X(WebButton4Target, 633, Text)                                                                 \
    X(WebButton1Tooltip, 640, Text)                                                                \
    X(WebButton2Tooltip, 641, Text)                                                                \
    X(WebButton3Tooltip, 642, Text)                                                                \
    X(WebButton4Tooltip, 643, Text)                                                                \
    X(WebButton1Links, 650, Text)                                                                  \
    X(WebButton2Links, 651, Text)                                                                  \
    X(WebButton3Links, 652, Text)                                                                  \
    X(WebButton4Links, 653, Text)

namespace Kelvo {
namespace Configuration {

// The configuration items of the table above. An item converts to its number,
// which is what Config answers by.
class KELVO_EXPORT ConfigItem
{
public:
// Turns one row into one enumerator: X(TestCallNumbers, 100, TextPairs) becomes "TestCallNumbers =
// 100,". The third column is dropped, so a misspelled type in a row compiles here and shows only
// where an expansion uses that column. The comma belongs to the macro because rows follow one
// another without separators; the one left after the last row is legal in an enumeration. The
// macro must still be defined where the table is expanded, not just where it is named, so the
// #undef has to come after the enumeration. It keeps the helper out of the including files, while
// KELVO_CONFIG_ITEMS stays defined for them.
#define KELVO_CONFIG_ITEM_ENUMERATOR(name, number, type) name = number,
    // The enumeration is unscoped, so an item converts to int by itself: passing
    // ConfigItem::TestCallNumbers to Config::value asks for item 100. The way back needs a cast,
    // which is why the look-ups below take int. Two rows with the same name fail to compile, but
    // two with the same number are accepted here and become aliases for one key. Numbers have gaps
    // (0, 4, 5, 6, 7, 11), so counting from first to last also meets numbers that are no item.
    // Zero is a real item, TakeOverDisabled, and can't stand for "no item".
    enum Item : int { KELVO_CONFIG_ITEMS(KELVO_CONFIG_ITEM_ENUMERATOR) };
#undef KELVO_CONFIG_ITEM_ENUMERATOR

    // These spellings must match the third column of the table, since an expansion that uses the
    // column pastes the word as it stands. Both enumerations are unscoped in the same class, so a
    // row named Flag, Number, Text, TextPairs or TextList would clash with an enumerator here.
    // There is no enumerator for an unknown item, so a Type alone can't tell that a number is
    // missing from the table; isKnown answers that. Text says only that the value is a string, not
    // how it is laid out: WebButton1Links (650) is Text, though Config describes the links as a
    // JSON array.
    enum Type { Flag, Number, Text, TextPairs, TextList };

    // Whether the table lists this number.
    static bool isKnown(int number);
    // The readable name of a known item, "Item<number>" otherwise.
    static QString name(int number);
    // The type of a known item's value.
    static Type type(int number);
    // What is wrong with value as the value of item number: empty when the
    // item is known and the value has the item's type ("expected a flag,
    // found a text", "not a known configuration item").
    static QString problemWith(int number, const QVariant &value);
};

} // namespace Configuration
} // namespace Kelvo
