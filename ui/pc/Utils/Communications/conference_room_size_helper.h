/*
 * Works out a table of sizes once, in the constructor, and afterwards only looks values up by
 * index. Because nothing is calculated again, a later change of resolution or a move to another
 * screen leaves the sizes as they were. Without a screen the constructor starts from Qt's invalid
 * size of -1 by -1, and the cast to int turns each product into 0.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVector>

class QScreen;

namespace Utils {

// The pixel sizes of the conference-room interface as fixed fractions of the
// screen the room window starts on, so the layout scales with the room
// display and ignores the system's DPI settings.
class ConferenceRoomSizeHelper : public QObject
{
    Q_OBJECT

public:
    // Each value is the index of a row in the fraction table and of an entry in m_Sizes, so a new
    // name needs its row at the same position there. HorizontalSideMargin, for example, reads row
    // 6: 0.025 of a width of 1920 gives 48, while on a 3840 by 2160 screen 0.01 of the width gives
    // 38.
    enum SizeName {
        MainViewContentAreaWidth = 0,
        MainViewContentVerticalMargin = 1,
        TinyMargin = 2,
        SmallMargin = 3,
        MediumMargin = 4,
        LargeMargin = 5,
        HorizontalSideMargin = 6,
        VerticalSideMargin = 7,
        AudioCallDetailsTopMargin = 8,
        SessionControlsSideMargin = 9,
        MainViewNormalTextFontSize = 10,
        MainViewLargeTextFontSize = 11,
        EventHeadingFontSize = 12,
        EventDetailsFontSize = 13,
        SearchViewLargeTextFontSize = 14,
        SearchViewNormalTextFontSize = 15,
        CommsViewNormalTextFontSize = 16,
        CommsViewLargeTextFontSize = 17,
        CommsViewCallDetailsTextFontSize = 18,
        CommsViewLeftPaneFontSize = 19,
        TextButtonFontSize = 20,
        SetupVersionTextFontSize = 21,
        ButtonWidth = 22,
        ButtonHeight = 23,
        TextButtonHeight = 24,
        WideButtonWidth = 25,
        ButtonSpacing = 26,
        DialpadInputFieldHeight = 27,
        DialpadButtonWidth = 28,
        DialpadVideoIconHeight = 29,
        MainViewDialpadWidth = 30,
        LeftPaneWidth = 31,
        DividerLineHeight = 32,
        ConferenceInfoIconSize = 33,
        ConferenceInfoDetailsSpacing = 34,
        DeleteButtonHeight = 35,
        FocusIndicatorWidth = 36,
        FooterTextSpacing = 37,
        ParticipantDelegateHeight = 38,
        ParticipantDelegateIconHeight = 39,
        ButtonExtraHotAreaWidth = 40,
        LeftPaneDialpadButtonExtraHotAreaWidth = 41,
        SessionButtonsBackgroundRadius = 42,
        MuteIconSize = 43,
        EventBoxSpacing = 44,
        EventBoxTopMargin = 45,
        ScrollBarWidth = 46,
        LogoSize = 47,
        MainViewBoxSpacing = 48,
        CallAnswerButtonExtraWidth = 49,
        UploadLogsDialogWidth = 50,
        SetupWindowWidth = 51,
        SetupWindowHeight = 52,
        SetupSigninContentHorizontalMargin = 53,
        SetupNavigationPaneWidth = 54,
        SetupSwitchWidth = 55,
        SetupSwitchHeight = 56,
        SetupSmallTextFontSize = 57
    };
    Q_ENUM(SizeName)

    ConferenceRoomSizeHelper(QScreen *screen, QObject *parent);

    // 0 for a value that is no SizeName.
    Q_INVOKABLE int getSize(int name) const;

private:
    // One entry for each row of the fraction table, in the same order, with the fraction of a
    // pixel cut off.
    QVector<int> m_Sizes;
};

} // namespace Utils
