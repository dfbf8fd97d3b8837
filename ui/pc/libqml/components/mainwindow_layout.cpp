/*
 * Works out the main window's size, place and limits, and carries them from one session to the
 * next through the settings. Two remembered widths, left area and communication area, drive the
 * rest: the window is as wide as the left area alone until tabs appear, then widens by the other.
 * The limits are computed afresh on each call from the tab model, the configuration and the
 * window's current screen. At start restoreAreas comes first, since it fills both widths and
 * yields the rectangle that restoreGeometry later fits into the window's limits.
 */
#include "mainwindow_layout.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/branded_image_provider.h"
#include "Utils/Core/system_metrics.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"

#include <kelvo/configuration/config.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtGui/QImage>
#include <QtGui/QScreen>

namespace QML {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;

constexpr int kMinimumContentHeight = 515;
// Both the height assumed without a configuration and the floor under a configured one.
constexpr int kMinimumBannerHeight = 50;
constexpr int kDefaultLeftAreaWidth = 288;
constexpr int kDefaultCommunicationAreaWidth = 603;
constexpr double kUsableScreenShare = 0.8;

} // namespace

// The window is also the QObject parent, so this object is deleted with it and the stored
// reference needs no null check.
MainWindowLayout::MainWindowLayout(const MainWindowServices &services, Window &window)
    : QObject(&window)
    , m_Services(services)
    , m_Window(window)
{ }

int MainWindowLayout::leftAreaWidth() const
{
    return m_LeftAreaWidth;
}

void MainWindowLayout::setLeftAreaWidth(int width)
{
    // An unchanged width emits nothing, so a handler that writes the same value back cannot start
    // a loop of signals.
    if (width == m_LeftAreaWidth)
        return;
    m_LeftAreaWidth = width;
    emit leftAreaWidthChanged(width);
}

int MainWindowLayout::communicationAreaWidth() const
{
    return m_CommunicationAreaWidth;
}

void MainWindowLayout::setCommunicationAreaWidth(int width)
{
    if (width == m_CommunicationAreaWidth)
        return;
    m_CommunicationAreaWidth = width;
    emit communicationAreaWidthChanged(width);
}

bool MainWindowLayout::hasCommunicationTabs() const
{
    return m_HasCommunicationTabs;
}

void MainWindowLayout::setHasCommunicationTabs(bool hasTabs)
{
    if (hasTabs == m_HasCommunicationTabs)
        return;
    m_HasCommunicationTabs = hasTabs;
    emit hasCommunicationTabsChanged(hasTabs);
}

// At most to the screen's width; the window returns to where it was when
// the screen is still the same.
void MainWindowLayout::tabsShownChanged(bool hasTabs)
{
    if (m_Window.isFullscreen())
        return;
    QWindow &window = m_Window;
    const QScreen *screen = window.screen();
    if (hasTabs) {
        m_PositionBeforeTabs = window.position();
        m_ScreenBeforeTabs = screen;
        // The limit has to rise before the resize, or the old maximum of 486 would cut the wider
        // size short. It is computed from the tab model's row count, not from hasTabs, so the
        // model must already hold the new tab.
        window.setMaximumSize(maximumSize());
        setHasCommunicationTabs(true);
        // The areas' widths plus one more pixel: with the defaults 288 + 603 + 1 = 892, which a
        // screen only 800 wide cuts to 800.
        const int width = m_LeftAreaWidth + m_CommunicationAreaWidth + 1;
        const QSize grown(screen ? qMin(width, screen->availableGeometry().width()) : width,
                          window.height());
        window.resize(grown);
        m_Window.ensureWindowFitsScreen(grown);
        return;
    }
    setHasCommunicationTabs(false);
    // Going back runs in the opposite order: the window shrinks to its left area first, and the
    // lower limit follows.
    window.resize(m_LeftAreaWidth, window.height());
    window.setMaximumSize(maximumSize());
    // The remembered screen is a QPointer that turns null when the screen is removed; testing
    // screen first keeps two nulls from counting as the same screen.
    if (screen && screen == m_ScreenBeforeTabs)
        window.setPosition(m_PositionBeforeTabs);
}

// Without communication tabs the window is never wider than its left side;
// with tabs it may take the screen's width.
QSize MainWindowLayout::maximumSize() const
{
    // Without a window manager there is no tab model, which counts as having no tabs.
    const QAbstractItemModel *tabs = m_Services.commsWindowManager
        ? m_Services.commsWindowManager->getTabbedCommunicationsModel()
        : nullptr;
    const bool hasTabs = tabs && tabs->rowCount() > 0;
    const QScreen *screen = m_Window.screen();
    // In full screen, or before a screen is known, the height is unlimited, yet the width without
    // tabs still stops at 486.
    if (m_Window.isFullscreen() || !screen)
        return QSize(hasTabs ? s_MaxSize : s_MaxWidthExcludingTabs, s_MaxSize);
    const QRect available = screen->availableGeometry();
    // The height limit excludes the frame, so the title bar's share is taken off: 1040 available
    // with a top margin of 31 leaves 1009.
    return QSize(hasTabs ? available.width() : s_MaxWidthExcludingTabs,
                 available.height() - (m_Window.frameMargins().top()));
}

