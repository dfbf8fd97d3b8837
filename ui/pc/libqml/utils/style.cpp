/*
 * Holds the named colours, the font family and the login logo that the QML draws with, and lets a
 * brand replace them. The constructor fills m_Colors from kDefaultColors, runs the rules of
 * kDerivedColors and, in desktop UCaaS mode, lays a cached brand over the result; while
 * m_Initializing is set, setColor and applyColor also record the defaults. Later changes edit the
 * entries, let updateDerivedColors recolour dependent ones where the level calls for it, and reach
 * QML through colorsChanged. A second map, read from a JSON resource, ties image names to colour
 * ids. One Style exists at a time and must be constructed before instance() is used.
 */
#include "style.h"
#include "font_registry.h"

#include "Utils/Windows/shared_qml_engine_helper.h"
#include "qml_helper.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/on_the_fly_branding_cache_helper.h>
#include <quor/checks.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

namespace QML {

namespace {

const QString kDefaultFontFamily = QStringLiteral("Roboto");
// Reserved key of the CSV files: its record holds a font family, not a colour, so importCsv has to
// pick it out before it treats the rest as colours.
const QString kFontFamilyKey = QStringLiteral("defaultFontFamily");
const QString kSegoeFont = QStringLiteral("Segoe UI Emoji");
const QString kDefaultLogo = QStringLiteral("qrc:/windows/LoginWindow/login_window_bg.png");
const QString kColorGroupingsFile = QStringLiteral(":/png_color_groupings.json");

// Ids that start with the same colour and belong to the same level.
struct DefaultColors
{
    // Operations that take a level touch the entries at or below it, so a Basic run leaves
    // Standard and Advanced entries alone except through the derived rules.
    Style::Level level;
    const char *value;
    const char *ids; // separated by blanks
};

// The brand's seven base colours, 26 more for a fuller brand, and the rest.
const DefaultColors kDefaultColors[] = {
    {Style::Basic, "#0a203f", "PrimaryBackground OutgoingChatBalloon"},
    {Style::Basic, "#b4b4b4", "SecondaryBackground"},
    {Style::Basic, "#bab9af", "IncomingChatBalloon"},
    {Style::Basic, "#f0f0f0", "CellSelectedBackground"},
    {Style::Basic, "#f0f2f1", "TertiaryBackground"},
    {Style::Basic, "#ffffff", "ChatBackground"},
    {Style::Standard, "#003da6", "Icon IncomingChatText"},
    {Style::Standard, "#0a203f",
     "AccentText PrimaryButton PrimarySeparator ChatPrimaryText SettingsHeaderBackground "
     "CallHistoryUnderline SelectedTab SelectedThumbnailOutline SelectedIcon CallHistoryIcon "
     "NavIcon"},
    {Style::Standard, "#323232", "ChatSecondaryText"},
    {Style::Standard, "#b4b4b4", "ChatSeparator"},
    {Style::Standard, "#f0f0f0", "SelectedCallHistoryBackground SelectedNavIconBackground"},
    {Style::Standard, "#f47b20", "HighlightBackground"},
    {Style::Standard, "#ff3347", "SelectedIconBar"},
    {Style::Standard, "#ffffff",
     "SecondaryText HighlightText OutgoingChatText LoginBackground PrimaryButtonReverse "
     "SettingsHeaderText PrimaryText"},
    {Style::Advanced, "#000000",
     "conferenceRoomTransparentBg Headers HoverBackground ThumbnailHoverOverlay "
     "conferenceRoomBlackBackground conferenceRoomBlackText"},
    {Style::Advanced, "#003da6", "PrimaryContentText"},
    {Style::Advanced, "#0a203f",
     "UnselectedTabSeparators SelectedChatHistoryFilter DialogHeaderBackground "
     "AdvCallAudioIndicatorOn SwitchIndicatorOn SwitchIndicatorOff ContentSeparator CallButton "
     "IconSeparator LoginBottomTextSelected AdvCallAudioIndicatorOff AdvCallMenuIcon "
     "SelectedNavIcon SharingBarBackground AdvCallMenuText RadioButtonOn"},
    {Style::Advanced, "#0c2c3e", "MeetingBackground"},
    {Style::Advanced, "#111314", "conferenceRoomSetupDarkBackground"},
    {Style::Advanced, "#262626", "conferenceRoomButtonNormal"},
    {Style::Advanced, "#282828", "conferenceRoomLeftPane"},
    {Style::Advanced, "#28d47b", "SymbolicGreen CallIndicator"},
    {Style::Advanced, "#323232", "EmoticonsBackground DropdownText AppNotificationText"},
    {Style::Advanced, "#363636",
     "conferenceRoomUploadLogsButtonNormal conferenceRoomDialpadButtonNormal"},
    {Style::Advanced, "#3a3a3a", "conferenceRoomBackground"},
    {Style::Advanced, "#4e4e4e", "conferenceRoomScrollBar"},
    {Style::Advanced, "#54c8e7", "SwitchLineOn"},
    {Style::Advanced, "#5f5f5f", "conferenceRoomRecentsLabel"},
    {Style::Advanced, "#646464",
     "NotificationText ToasterText SecondaryContentText LoginText TooltipBackground"},
    {Style::Advanced, "#6a6a6a", "conferenceRoomTextSelection"},
    {Style::Advanced, "#8f084c", "conferenceRoomButtonPressed"},
    {Style::Advanced, "#969696", "ScrollBar TertiaryContentText LoginBottomText UnselectedTabText"},
    {Style::Advanced, "#96e3ff", "FocusRing"},
    {Style::Advanced, "#b4b4b4",
     "DimmedText RadioButtonOff SwitchLineOff SymbolicGray NotificationOutline"},
    {Style::Advanced, "#d3213d", "conferenceRoomExitButtonPressed"},
    {Style::Advanced, "#d41e7a", "conferenceRoomHighlightText conferenceRoomButtonActive"},
    {Style::Advanced, "#dcdcdc", "VolumeBarEmpty Separators"},
    {Style::Advanced, "#e04e9a", "conferenceRoomSetupFocusedLink"},
    {Style::Advanced, "#f0f0f0",
     "OutlineInputField DropdownBackground CallControlsBackground UnselectedTabBackground"},
    {Style::Advanced, "#f0f2f1", "CallBackground ThumbnailsBackground"},
    {Style::Advanced, "#f83453", "conferenceRoomExitButtonNormal"},
    {Style::Advanced, "#f8f8f8", "AppNotificationBackground DisabledBackground"},
    {Style::Advanced, "#ff002a", "conferenceRoomErrorText"},
    {Style::Advanced, "#ff3347", "ErrorText AccentMissedCalls SymbolicRed"},
    {Style::Advanced, "#ff6162", "BadgeBackground AccentUnread"},
    {Style::Advanced, "#ffb340", "SymbolicOrange"},
    {Style::Advanced, "#ffda00", "AppNotification"},
    {Style::Advanced, "#ffffff",
     "ToasterBackground SelectedThumbnailBackground TooltipText LoginCheckBox "
     "conferenceRoomWhiteText SelectedThumbnailIcon BadgeText StatusTextBackground MeetingText "
     "NotificationBackground ContentBackground SelectedThumbnailText CallBackgroundText "
     "conferenceRoomButtonStroke SharingBarText ShareButtonBackgroundColor CallButtonReverse "
     "conferenceRoomWhiteBackground"},
};

// One rule: the target takes the red, green and blue of the source and the alpha given here. The
// alpha of the source is not passed on.
struct DerivedColor
{
    // Must be an id of kDefaultColors, since applyColor checks that the entry exists before it
    // changes it.
    const char *target;
    const char *source; // empty: the target keeps its colour, only the alpha is set
    // From 0 to 1; applyColor scales it to 0..255 and cuts off the fraction, so 0.3 becomes 76 and
    // 0.5 becomes 127.
    double alpha;
};

// In this order: a later rule may read what an earlier one produced.
const DerivedColor kDerivedColors[] = {
    {"SelectedNavIconBackground", "CellSelectedBackground", 0.6},
    {"ChatPrimaryText", "PrimaryBackground", 0.6},
    {"ChatSeparator", "", 0.2},
    {"PrimaryButton", "PrimaryBackground", 1.0},
    {"PrimarySeparator", "PrimaryBackground", 1.0},
    {"SelectedIcon", "PrimaryBackground", 1.0},
    {"SelectedIconBar", "SymbolicRed", 1.0},
    {"SelectedTab", "PrimaryBackground", 1.0},
    {"CallIndicator", "SymbolicGreen", 1.0},
    {"SettingsHeaderBackground", "PrimaryBackground", 1.0},
    {"SelectedThumbnailOutline", "PrimaryBackground", 1.0},
    {"SelectedCallHistoryBackground", "CellSelectedBackground", 1.0},
    {"CallHistoryIcon", "PrimaryBackground", 1.0},
    {"CallHistoryUnderline", "PrimaryBackground", 1.0},
    {"HighlightBackground", "PrimaryBackground", 1.0},
    {"AccentText", "PrimaryBackground", 1.0},
    {"ErrorText", "SymbolicRed", 1.0},
    {"UnselectedTabSeparators", "SelectedTab", 0.3},
    {"ContentSeparator", "SelectedTab", 0.3},
    {"SelectedChatHistoryFilter", "ChatPrimaryText", 1.0},
    {"SelectedThumbnailBackground", "", 0.1},
    {"SelectedThumbnailIcon", "", 0.5},
    {"ThumbnailHoverOverlay", "", 0.5},
    {"ThumbnailsBackground", "TertiaryBackground", 1.0},
    {"CallBackground", "TertiaryBackground", 1.0},
    {"LoginBottomTextSelected", "PrimaryBackground", 1.0},
    {"CallButton", "PrimaryBackground", 1.0},
    {"SwitchIndicatorOn", "PrimaryBackground", 1.0},
    {"SwitchLineOn", "", 0.3},
    {"SwitchLineOff", "", 0.3},
    {"CallControlsBackground", "", 0.9},
    {"RadioButtonOn", "PrimaryBackground", 1.0},
    {"OutlineInputField", "CellSelectedBackground", 1.0},
    {"StatusTextBackground", "", 0.2},
    {"SelectedNavIcon", "NavIcon", 1.0},
    {"SharingBarBackground", "PrimaryBackground", 1.0},
    {"DialogHeaderBackground", "PrimaryBackground", 1.0},
    {"AdvCallMenuIcon", "PrimaryBackground", 1.0},
    {"AdvCallMenuText", "PrimaryBackground", 1.0},
    {"AdvCallAudioIndicatorOff", "SwitchIndicatorOff", 1.0},
    {"AdvCallAudioIndicatorOn", "SelectedNavIcon", 1.0},
};

// setOnTheFlyBrandingColors writes this file and applyDefaultColors reads it, both in desktop
// UCaaS mode, so the two must agree on the path.
QString brandingCachePath()
{
    return Kelvo::Utils::OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath();
}

} // namespace

// A QPointer goes back to null when the object is destroyed, so current() does not return a
// dangling pointer afterwards and a new Style passes the check in the constructor.
QPointer<Style> Style::m_self;

// The order matters: the colours are filled in while m_Initializing is still set, because that is
// when their values are recorded as the defaults which setDefaults returns to and applyColor
// compares with.
Style::Style(bool readImageColors, QObject *parent)
    : QObject(parent)
    , m_FontFamily(kDefaultFontFamily)
{
    CHECK(!m_self);
    m_Random.seed(static_cast<unsigned>(QTime::currentTime().msec()));
    m_self = this;
    // m_FontFamily already holds this value, so without force the call would return early and the
    // application font would not be set.
    setFontFamily(kDefaultFontFamily, true);
    applyDefaultColors();
    // The parameter hides the method of the same name, hence the explicit this. When it is false,
    // m_ImageColors stays empty and isBrandedImage is false for any path.
    if (readImageColors)
        this->readImageColors();
    // From here on setColor refuses values it cannot accept, getColor logs unknown ids, and
    // derived colours take over the colour of their source.
    m_Initializing = false;
    FontRegistry::startRegistering();
}

// The registration started by the constructor may still be under way, so destruction waits for its
// end.
Style::~Style()
{
    FontRegistry::waitUntilRegistered();
}

// For callers that need a Style to exist; the check reports a missing one. Use current() where
// null is an expected answer.
Style *Style::instance()
{
    CHECK_RETURN_VAL(m_self, nullptr);
    return m_self;
}

Style *Style::current()
{
    return m_self;
}

QString Style::getFontFamily() const
{
    // The family is asked for to lay out text with it.
    FontRegistry::waitUntilRegistered();
    return m_FontFamily;
}

// Without force an unchanged family is ignored. With it the application font is set and the signal
// sent even for the same name, as the constructor and importCsv ask for.
void Style::setFontFamily(const QString &value, bool force)
{
    if (value == m_FontFamily && !force)
        return;
    m_FontFamily = value;
    // Widget windows and menus draw with the family of the QML.
    QFont font = QGuiApplication::font();
    // Starting from the current application font keeps its size and weight; only the family is
    // replaced.
    font.setFamily(m_FontFamily);
    QGuiApplication::setFont(font);
    emit fontFamilyChanged();
}

// A logo the server branded with, cached by an earlier run, wins.
QString Style::getLogoSource() const
{
    if (Kelvo::Setting::Settings::isDesktopUCaaSMode()) {
        const QString cached = Kelvo::Utils::OnTheFlyBrandingCacheHelper::loginBgCacheFilePath();
        if (QFileInfo::exists(cached))
            return QUrl::fromLocalFile(cached).toString();
    }
    return kDefaultLogo;
}

QString Style::getSegoeFont() const
{
    return kSegoeFont;
}

// The state of an image is read from its name: "_active.png" first, so that
// "_active_hover.png" is told apart from a plain "_hover.png".
QColor Style::getImageColor(const QString &imagePath) const
{
    // clang-format off
    CHECK_RETURN_VAL(isBrandedImage( imagePath ), QColor(Qt::black));
    // clang-format on
    const ImageColorGroup group = m_ImageColors.value(getImageBase(imagePath));
    if (imagePath.endsWith(QLatin1String("_active.png")))
        return getColor(group.colorActive);
    // This test has to come before the one for "_hover.png", because a name such as
    // "call_active_hover.png" ends with both. The group holds colour ids, not colours, so the
    // result follows later changes of m_Colors.
    if (imagePath.endsWith(QLatin1String("_active_hover.png")))
        return getColor(group.colorActiveHover);
    if (imagePath.endsWith(QLatin1String("_hover.png")))
        return getColor(group.colorHover);
    return getColor(group.colorNormal);
}

// Any state of an image leads to the path listed in the JSON for its base name; an image that is
// not listed fails the check and gives an empty string.
QString Style::getOriginalImagePath(const QString &imagePath) const
{
    const QString imageBase = getImageBase(imagePath);
    // clang-format off
    CHECK_RETURN_VAL(isBrandedImage( imageBase ), QString());
    // clang-format on
    return m_ImageColors.value(imageBase).originalPath;
}

bool Style::isBrandedImage(const QString &imagePath) const
{
    return m_ImageColors.contains(getImageBase(imagePath));
}

// The key of m_ImageColors: "icons/call_active_hover.png" and "icons/call.png" both become
// "icons/call". Each suffix is removed wherever it occurs, not just at the end, so lookups and
// inserts must both go through this method to match.
QString Style::getImageBase(const QString &imagePath)
{
    QString base = imagePath;
    for (const char *suffix : {".png", "_hover", "_active", "_normal"})
        base.remove(QLatin1String(suffix));
    return base;
}

// The names have the form "#rrggbb"; the alpha of an entry is not part of them.
QMap<QString, QString> Style::getColors() const
{
    QMap<QString, QString> colors;
    for (auto it = m_Colors.cbegin(); it != m_Colors.cend(); ++it)
        colors.insert(it.key(), it.value().color.name());
    return colors;
}

void Style::resetOnTheFlyBranding()
{
    // The cache has to be cleared before the defaults are applied, because applyDefaultColors
    // would otherwise import the cached colours again.
    Kelvo::Utils::OnTheFlyBrandingCacheHelper::clearCachedContents();
    applyDefaultColors();
    // getLogoSource looks for the cached file on each call, so the signal is all that bindings
    // need to pick up the changed logo.
    emit logoSourceChanged();
}

// The comparison with the current name is case-sensitive on purpose: a
// differently written equal colour is stored again and notified.
void Style::setColor(const QString &id, const QString &value, int level, bool notify)
{
    const QColor current = getColor(id);
    if (current.isValid() && current.name() == value)
        return;
    // After construction an unusable value is dropped and the entry keeps its old colour. An id
    // that is not in the table yet is not added in that case.
    if (!m_Initializing && !isAcceptedValue(value)) {
        LOG_DEBUG << "invalid color: " << value;
        return;
    }
    const auto existing = m_Colors.constFind(id);
    ColorEntry entry;
    entry.color = QColor(value);
    entry.level = level;
    // Only construction defines defaults; a later change carries the recorded one over, so
    // setDefaults can still return to it.
    if (m_Initializing)
        entry.defaultValue = value;
    if (existing != m_Colors.constEnd()) {
        if (!m_Initializing)
            entry.defaultValue = existing->defaultValue;
        // A new value replaces red, green and blue only. ChatPrimaryText has alpha 153 from its
        // rule (0.6 * 255), so setting it to "#112233" gives that colour, still with alpha 153.
        entry.color.setAlpha(existing->color.alpha());
    }
    m_Colors.insert(id, entry);
    if (notify)
        notifyColorsChanged();
}

// A derived colour follows its source only while nobody set it explicitly,
// that is while its colour still equals the value it was built with.
void Style::applyColor(const QString &to, const QString &from, double alpha)
{
    // The source may be an id or a colour value; the rules in kDerivedColors name ids or leave it
    // empty.
    const bool sourceIsColor = QColor::isValidColor(from);
    // clang-format off
    CHECK(m_Colors.contains( to ) && ( from.isEmpty() || QColor( from ).isValid() || m_Colors.value( from ).color.isValid() ));
    // clang-format on
    ColorEntry &entry = m_Colors[to];
    // For example, PrimaryButton built as "#0a203f" and then set to "#ff0000" no longer matches
    // its default, so a new PrimaryBackground leaves both its colour and its alpha alone.
    if (!m_Initializing && entry.color.name() != entry.defaultValue)
        return;
    QColor color = entry.color;
    // During construction a valid target keeps its own colour and gets only the alpha:
    // HighlightBackground stays "#f47b20" although its source is "#0a203f". Later the source's
    // colour is copied; going through name() drops its alpha, so SelectedChatHistoryFilter is
    // opaque although ChatPrimaryText is not.
    if ((!m_Initializing || !color.isValid()) && !from.isEmpty())
        color = sourceIsColor ? QColor(from) : QColor(m_Colors.value(from).color.name());
    color.setAlpha(static_cast<int>(alpha * 255));
    entry.color = color;
    if (m_Initializing)
        entry.defaultValue = color.name();
}

// An id the table does not know is added at the Basic level, provided its value is accepted.
void Style::changeColor(const QString &colorId, const QString &color)
{
    setColor(colorId, color, m_Colors.contains(colorId) ? m_Colors.value(colorId).level : Basic,
             true);
    // setColor has already signalled by now, but the dependent colours change only here, so a
    // second signal is needed for bindings to read them.
    updateDerivedColors(true);
}

void Style::invertAll(int level)
{
    for (ColorEntry &entry : m_Colors) {
        // The mask flips red, green and blue and leaves the alpha byte alone: "#0a203f" becomes
        // "#f5dfc0" at the same opacity.
        if (entry.level <= level)
            entry.color.setRgba(entry.color.rgba() ^ 0x00FFFFFFu);
    }
    // Entries above the level were not inverted themselves; those that still have their default
    // colour now take it from their inverted source. At Advanced every entry was inverted
    // directly, so the rules are not run.
    if (level < Advanced)
        updateDerivedColors(false);
    notifyColorsChanged();
}

// Transparent entries stay as they are; no colour is drawn twice in a run.
void Style::randomizeAll(int level)
{
    QSet<QRgb> drawn;
    // The loop works on a copy of the keys because setColor writes to m_Colors on the way.
    const QStringList ids = m_Colors.keys();
    for (const QString &id : ids) {
        const ColorEntry entry = m_Colors.value(id);
        if (entry.level > level || entry.color.alpha() == 0)
            continue;
        QRgb rgb;
        do {
            // The mask leaves 24 bits of colour. The alpha of the entry survives because setColor
            // carries it over.
            rgb = static_cast<QRgb>(m_Random()) & 0xFFFFFFu;
        } while (drawn.contains(rgb));
        drawn.insert(rgb);
        // Notification is held back here and sent once after the loop, so the component cache is
        // not cleared for each colour.
        setColor(id, QColor(rgb).name(), entry.level, false);
    }
    if (level < Advanced)
        updateDerivedColors(false);
    notifyColorsChanged();
}

void Style::setDefaults(int level, bool signalChange)
{
    // setColor changes m_Colors during the loop, so the loop walks a copy and reads level and
    // default from there.
    const QMap<QString, ColorEntry> snapshot = m_Colors;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        if (it->level <= level)
            setColor(it.key(), it->defaultValue, it->level, false);
    }
    // With Advanced the rules are not run here: every entry is back at its own default, which is
    // also the state in which the rules can take effect again.
    if (level < Advanced)
        updateDerivedColors(signalChange);
    setFontFamily(kDefaultFontFamily, false);
    if (signalChange)
        notifyColorsChanged();
}

