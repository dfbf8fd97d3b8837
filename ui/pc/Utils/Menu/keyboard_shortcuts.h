/*
 * Numbers the shortcuts so that other code can name one without knowing its keys. A caller passes
 * the number to getShortcut for the sequence, or to enumToString for readable log text. Both are
 * static and the constructor is deleted, so the class is never instantiated and holds no state.
 */
#pragma once

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

namespace Utils {

// The symbolic id of every keyboard shortcut and its one key sequence. No
// setting changes the bindings: the table in the source is the whole of them.
class KeyboardShortcuts
{
    // Gives the class a static meta-object without making it a QObject; Q_ENUM below needs it.
    Q_GADGET

public:
    // The values are positions in the binding table, so they must run from 0 without gaps.
    // Inserting an id in the middle shifts all later ones, and its table entry must go in at the
    // same place.
    enum Shortcut {
        // Stands for "no shortcut": its entry is an empty sequence, and LayoutItem uses it as the
        // default.
        sNone = 0,
        sUndo = 1,
        sRedo = 2,
        sCopy = 3,
        sCut = 4,
        sPaste = 5,
        sSelectAll = 6,
        sEmoji = 7,
        sFind = 8,
        sFindAgain = 9,
        sMinimize = 10,
        sCloseWindow = 11,
        sSelectNextTab = 12,
        sSelectPreviousTab = 13,
        sNextWindow = 14,
        sPreviousWindow = 15,
        sZoomIn = 16,
        sZoomOut = 17,
        sAlwaysOnTop = 18,
        sSignOut = 19,
        sPreferences = 20,
        sHelp = 21,
        sQuit = 22,
        sNewChat = 23,
        sNewContact = 24,
        sSetAsFavorite = 25,
        sDeleteContact = 26,
        sNewGroup = 27,
        sMoveFirst = 28,
        sMoveLast = 29,
        sPullCall = 30,
        sParkCall = 31,
        sRetrieveParkedCall = 32,
        sSaveProfile = 33,
        sDoNotDisturb = 34,
        sChat = 35,
        sCall = 36,
        sJaskCall = 37,
        sVideoCall = 38,
        sJoinRoom = 39,
        sInviteToMyRoom = 40,
        sEmail = 41,
        sViewProfile = 42,
        // This id and the next two are valid but bound to 0, so getShortcut returns an empty
        // sequence for them without logging.
        sCallVoiceMail = 43,
        sJaskCallVoiceMail = 44,
        sVideoCallVoiceMail = 45,
        sMute = 46,
        sVolumeUp = 47,
        sVolumeDown = 48,
        sHoldCall = 49,
        sInCallDialpad = 50,
        sTransferToExecutive = 51,
        sOpenShareSelector = 52,
        sStopShare = 53,
        sAnswerIncomingCallWithAudio = 54,
        sAnswerIncomingCallWithVideo = 55,
        sDeclineIncomingCall = 56,
        sSendFile = 57,
        sPresenceAutomatic = 58,
        sPresenceAvailable = 59,
        sPresenceAway = 60,
        sPresenceBusy = 61,
        // Has the same keys as sSignOut, Ctrl+Shift+O, so a sequence does not identify a single
        // id.
        sPresenceOffline = 62,
        sContacts = 63,
        sDialpad = 64,
        sEnterpriseDirectory = 65,
        sMyRoom = 66,
        sWebLinks1 = 67,
        sWebLinks2 = 68,
        sWebLinks3 = 69,
        sWebLinks4 = 70,
        // Shares Ctrl+Shift+U with sStopShare.
        sPlexa = 71,
        sHistoryChats = 72,
        sHistoryCalls = 73,
        sHistoryVoicemails = 74,
        sShowMainWindow = 75,
        sShowSessionDebugWindow = 76,
        sShowQmlLoggerWindow = 77,
        sShowStyleView = 78,
        sStyleViewToggleFontSelector = 79,
        sShowCallDebugInfoWindow = 80,
        sShowCallDebugInfoWindow2 = 81,
        sShowLMSessionDebugWindow = 82,
        sCallDebugRenderSwitch = 83,
        // Must stay the highest value: the table size check and the upper bound in getShortcut
        // both use it by name.
        sEditAccessCode = 84
    };
    // Registers the key names that enumToString looks up; QMetaEnum::fromType does not compile for
    // an enum without it.
    Q_ENUM(Shortcut)

    KeyboardShortcuts() = delete;

    // The sequence of a Shortcut id; an empty one, and an error line, for any
    // other value.
    static QKeySequence getShortcut(int shortcut);
    // "Utils::KeyboardShortcuts::Shortcut(<key name or number>)", for logs.
    static QString enumToString(int value);
};

} // namespace Utils
