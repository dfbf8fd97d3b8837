#pragma once

#include <QtQuick/QQuickItem>

class QTimer;

namespace Kelvo {
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace QML {

class ToolTipView;

// The tooltip item that views declare once and drive from their mouse-enter
// and mouse-exit handlers; it draws nothing itself. All items share one
// tooltip window, built when a tooltip is first shown (windows come up
// without it); the last one to show wins.
class QmlToolTip : public QQuickItem
{
    Q_OBJECT

public:
    explicit QmlToolTip(QQuickItem *parent = nullptr);

    // Shows the text next to the cursor after the delay (at once when a
    // tooltip is on screen already) for msecDisplayTime, or for a time that
    // grows with the text when that is 0. An empty text hides the tooltip.
    Q_INVOKABLE void showToolTip(const QString &text, int showAfterMsec = 500,
                                 int msecDisplayTime = 0);
    Q_INVOKABLE void hideToolTip();

    // Where the tooltip of that size goes for the cursor at cursorPos on a
    // screen whose free area is available: right of and below the cursor,
    // or left of or above it where it would not fit; always inside the area.
    static QPoint positionNextToCursor(const QPoint &cursorPos, const QRect &available,
                                       const QSize &size);
    // 10 s for up to 100 characters, 40 ms more for each further one.
    static int displayTimeFor(const QString &text);

public slots:
    void showTimerTimeout();
    void hideTimerTimeout();

private:
    int m_DisplayTime = 0;
    QTimer *m_ShowTimer;
    QTimer *m_HideTimer;
    // User setting 39; absent on windows shown before sign-in, which always
    // show their tooltips.
    Kelvo::Utils::SettingsValueBool *m_ToolTipSetting = nullptr;
};

} // namespace QML