// A file that cannot be opened changes nothing and sends no signal. Records above the level are
// skipped, while the font family is taken at any level.
void Style::importCsv(const QUrl &filename, int level)
{
    QFile file(filename.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QMap<QString, QString> records = parseCsv(QString::fromUtf8(file.readAll()));
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (it.key() == kFontFamilyKey) {
            setFontFamily(it.value(), true);
            continue;
        }
        // The level comes from the table, not from the file; an id the table lacks counts as
        // Advanced and is therefore read only by an Advanced import.
        const int recordLevel = entryLevel(it.key());
        if (recordLevel <= level)
            setColor(it.key(), it.value(), recordLevel, false);
    }
    // A Basic import skips a PrimaryButton record, for instance, so that colour has to be derived
    // from the PrimaryBackground just read.
    if (level < Advanced)
        updateDerivedColors(false);
    notifyColorsChanged();
}

// Colours are written as "#rrggbb" without alpha, a form that importCsv accepts again. Records
// come out sorted by key, as QMap keeps them.
void Style::exportCsv(const QUrl &filename, bool exportFont, int level)
{
    QMap<QString, QString> records;
    const QStringList ids = colorNames(level);
    for (const QString &id : ids)
        records.insert(id, getColor(id).name());
    if (exportFont)
        records.insert(kFontFamilyKey, m_FontFamily);
    writeCsv(filename.toLocalFile(), records);
}

