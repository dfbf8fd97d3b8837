#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QScreen;

namespace QML {

class Window;

// The size and place of the main window: its left area and, while there are
// communication tabs, its communication area beside it; its limits on the
// screen; and the geometry it keeps between sessions.
class MainWindowLayout : public QObject
{
    Q_OBJECT
    // The communication tabs are shown: set once the window may widen for them.
    Q_PROPERTY(
        bool hasCommunicationTabs READ hasCommunicationTabs NOTIFY hasCommunicationTabsChanged)

public:
    // The largest window side Qt knows (2 to the power 24, minus 1).
    static constexpr int s_MaxSize = 16777215;
    static constexpr int s_MaxWidthExcludingTabs = 486;
    static constexpr int s_ExecutiveSelectorHeight = 20;

    MainWindowLayout(const MainWindowServices &services, Window &window);

    int leftAreaWidth() const;
    void setLeftAreaWidth(int width);
    int communicationAreaWidth() const;
    void setCommunicationAreaWidth(int width);
    bool hasCommunicationTabs() const;
    void setHasCommunicationTabs(bool hasTabs);
    // The tabs widen the window by their previous width and take it back.
    void tabsShownChanged(bool hasTabs);
    QSize maximumSize() const;
    int minimumHeight() const;
    // A configured banner is at least 50 high.
    int bannerHeight() const;
    QSize screenSize() const;
    QSize usableScreenSize() const;
    // Branded images are measured in their original, unbranded file.
    static int imageWidth(const QString &imagePath);

    // Sets the areas' widths from the settings and answers the stored geometry.
    QRect restoreAreas();
    // The stored geometry, within the window's limits.
    void restoreGeometry(const QRect &stored);
    void storeGeometry();

signals:
    void leftAreaWidthChanged(int width);
    void communicationAreaWidthChanged(int width);
    void hasCommunicationTabsChanged(bool hasTabs);

private:
    MainWindowServices m_Services;
    Window &m_Window;
    int m_LeftAreaWidth = 0;
    int m_CommunicationAreaWidth = 0;
    bool m_HasCommunicationTabs = false;
    QPoint m_PositionBeforeTabs;
    QPointer<const QScreen> m_ScreenBeforeTabs;
};

} // namespace QML
