/*
 * Looks colours up by identifier and passes on the style's changes. A lookup goes to the live
 * style while it exists and otherwise to a hashed copy of a constant palette. On the notification
 * side, each change signal of the style starts a zero-length timer, and the timer's timeout is
 * what QML bindings hear. Without a style the timer is never started, so the fallback colours stay
 * constant.
 */
#include "style_colors.h"
#include "style.h"

#include "Utils/Core/checked_connect.h"

#include <quor/checks.h>

#include <QtCore/QHash>

namespace QML {

namespace {

struct FallbackColor
{
    const char *id;
    const char *value;
};

// The palette of views shown without the program's style, so that no
// control draws with literal colours.
const FallbackColor kFallbackPalette[] = {
    {"AccentText", "#0a6ed1"},
    {"AdvCallMenuIcon", "#0a6ed1"},
    {"AdvCallMenuText", "#32363a"},
    {"AppNotificationText", "#32363a"},
    {"BadgeBackground", "#d0021b"},
    {"BadgeText", "#ffffff"},
    {"CallHistoryUnderline", "#0a6ed1"},
    {"CellSelectedBackground", "#e5f0fa"},
    {"ContentBackground", "#ffffff"},
    {"ContentSeparator", "#d9dcdf"},
    {"DialogHeaderBackground", "#0a6ed1"},
    {"DimmedText", "#8a8f94"},
    {"DropdownBackground", "#eef0f2"},
    {"DropdownText", "#32363a"},
    {"ErrorText", "#d0021b"},
    {"FocusRing", "#0a6ed1"},
    {"HighlightBackground", "#0a6ed1"},
    {"HighlightText", "#ffffff"},
    {"HoverBackground", "#000000"},
    {"Icon", "#6a6d70"},
    {"IconSeparator", "#d9dcdf"},
    {"LoginCheckBox", "#ffffff"},
    {"LoginText", "#32363a"},
    {"NotificationBackground", "#ffffff"},
    {"NotificationOutline", "#d9dcdf"},
    {"NotificationText", "#32363a"},
    {"OutlineInputField", "#8a8f94"},
    {"PrimaryBackground", "#0a6ed1"},
    {"PrimaryButton", "#0a6ed1"},
    {"PrimaryButtonReverse", "#ffffff"},
    {"PrimaryContentText", "#32363a"},
    {"PrimaryText", "#32363a"},
    {"RadioButtonOff", "#8a8f94"},
    {"RadioButtonOn", "#0a6ed1"},
    {"ScrollBar", "#8a8f94"},
    {"SecondaryContentText", "#6a6d70"},
    {"SelectedCallHistoryBackground", "#e5f0fa"},
    {"SelectedIconBar", "#0a6ed1"},
    {"SelectedTab", "#0a6ed1"},
    {"Separators", "#d9dcdf"},
    {"SettingsHeaderBackground", "#eef0f2"},
    {"SettingsHeaderText", "#32363a"},
    {"SwitchIndicatorOff", "#ffffff"},
    {"SwitchIndicatorOn", "#ffffff"},
    {"SwitchLineOff", "#8a8f94"},
    {"SwitchLineOn", "#0a6ed1"},
    {"UnselectedTabBackground", "#f0f0f0"},
    {"VolumeBarEmpty", "#d9dcdf"},
    {"conferenceRoomHighlightText", "#9fc4ea"},
    {"conferenceRoomScrollBar", "#ffffff"},
    {"conferenceRoomTextSelection", "#0a6ed1"},
    {"conferenceRoomWhiteBackground", "#ffffff"},
    {"conferenceRoomWhiteText", "#ffffff"},
};

QColor fallbackColor(const QString &id)
{
    // Built once, on the first lookup without a style, and kept for the rest of the program. Keys
    // are case-sensitive, so "ScrollBar" and "conferenceRoomScrollBar" are found only as spelled.
    static const QHash<QString, QColor> palette = [] {
        QHash<QString, QColor> colors;
        for (const FallbackColor &entry : kFallbackPalette)
            colors.insert(QString::fromLatin1(entry.id), QColor(QString::fromLatin1(entry.value)));
        return colors;
    }();
    const auto it = palette.constFind(id);
    if (it != palette.constEnd())
        return *it;
    LOG_WARNING << "No colour for identifier: " << id;
    // An identifier outside the palette, such as ChatBackground, draws nothing. A default-made
    // QColor would be invalid instead and could show as black.
    return QColor(Qt::transparent);
}

} // namespace

StyleColors::StyleColors(Style *style, QObject *parent)
    : QObject(parent)
    , m_Style(style)
{
    m_ChangeTimer.setSingleShot(true);
    m_ChangeTimer.setInterval(0);
    CONNECT(&m_ChangeTimer, &QTimer::timeout, this, &StyleColors::changed);
    // The signal restarts the timer instead of emitting changed() directly: five colorsChanged in
    // one event-loop turn give a single changed(). QOverload picks the start() without arguments.
    if (m_Style)
        CONNECT(m_Style.data(), &Style::colorsChanged, &m_ChangeTimer,
                QOverload<>::of(&QTimer::start));
}

QColor StyleColors::color(const QString &id) const
{
    return m_Style ? m_Style->getColor(id) : fallbackColor(id);
}

} // namespace QML
