/*
 * Turns a shortcut id into a key sequence by using the id as an index into a constant table. Each
 * entry holds either a standard key, which Qt resolves for the platform, or a fixed combination,
 * and getShortcut picks between the two after checking the range. An id outside the table is
 * logged through enumToString and gives an empty sequence.
 */
#include "keyboard_shortcuts.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaEnum>

#include <iterator>

namespace Utils {

namespace {

// A binding is either Qt's standard key (platform-defined) or a fixed combination.
struct Binding
{
    // UnknownKey marks an entry as a fixed combination; getShortcut tests this field first.
    QKeySequence::StandardKey standardKey;
    // One Qt key code OR-ed with its modifier bits; read only when standardKey is UnknownKey, and
    // 0 gives an empty sequence.
    int combination;
};

constexpr Binding standard(QKeySequence::StandardKey key)
{
    return {key, 0};
}

constexpr Binding keys(int combination)
{
    return {QKeySequence::UnknownKey, combination};
}

// The modifier masks are plain ints, so OR-ing in a key yields the single number QKeySequence
// takes: kCtrlShift | Qt::Key_Q is 0x06000000 | 0x51 = 0x06000051.
constexpr int kCtrl = Qt::CTRL;
constexpr int kCtrlShift = Qt::CTRL | Qt::SHIFT;
constexpr int kCtrlAlt = Qt::CTRL | Qt::ALT;
constexpr int kCtrlAltShift = Qt::CTRL | Qt::ALT | Qt::SHIFT;
// A key code that no Qt key name carries.
constexpr int kStyleViewKey = 0x96;

// Indexed by KeyboardShortcuts::Shortcut.
constexpr Binding kBindings[] = {
    keys(0), // sNone
    standard(QKeySequence::Undo),
    standard(QKeySequence::Redo),
    standard(QKeySequence::Copy),
    standard(QKeySequence::Cut),
    standard(QKeySequence::Paste),
    standard(QKeySequence::SelectAll),
    keys(Qt::CTRL | Qt::META | Qt::Key_Space), // sEmoji
    standard(QKeySequence::Find),
    standard(QKeySequence::FindNext),
    keys(kCtrl | Qt::Key_M), // sMinimize
    keys(kCtrl | Qt::Key_W),
    keys(kCtrl | Qt::Key_Tab),
    keys(kCtrlShift | Qt::Key_Tab),
    keys(kCtrlAlt | Qt::Key_Right),
    keys(kCtrlAlt | Qt::Key_Left),
    keys(kCtrl | Qt::Key_Plus), // sZoomIn
    keys(kCtrl | Qt::Key_Minus),
    keys(kCtrl | Qt::Key_T),
    keys(kCtrlShift | Qt::Key_O), // sSignOut
    standard(QKeySequence::Preferences),
    standard(QKeySequence::HelpContents),
    keys(kCtrlShift | Qt::Key_Q), // sQuit
    keys(kCtrl | Qt::Key_N),
    keys(kCtrlAlt | Qt::Key_N),
    keys(kCtrlShift | Qt::Key_F),
    keys(kCtrl | Qt::Key_Delete),
    keys(kCtrlShift | Qt::Key_N),
    keys(kCtrlShift | Qt::Key_Up),
    keys(kCtrlShift | Qt::Key_Down),
    keys(kCtrl | Qt::Key_P), // sPullCall
    keys(kCtrlShift | Qt::Key_P),
    keys(kCtrlAltShift | Qt::Key_P),
    standard(QKeySequence::Save),
    keys(kCtrl | Qt::Key_D),
    keys(kCtrl | Qt::Key_1), // sChat
    keys(kCtrl | Qt::Key_2),
    keys(kCtrl | Qt::Key_3),
    keys(kCtrl | Qt::Key_4),
    keys(kCtrl | Qt::Key_5),
    keys(kCtrlShift | Qt::Key_5),
    keys(kCtrl | Qt::Key_6),
    keys(kCtrl | Qt::Key_I), // sViewProfile
    keys(0), // sCallVoiceMail
    keys(0),
    keys(0),
    keys(kCtrl | Qt::Key_Space), // sMute
    keys(kCtrl | Qt::Key_Greater),
    keys(kCtrl | Qt::Key_Less),
    keys(kCtrlShift | Qt::Key_H),
    keys(kCtrlShift | Qt::Key_I),
    keys(kCtrlShift | Qt::Key_T),
    keys(kCtrl | Qt::Key_U), // sOpenShareSelector
    keys(kCtrlShift | Qt::Key_U),
    keys(kCtrl | Qt::Key_7),
    keys(kCtrl | Qt::Key_8),
    keys(kCtrl | Qt::Key_9),
    keys(kCtrlShift | Qt::Key_S), // sSendFile
    keys(kCtrlAlt | Qt::Key_Asterisk),
    keys(kCtrlShift | Qt::Key_A),
    keys(kCtrlShift | Qt::Key_Y),
    keys(kCtrlShift | Qt::Key_B),
    keys(kCtrlShift | Qt::Key_O), // sPresenceOffline
    keys(kCtrlShift | Qt::Key_C),
    keys(kCtrlShift | Qt::Key_D),
    keys(kCtrlShift | Qt::Key_E),
    keys(kCtrlShift | Qt::Key_R),
    keys(kCtrlShift | Qt::Key_W), // sWebLinks1
    keys(kCtrlShift | Qt::Key_2),
    keys(kCtrlShift | Qt::Key_3),
    keys(kCtrlShift | Qt::Key_4),
    keys(kCtrlShift | Qt::Key_U), // sPlexa
    keys(kCtrl | Qt::Key_F1),
    keys(kCtrl | Qt::Key_F2),
    keys(kCtrl | Qt::Key_F3),
    keys(kCtrlShift | Qt::Key_M), // sShowMainWindow
    keys(kCtrlAltShift | Qt::Key_N),
    keys(kCtrlAltShift | Qt::Key_F11),
    keys(kCtrlAltShift | kStyleViewKey), // sShowStyleView
    keys(kCtrlAltShift | Qt::Key_F),
    keys(kCtrlAltShift | Qt::Key_I),
    keys(kCtrlShift | Qt::Key_J),
    keys(kCtrlAltShift | Qt::Key_L),
    keys(kCtrlAltShift | Qt::Key_R),
    keys(kCtrlShift | Qt::Key_F12), // sEditAccessCode
};

// Compares the count alone: the last id is 84, so the table must have 85 entries. Swapped entries
// would still compile, so a new id needs its entry at the matching position. An id added after
// sEditAccessCode must also replace that name here and in the range check of getShortcut.
static_assert(std::size(kBindings) == KeyboardShortcuts::sEditAccessCode + 1,
              "every shortcut id needs exactly one binding");

} // namespace

QKeySequence KeyboardShortcuts::getShortcut(int shortcut)
{
    // The parameter is a plain int, so this check is what keeps the index inside the table: 0 and
    // 84 pass, -1 and 85 are refused.
    if (shortcut < sNone || shortcut > sEditAccessCode) {
        LOG_ERROR << "Trying to get shortcut for nonexistent key " << enumToString(shortcut)
                  << ", giving empty";
        return QKeySequence();
    }
    const Binding &binding = kBindings[shortcut];
    // sCopy (3) returns here with the platform's copy keys, while sQuit (22) falls through to
    // Ctrl+Shift+Q. sNone falls through too and gives an empty sequence, but without an error
    // line.
    if (binding.standardKey != QKeySequence::UnknownKey)
        return QKeySequence(binding.standardKey);
    return QKeySequence(binding.combination);
}

QString KeyboardShortcuts::enumToString(int value)
{
    // Null when no enumerator has this value, which is the case for the ids getShortcut refuses;
    // the number is then printed instead.
    const char *key = QMetaEnum::fromType<Shortcut>().valueToKey(value);
    // 22 gives "Utils::KeyboardShortcuts::Shortcut(sQuit)" and 85 gives
    // "Utils::KeyboardShortcuts::Shortcut(85)".
    return QStringLiteral("%1::%2(%3)")
        .arg(QStringLiteral("Utils::KeyboardShortcuts"), QStringLiteral("Shortcut"),
             key ? QString::fromLatin1(key) : QString::number(value));
}

} // namespace Utils