QColor Style::getColor(const QString &id) const
{
    // Blanks separate the ids in kDefaultColors, so no id of the table can contain one.
    CHECK(!id.contains(' '));
    const auto it = m_Colors.constFind(id);
    const bool known = it != m_Colors.constEnd() && it->color.isValid();
    // During construction setColor asks for each id before its first insert, so an unknown id is
    // normal then and not logged.
    if (!m_Initializing && !known)
        LOG_WARNING << "Unsupported color id: " << id;
    // An unknown id gives an invalid QColor, which setColor relies on to tell that there is no
    // current colour to compare with.
    return it != m_Colors.constEnd() ? it->color : QColor();
}

QStringList Style::colorNames(int level) const
{
    QStringList names;
    for (auto it = m_Colors.cbegin(); it != m_Colors.cend(); ++it) {
        if (it->level <= level)
            names.append(it.key());
    }
    return names;
}

void Style::colorsCsvFilePathChanged(const QUrl &filename)
{
    importCsv(filename, Advanced);
}

// The colours are cached first, so the next start opens in the brand.
void Style::setOnTheFlyBrandingColors(const QMap<QString, QString> &colors)
{
    if (Kelvo::Setting::Settings::isDesktopUCaaSMode()) {
        const QString cachePath = brandingCachePath();
        // On the first run the folder may not exist yet, and QFile does not create folders.
        QDir().mkpath(QFileInfo(cachePath).absolutePath());
        writeCsv(cachePath, colors);
    }
    // Going back to the defaults first removes colours of an earlier brand that the new one does
    // not name. It also makes the derived targets match their defaults again, without which
    // applyColor would skip them.
    setDefaults(Advanced, false);
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        setColor(it.key(), it.value(), entryLevel(it.key()), false);
    // Runs after the brand's own colours are in. If the brand gives only PrimaryBackground,
    // PrimaryButton follows it; if it also gives PrimaryButton a colour other than its default,
    // that colour stays.
    updateDerivedColors(false);
    notifyColorsChanged();
}