int MainWindowLayout::minimumHeight() const
{
    // With the smallest banner this is 50 + 515 = 565, or 585 with the executive selector, before
    // the menu bar line is added.
    int height = bannerHeight() + kMinimumContentHeight;
    if (m_Services.isConfigOn(ConfigItem::Executives))
        height += s_ExecutiveSelectorHeight;
    return height + Utils::SystemMetrics::menuBarLineHeight();
}

int MainWindowLayout::bannerHeight() const
{
    const Kelvo::Configuration::Config *config = m_Services.config();
    if (!config)
        return kMinimumBannerHeight;
    int configured = kMinimumBannerHeight;
    // The Plexa banner wins when both banners are enabled; the heights are not added together.
    if (config->value(ConfigItem::PlexaBannerEnabled).toBool())
        configured = config->value(ConfigItem::PlexaBannerHeight).toInt();
    else if (config->value(ConfigItem::BannerEnabled).toBool())
        configured = config->value(ConfigItem::BannerHeight).toInt();
    // A height that is missing or not a number converts to 0 and ends up as 50 here; 30 also gives
    // 50, while 80 stays 80.
    return qMax(configured, kMinimumBannerHeight);
}

QSize MainWindowLayout::screenSize() const
{
    const QScreen *screen = m_Window.screen();
    return screen ? screen->availableSize() : QSize(s_MaxSize, s_MaxSize);
}

QSize MainWindowLayout::usableScreenSize() const
{
    const QScreen *screen = m_Window.screen();
    if (!screen)
        return QSize(s_MaxSize, s_MaxSize);
    // For example, 1920 x 1040 available gives 1536 x 832.
    const QSize available = screen->availableSize();
    return QSize(qRound(available.width() * kUsableScreenShare),
                 qRound(available.height() * kUsableScreenShare));
}

// The window starts without communication tabs: its width is the left area's.
QRect MainWindowLayout::restoreAreas()
{
    const Kelvo::Setting::Settings settings = MainWindowServices::applicationSettings();
    const int x = settings.value(SettingKey::MainWindowX, 0).toInt();
    const int y = settings.value(SettingKey::MainWindowY, 0).toInt();
    const int width = settings.value(SettingKey::MainWindowWidth, kDefaultLeftAreaWidth).toInt();
    const int height = settings.value(SettingKey::MainWindowHeight, minimumHeight()).toInt();
    setLeftAreaWidth(width);
    // The key MainWindowLeftWidth holds the communication area's width, while MainWindowWidth
    // holds the left area's; storeGeometry writes them the same way, so both places must change
    // together.
    setCommunicationAreaWidth(
        settings.value(SettingKey::MainWindowLeftWidth, kDefaultCommunicationAreaWidth).toInt());
    return QRect(x, y, width, height);
}

void MainWindowLayout::restoreGeometry(const QRect &stored)
{
    // The minimum is applied last and wins if the limits conflict. Both limits must be set on the
    // window before this call: a stored width of 900 under a maximum of 486 becomes 486.
    const QSize size
        = stored.size().boundedTo(m_Window.maximumSize()).expandedTo(m_Window.minimumSize());
    LOG_INFO << "x: " << stored.x() << ", y: " << stored.y() << ", w: " << size.width()
             << ", h: " << size.height();
    Utils::restoreWindowGeometry(&m_Window, QRect(stored.topLeft(), size));
}

// A maximised window is restored first, so the stored size is the normal one.
void MainWindowLayout::storeGeometry()
{
    if (m_Window.isMaximized())
        m_Window.showNormal();
    Kelvo::Setting::Settings settings = MainWindowServices::applicationSettings();
    settings.setValue(SettingKey::MainWindowX, m_Window.x());
    settings.setValue(SettingKey::MainWindowY, m_Window.y());
    // The area's own width is stored because the window's width would include the communication
    // area while tabs are shown.
    settings.setValue(SettingKey::MainWindowWidth, m_LeftAreaWidth);
    settings.setValue(SettingKey::MainWindowLeftWidth, m_CommunicationAreaWidth);
    settings.setValue(SettingKey::MainWindowHeight, m_Window.height());
}

// Branded images are measured in their original, unbranded file.
int MainWindowLayout::imageWidth(const QString &imagePath)
{
    const Providers::BrandedImageProvider *brandedImageProvider
        = Providers::BrandedImageProvider::instance();
    const Style *style = Style::instance();
    // Answers 0 while the provider or the style does not exist; an image that cannot be loaded
    // also measures 0.
    CHECK_RETURN_VAL(brandedImageProvider && style, 0);
    QString path = imagePath;
    // The provider's prefix is stripped first because the style is asked about the bare path.
    if (path.startsWith(brandedImageProvider->pathPrefix()))
        path.remove(0, brandedImageProvider->pathPrefix().size());
    if (style->isBrandedImage(path))
        path = QStringLiteral(":/png_input_images/") + style->getOriginalImagePath(path);
    return QImage(path).width();
}

} // namespace QML
