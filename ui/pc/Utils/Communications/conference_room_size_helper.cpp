#include "conference_room_size_helper.h"

#include <QtGui/QScreen>

namespace Utils {

namespace {

struct Fraction
{
    double normal;
    double on4k;
    bool ofWidth;
};

// By SizeName value; only the side margins differ on a 4K screen.
const Fraction KFractions[] = {
    {0.3385, 0.3385, true}, // MainViewContentAreaWidth
    {0.15, 0.15, false}, // MainViewContentVerticalMargin
    {0.005, 0.005, false}, // TinyMargin
    {0.01, 0.01, false}, // SmallMargin
    {0.02, 0.02, false}, // MediumMargin
    {0.035, 0.035, false}, // LargeMargin
    {0.025, 0.01, true}, // HorizontalSideMargin
    {0.025, 0.01, false}, // VerticalSideMargin
    {0.25, 0.25, false}, // AudioCallDetailsTopMargin
    {0.025, 0.025, false}, // SessionControlsSideMargin
    {0.028, 0.028, false}, // MainViewNormalTextFontSize
    {0.033, 0.033, false}, // MainViewLargeTextFontSize
    {0.033, 0.033, false}, // EventHeadingFontSize
    {0.028, 0.028, false}, // EventDetailsFontSize
    {0.033, 0.033, false}, // SearchViewLargeTextFontSize
    {0.028, 0.028, false}, // SearchViewNormalTextFontSize
    {0.028, 0.028, false}, // CommsViewNormalTextFontSize
    {0.04, 0.04, false}, // CommsViewLargeTextFontSize
    {0.033, 0.033, false}, // CommsViewCallDetailsTextFontSize
    {0.024, 0.024, false}, // CommsViewLeftPaneFontSize
    {0.023, 0.023, false}, // TextButtonFontSize
    {0.02, 0.02, false}, // SetupVersionTextFontSize
    {0.08, 0.08, false}, // ButtonWidth
    {0.08, 0.08, false}, // ButtonHeight
    {0.07, 0.07, false}, // TextButtonHeight
    {0.18, 0.18, false}, // WideButtonWidth
    {0.0, 0.0, false}, // ButtonSpacing: no fraction
    {0.05, 0.05, false}, // DialpadInputFieldHeight
    {0.12, 0.12, false}, // DialpadButtonWidth
    {0.032, 0.032, false}, // DialpadVideoIconHeight
    {0.3, 0.3, false}, // MainViewDialpadWidth
    {0.2, 0.2, true}, // LeftPaneWidth
    {0.004, 0.004, false}, // DividerLineHeight
    {0.023, 0.023, false}, // ConferenceInfoIconSize
    {0.015, 0.015, false}, // ConferenceInfoDetailsSpacing
    {0.032, 0.032, false}, // DeleteButtonHeight
    {0.0035, 0.0035, false}, // FocusIndicatorWidth
    {0.005, 0.005, false}, // FooterTextSpacing
    {0.05, 0.05, false}, // ParticipantDelegateHeight
    {0.025, 0.025, false}, // ParticipantDelegateIconHeight
    {0.005, 0.005, false}, // ButtonExtraHotAreaWidth
    {0.006, 0.006, false}, // LeftPaneDialpadButtonExtraHotAreaWidth
    {0.015, 0.015, false}, // SessionButtonsBackgroundRadius
    {0.13, 0.13, false}, // MuteIconSize
    {0.02, 0.02, false}, // EventBoxSpacing
    {0.015, 0.015, false}, // EventBoxTopMargin
    {0.01, 0.01, false}, // ScrollBarWidth
    {0.04, 0.04, false}, // LogoSize
    {0.01, 0.01, false}, // MainViewBoxSpacing
    {0.2, 0.2, false}, // CallAnswerButtonExtraWidth
    {0.25, 0.25, true}, // UploadLogsDialogWidth
    {0.64, 0.64, true}, // SetupWindowWidth
    {0.64, 0.64, false}, // SetupWindowHeight
    {0.15, 0.15, false}, // SetupSigninContentHorizontalMargin
    {0.32, 0.32, false}, // SetupNavigationPaneWidth
    {0.05, 0.05, false}, // SetupSwitchWidth
    {0.02, 0.02, false}, // SetupSwitchHeight
    {0.023, 0.023, false}, // SetupSmallTextFontSize
};

bool is4kScreen(const QSize &size)
{
    return size.width() >= 3840 && size.height() >= 2160;
}

} // namespace

ConferenceRoomSizeHelper::ConferenceRoomSizeHelper(QScreen *screen, QObject *parent)
    : QObject(parent)
{
    const QSize screenSize = screen ? screen->size() : QSize();
    const bool is4k = is4kScreen(screenSize);
    for (const Fraction &fraction : KFractions) {
        const double factor = is4k ? fraction.on4k : fraction.normal;
        const int dimension = fraction.ofWidth ? screenSize.width() : screenSize.height();
        m_Sizes.append(static_cast<int>(factor * dimension));
    }
}

int ConferenceRoomSizeHelper::getSize(int name) const
{
    return m_Sizes.value(name, 0);
}

} // namespace Utils