// Called by the constructor and by resetOnTheFlyBranding. Each step builds on the one before:
// table colours, derived rules, then the cached brand on top.
void Style::applyDefaultColors()
{
    for (const DefaultColors &group : kDefaultColors) {
        const QStringList ids
            = QString::fromLatin1(group.ids).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &id : ids)
            setColor(id, QString::fromLatin1(group.value), group.level, false);
    }
    // All groups must be in m_Colors by now, because applyColor checks that both target and source
    // are there.
    updateDerivedColors(false);
    // Without a cached file importCsv returns early and the table's colours stay. During
    // construction the imported values are recorded as defaults too, so setDefaults then returns
    // to the brand and not to the table.
    if (Kelvo::Setting::Settings::isDesktopUCaaSMode())
        importCsv(QUrl::fromLocalFile(brandingCachePath()), Advanced);
    notifyColorsChanged();
}

void Style::updateDerivedColors(bool signalChange)
{
    for (const DerivedColor &rule : kDerivedColors)
        applyColor(QString::fromLatin1(rule.target), QString::fromLatin1(rule.source), rule.alpha);
    // This signal is sent even without a shared engine and without clearing the component cache,
    // unlike the one in notifyColorsChanged.
    if (!m_Initializing && signalChange)
        emit colorsChanged();
}

