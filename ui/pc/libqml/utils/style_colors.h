/*
 * Turns a list of name pairs into a QObject whose colours QML can bind to. PELLAM_STYLE_COLORS
 * applies the macro it is given to every pair, and the class applies one that writes a Q_PROPERTY
 * and its getter. X(accentText, AccentText), for example, becomes the property accentText, whose
 * getter calls color() with the string "AccentText". No colour is cached: each read goes through
 * color(), so a getter returns the value of that moment. All properties share one notify signal,
 * which the timer member emits after the style reports a change.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>

namespace QML {

// A forward declaration is enough, because the class holds the style only behind a pointer and the
// generated getters go through color(), whose body is in style_colors.cpp. Code that follows the
// pointer has to include style.h itself. In the list below the second name of a pair is turned
// into the lookup string as it stands, so it must match the table's identifier letter for letter.
// That is why the conferenceRoom pairs repeat the lower-case name, while the others differ in
// their first letter.
class Style;

// Every identifier of the style's colour table, as (QML property name, identifier).
// clang-format off
#define PELLAM_STYLE_COLORS(X) \
    X(accentMissedCalls, AccentMissedCalls) \
    X(accentText, AccentText) \
    X(accentUnread, AccentUnread) \
    X(advCallAudioIndicatorOff, AdvCallAudioIndicatorOff) \
    X(advCallAudioIndicatorOn, AdvCallAudioIndicatorOn) \
    X(advCallMenuIcon, AdvCallMenuIcon) \
    X(advCallMenuText, AdvCallMenuText) \
    X(appNotification, AppNotification) \
    X(appNotificationBackground, AppNotificationBackground) \
    X(appNotificationText, AppNotificationText) \
    X(badgeBackground, BadgeBackground) \
    X(badgeText, BadgeText) \
    X(callBackground, CallBackground) \
    X(callBackgroundText, CallBackgroundText) \
    X(callButton, CallButton) \
    X(callButtonReverse, CallButtonReverse) \
    X(callControlsBackground, CallControlsBackground) \
    X(callHistoryIcon, CallHistoryIcon) \
    X(callHistoryUnderline, CallHistoryUnderline) \
    X(callIndicator, CallIndicator) \
    X(cellSelectedBackground, CellSelectedBackground) \
    X(chatBackground, ChatBackground) \
    X(chatPrimaryText, ChatPrimaryText) \
    X(chatSecondaryText, ChatSecondaryText) \
    X(chatSeparator, ChatSeparator) \
    X(conferenceRoomBackground, conferenceRoomBackground) \
    X(conferenceRoomBlackBackground, conferenceRoomBlackBackground) \
    X(conferenceRoomBlackText, conferenceRoomBlackText) \
    X(conferenceRoomButtonActive, conferenceRoomButtonActive) \
    X(conferenceRoomButtonNormal, conferenceRoomButtonNormal) \
    X(conferenceRoomButtonPressed, conferenceRoomButtonPressed) \
    X(conferenceRoomButtonStroke, conferenceRoomButtonStroke) \
    X(conferenceRoomDialpadButtonNormal, conferenceRoomDialpadButtonNormal) \
    X(conferenceRoomErrorText, conferenceRoomErrorText) \
    X(conferenceRoomExitButtonNormal, conferenceRoomExitButtonNormal) \
    X(conferenceRoomExitButtonPressed, conferenceRoomExitButtonPressed) \
    X(conferenceRoomHighlightText, conferenceRoomHighlightText) \
    X(conferenceRoomLeftPane, conferenceRoomLeftPane) \
    X(conferenceRoomRecentsLabel, conferenceRoomRecentsLabel) \
    X(conferenceRoomScrollBar, conferenceRoomScrollBar) \
    X(conferenceRoomSetupDarkBackground, conferenceRoomSetupDarkBackground) \
    X(conferenceRoomSetupFocusedLink, conferenceRoomSetupFocusedLink) \
    X(conferenceRoomTextSelection, conferenceRoomTextSelection) \
    X(conferenceRoomTransparentBg, conferenceRoomTransparentBg) \
    X(conferenceRoomUploadLogsButtonNormal, conferenceRoomUploadLogsButtonNormal) \
    X(conferenceRoomWhiteBackground, conferenceRoomWhiteBackground) \
    X(conferenceRoomWhiteText, conferenceRoomWhiteText) \
    X(contentBackground, ContentBackground) \
    X(contentSeparator, ContentSeparator) \
    X(dialogHeaderBackground, DialogHeaderBackground) \
    X(dimmedText, DimmedText) \
    X(disabledBackground, DisabledBackground) \
    X(dropdownBackground, DropdownBackground) \
    X(dropdownText, DropdownText) \
    X(emoticonsBackground, EmoticonsBackground) \
    X(errorText, ErrorText) \
    X(focusRing, FocusRing) \
    X(headers, Headers) \
    X(highlightBackground, HighlightBackground) \
    X(highlightText, HighlightText) \
    X(hoverBackground, HoverBackground) \
    X(icon, Icon) \
    X(iconSeparator, IconSeparator) \
    X(incomingChatBalloon, IncomingChatBalloon) \
    X(incomingChatText, IncomingChatText) \
    X(loginBackground, LoginBackground) \
    X(loginBottomText, LoginBottomText) \
    X(loginBottomTextSelected, LoginBottomTextSelected) \
    X(loginCheckBox, LoginCheckBox) \
    X(loginText, LoginText) \
    X(meetingBackground, MeetingBackground) \
    X(meetingText, MeetingText) \
    X(navIcon, NavIcon) \
    X(notificationBackground, NotificationBackground) \
    X(notificationOutline, NotificationOutline) \
    X(notificationText, NotificationText) \
    X(outgoingChatBalloon, OutgoingChatBalloon) \
    X(outgoingChatText, OutgoingChatText) \
    X(outlineInputField, OutlineInputField) \
    X(primaryBackground, PrimaryBackground) \
    X(primaryButton, PrimaryButton) \
    X(primaryButtonReverse, PrimaryButtonReverse) \
    X(primaryContentText, PrimaryContentText) \
    X(primarySeparator, PrimarySeparator) \
    X(primaryText, PrimaryText) \
    X(radioButtonOff, RadioButtonOff) \
    X(radioButtonOn, RadioButtonOn) \
    X(scrollBar, ScrollBar) \
    X(secondaryBackground, SecondaryBackground) \
    X(secondaryContentText, SecondaryContentText) \
    X(secondaryText, SecondaryText) \
    X(selectedCallHistoryBackground, SelectedCallHistoryBackground) \
    X(selectedChatHistoryFilter, SelectedChatHistoryFilter) \
    X(selectedIcon, SelectedIcon) \
    X(selectedIconBar, SelectedIconBar) \
    X(selectedNavIcon, SelectedNavIcon) \
    X(selectedNavIconBackground, SelectedNavIconBackground) \
    X(selectedTab, SelectedTab) \
    X(selectedThumbnailBackground, SelectedThumbnailBackground) \
    X(selectedThumbnailIcon, SelectedThumbnailIcon) \
    X(selectedThumbnailOutline, SelectedThumbnailOutline) \
    X(selectedThumbnailText, SelectedThumbnailText) \
    X(separators, Separators) \
    X(settingsHeaderBackground, SettingsHeaderBackground) \
    X(settingsHeaderText, SettingsHeaderText) \
    X(shareButtonBackgroundColor, ShareButtonBackgroundColor) \
    X(sharingBarBackground, SharingBarBackground) \
    X(sharingBarText, SharingBarText) \
    X(statusTextBackground, StatusTextBackground) \
    X(switchIndicatorOff, SwitchIndicatorOff) \
    X(switchIndicatorOn, SwitchIndicatorOn) \
    X(switchLineOff, SwitchLineOff) \
    X(switchLineOn, SwitchLineOn) \
    X(symbolicGray, SymbolicGray) \
    X(symbolicGreen, SymbolicGreen) \
    X(symbolicOrange, SymbolicOrange) \
    X(symbolicRed, SymbolicRed) \
    X(tertiaryBackground, TertiaryBackground) \
    X(tertiaryContentText, TertiaryContentText) \
    X(thumbnailHoverOverlay, ThumbnailHoverOverlay) \
    X(thumbnailsBackground, ThumbnailsBackground) \
    X(toasterBackground, ToasterBackground) \
    X(toasterText, ToasterText) \
    X(tooltipBackground, TooltipBackground) \
    X(tooltipText, TooltipText) \
    X(unselectedTabBackground, UnselectedTabBackground) \
    X(unselectedTabSeparators, UnselectedTabSeparators) \
    X(unselectedTabText, UnselectedTabText) \
    X(volumeBarEmpty, VolumeBarEmpty)
// clang-format on

// The colour table as typed properties, one per identifier: QML reads
// Style.colors.primaryBackground instead of asking for "PrimaryBackground" by
// string. Without a style (previews, tests of single views) the colours come
// from a fixed fallback palette. Every branding change notifies all
// properties once, one event-loop turn later, like the windows learn it.
class StyleColors : public QObject
{
    Q_OBJECT

#define PELLAM_STYLE_COLOR_PROPERTY(name, id)                                                      \
    Q_PROPERTY(QColor name READ name NOTIFY changed)                                               \
public:                                                                                            \
    QColor name() const                                                                            \
    {                                                                                              \
        return color(QStringLiteral(#id));                                                         \
    }

    PELLAM_STYLE_COLORS(PELLAM_STYLE_COLOR_PROPERTY)
#undef PELLAM_STYLE_COLOR_PROPERTY

public:
    // style: the program's style; null draws with the fallback palette.
    StyleColors(Style *style, QObject *parent);

    // The colour of an identifier known only at run time (a model's field,
    // the style editor); an unknown identifier is logged.
    Q_INVOKABLE QColor color(const QString &id) const;

signals:
    // The one notify signal of all the colour properties: a single emission makes every binding on
    // any of them read its getter again, whichever colour changed. StyleSingleton also forwards it
    // as imagesChanged, so colours and icon paths are refreshed together. A binding that calls
    // color() with an identifier is a plain method call and does not depend on this signal by
    // itself; it has to read a notifying property as well to be evaluated again.
    void changed();

private:
    // The style is watched, not owned. The pointer turns null by itself when the style is
    // destroyed, and from then on color() answers from the fallback palette instead of reading a
    // dead object. Views torn down after the style can therefore still evaluate their bindings.
    // Test it before each use, as color() does, and do not keep a raw copy of it.
    QPointer<Style> m_Style;
    // Gathers the style's change signals. The constructor makes it single-shot with interval 0, so
    // it fires once control is back in the event loop, and starting it again while it waits does
    // not add a second timeout. Bindings thus run after the code that changed the colours has
    // finished, not between two of its steps. Being a member, it goes with the object, which also
    // ends its connection to the style.
    QTimer m_ChangeTimer;
};

} // namespace QML
