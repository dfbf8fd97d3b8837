/*
 * Holds the local settings as five macro lists, one per key set, that produce no code until a user
 * passes in a macro for X. SettingKey passes one that keeps name and number and drops the default,
 * which turns each list into an enum. Those enums are unscoped and share the class, so a name may
 * appear in just one of the five lists, while a number used twice within a list would still
 * compile as two names for one key. Entries carry explicit numbers, so their order has no effect:
 * ShareControlPanelSize, 73, stands between 63 and 64.
 */
#pragma once

// Every known local setting, by key set and number, with its readable name and
// the default a read falls back to. Numbers are stable: they are what the INI
// files store, so a key is never renumbered, only added.
//
// X(Name, number, default)

#define KELVO_USER_SETTING_KEYS(X)                                                                 \
    X(ShowOfflineContacts, 1, true)                                                                \
    X(ShowProfilePictures, 2, true)                                                                \
    X(PrimarySortField, 3, QString())                                                              \
    X(LastLeftPaneView, 8, QString())                                                              \
    X(LocationDontAsk, 9, false)                                                                   \
    X(LocationAccepted, 10, QVariant())                                                            \
    X(LocationManualTimeZone, 11, QString())                                                       \
    X(LocationManualInUse, 12, false)                                                              \
    X(LocationManualText, 13, QString())                                                           \
    X(LocationLastAddress, 14, QString())                                                          \
    X(MyRoomMeetingMethod, 22, true)                                                               \
    X(BlfWindowShown, 23, true)                                                                    \
    X(BlfWindowOnTop, 24, true)                                                                    \
    X(BlfPopUpOnRing, 25, true)                                                                    \
    X(BlfPlayAlert, 26, true)                                                                      \
    X(BlfBringToFront, 27, true)                                                                   \
    X(BlfConfirmClose, 30, true)                                                                   \
    X(DefaultCallAction, 31, 4)                                                                    \
    X(ConfirmRoomDeletion, 32, true)                                                               \
    X(ConfirmGroupRemoval, 33, true)                                                               \
    X(ConfirmContactDeletion, 34, true)                                                            \
    X(ConfirmHoldingActiveCall, 35, true)                                                          \
    X(ConfirmChatHistoryDeletion, 36, true)                                                        \
    X(ConfirmEndingCommunications, 37, true)                                                       \
    X(ShowToolTips, 39, true)                                                                      \
    X(EnableSpellChecker, 40, false)                                                               \
    X(EnableAutoCapitalization, 41, false)                                                         \
    X(SessionPlexaPaneOpen, 60, false)                                                             \
    X(OutlookCalendarAnswer, 61, QVariant())                                                       \
    X(OutlookContactsAnswer, 62, QVariant())                                                       \
    X(PasswordWarningClosedAt, 63, QVariant())                                                     \
    X(ShareControlPanelSize, 73, QVariant())                                                       \
    X(IncomingCallRingFile, 64, QString())                                                         \
    X(IncomingCallRingEnabled, 65, true)                                                           \
    X(BlfRingFile, 66, QString())                                                                  \
    X(ContactOnlineSound, 67, true)                                                                \
    X(IncomingMessageSoundEnabled, 69, true)                                                       \
    X(RecentNumbers, 77, QString())                                                                \
    X(ShowContactListActions, 372, true)                                                           \
    X(SipForceIPv4, 410, false)                                                                    \
    X(SipForceIPv6, 411, false)                                                                    \
    X(XmppForceIPv4, 412, false)                                                                   \
    X(XmppForceIPv6, 413, false)

// These numbers overlap the user set, so a number means something only together with its set: 24
// is SignInAutomatically here, default false, but BlfWindowOnTop there, default true. Both are
// booleans, so a mix-up would not show in the type of the value. QVariant() as default means there
// is no fallback value. For MainWindowX, toInt() on it gives 0, which is also a real coordinate,
// so a caller has to test isValid() to tell an unset position from the left edge.
// CommunicationRightPaneWidth does have a fallback, the integer 248.
#define KELVO_APPLICATION_SETTING_KEYS(X)                                                          \
    X(CommunicationRightPaneWidth, 11, 248)                                                        \
    X(CommsWindowX, 13, QVariant())                                                                \
    X(CommsWindowY, 14, QVariant())                                                                \
    X(CommsWindowWidth, 15, QVariant())                                                            \
    X(CommsWindowHeight, 16, QVariant())                                                           \
    X(SignInAutomatically, 24, false)                                                              \
    X(RememberPassword, 25, false)                                                                 \
    X(MainWindowX, 31, QVariant())                                                                 \
    X(MainWindowY, 32, QVariant())                                                                 \
    X(MainWindowWidth, 33, QVariant())                                                             \
    X(MainWindowHeight, 34, QVariant())                                                            \
    X(MainWindowLeftWidth, 35, QVariant())                                                         \
    X(OutputVolume, 37, QVariant())                                                                \
    X(ShowQmlLoggerOnStartup, 42, true)                                                            \
    X(BasicLogging, 46, true)                                                                      \
    X(AdvancedLogging, 47, false)                                                                  \
    X(InterfaceLanguage, 52, QString())                                                            \
    X(QmlMenus, 53, true)                                                                          \
    X(ShowMediaDebugMessages, 67, false)                                                           \
    X(PlexaShown, 69, QVariant())                                                                  \
    X(PlexaAnalytics, 70, true)                                                                    \
    X(DefaultCallingApplicationAnswer, 73, QVariant())                                             \
    X(AlwaysOnTop, 81, false)                                                                      \
    X(AccessCode, 120, QString())

// Mode: 0 no proxy, 1 the system's proxy, 2 the proxy given by the keys 0 to 3.
#define KELVO_PROXY_SETTING_KEYS(X)                                                                \
    X(ProxyServer, 0, QString())                                                                   \
    X(ProxyPort, 1, 0)                                                                             \
    X(SecureProxyServer, 2, QString())                                                             \
    X(SecureProxyPort, 3, 0)                                                                       \
    X(ProxyMode, 4, 0)

// With a single entry the list fits on the define line; a second one on a line of its own needs a
// backslash at the end of this line, or the macro ends here and the new entry becomes stray code.
// Number 0 is also ProxyServer and AdminInstallation, so the set has to travel with the key.
// Passing SettingKey::AgreementAccepted selects the ConferenceRoomKey constructor, whereas a plain
// 0, or the enumerator cast to int, selects the int one and leaves the choice of set to the
// settings object that reads it.
#define KELVO_CONFERENCE_ROOM_SETTING_KEYS(X) X(AgreementAccepted, 0, false)

// Number 1 is not listed, and gaps like this are allowed: for type 4, InstallType, and number 1,
// isKnown gives false, name gives "Key1" and defaultValue gives an invalid QVariant.
// DefaultImAppBackup differs from that case, since a QVariant made from QString() is valid though
// its text is empty. For keys listed with QVariant() in other sets the default looks the same as
// for an unknown number, so only isKnown separates the two. A // comment between entries would
// swallow the rest of the list, because the backslashes join the lines before comments are
// removed.
#define KELVO_INSTALL_SETTING_KEYS(X)                                                              \
    X(AdminInstallation, 0, false)                                                                 \
    X(DefaultImAppBackup, 2, QString())