// Clearing the component cache makes windows opened later compile with the
// new colours too.
void Style::notifyColorsChanged()
{
    // Without a shared engine there is no cache to clear, and colorsChanged is not sent either.
    QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    if (!engine)
        return;
    // Clearing comes before the signal, so components that handlers of colorsChanged compile are
    // built anew and not taken from the old cache.
    QmlHelper::clearComponentCache(engine);
    emit colorsChanged();
}

// Each group of the JSON object lists its images and one colour id for each of the four states. A
// missing file or a parse error leaves m_ImageColors empty.
void Style::readImageColors()
{
    QFile colorGroupingsFile(kColorGroupingsFile);
    CHECK_RETURN(colorGroupingsFile.exists());
    colorGroupingsFile.open(QIODevice::ReadOnly);
    QJsonParseError parseError;
    const QJsonDocument document
        = QJsonDocument::fromJson(colorGroupingsFile.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        LOG_WARNING << "Parsing " << kColorGroupingsFile
                    << " failed with error: " << parseError.errorString();
    CHECK_RETURN(parseError.error == QJsonParseError::NoError);
    const QJsonObject groups = document.object();
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        const QJsonObject colors = group.value().toObject();
        ImageColorGroup record;
        record.colorNormal = colors.value(QLatin1String("color_normal")).toString();
        record.colorActive = colors.value(QLatin1String("color_active")).toString();
        record.colorHover = colors.value(QLatin1String("color_hover")).toString();
        record.colorActiveHover = colors.value(QLatin1String("color_active_hover")).toString();
        const QJsonArray images = colors.value(QLatin1String("input_images")).toArray();
        for (const QJsonValue &image : images) {
            // The images of a group share its four colours, so one record is reused and only the
            // path changes. If two paths have the same base name, the one inserted last stays.
            record.originalPath = image.toString();
            m_ImageColors.insert(getImageBase(record.originalPath), record);
        }
    }
}

// Identifiers outside the table count as the deepest level.
int Style::entryLevel(const QString &id) const
{
    const auto it = m_Colors.constFind(id);
    return it != m_Colors.constEnd() ? it->level : Advanced;
}

// #rgb and #rrggbb pass, #aarrggbb does not: the alpha is the table's.
bool Style::isAcceptedValue(const QString &value) const
{
    if (!QColor::isValidColor(value))
        return false;
    // Colour names such as "red" have no "#" and pass at any length; "#112233" has 7 characters
    // and passes, "#80112233" has 9 and is refused.
    return !value.startsWith(QLatin1Char('#')) || value.size() <= 7;
}

// Reads one "id,value" record per line. Splitting at either line-end character leaves empty pieces
// between "\r" and "\n", which are skipped.
QMap<QString, QString> Style::parseCsv(const QString &text)
{
    QMap<QString, QString> records;
    const QStringList lines
        = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(','));
        // A line without exactly two fields is ignored, and the last of several records with the
        // same key wins. Blanks are not trimmed, so they become part of the key or value.
        if (parts.size() == 2)
            records.insert(parts.at(0), parts.at(1));
    }
    return records;
}

// The counterpart of parseCsv. Nothing is quoted, so keys and values must not contain a comma or a
// line end, or the record is not read back. An existing file is replaced.
bool Style::writeCsv(const QString &path, const QMap<QString, QString> &records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        file.write((it.key() + QLatin1Char(',') + it.value() + QLatin1String("\r\n")).toUtf8());
    return true;
}

} // namespace QML
