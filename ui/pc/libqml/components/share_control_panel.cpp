/*
 * Runs the floating panel of a share: it loads the panel's QML, places, moves and resizes the
 * window, and hands the QML the session and its title. The session, helper and session manager are
 * held weakly, so each may go before the panel does. The size is written to the user's settings on
 * destruction and read back through getPreviousSize().
 */
#include "share_control_panel.h"

#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

namespace QML {

using Kelvo::Setting::SettingKey;

const QString ShareControlPanel::s_QmlUrl
    = QStringLiteral("qrc:/windows/CommunicationsWindow/WebCollab/ShareControlPanel.qml");

ShareControlPanel::ShareControlPanel(QObject *session, Utils::CommunicationSessionUiHelper *helper,
                                     Kelvo::Sessions::SessionManagerBase *sessionManager,
                                     QWindow *parent)
    : Window(false, false, true, parent)
    , m_Session(session)
    , m_Helper(helper)
    , m_SessionManager(sessionManager)
{
    // The session's QPointer is already null when destroyed is emitted, so QML that reads the
    // session again on sessionDeleted gets null.
    if (session)
        CONNECT(session, &QObject::destroyed, this, &ShareControlPanel::sessionDeleted);
    setFlags(flags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setTitle(tr("Share Controls"));
    setResizeMode(QQuickView::SizeViewToRootObject);
    loadQML(s_QmlUrl, true);
}

// Only while the session manager lives: it names the user whose settings hold the size.
ShareControlPanel::~ShareControlPanel()
{
    if (!m_SessionManager)
        return;
    Kelvo::Setting::Settings(SettingKey::UserType, m_SessionManager->getUsername())
        .setValue(SettingKey::ShareControlPanelSize, size());
}

QObject *ShareControlPanel::getSession() const
{
    return m_Session;
}

QString ShareControlPanel::getSessionTitle() const
{
    return m_Helper ? m_Helper->getFormCommunicationTitle(m_Session) : QString();
}

// QRect::right() is left + width - 1. For a 1920 pixel wide area at 0,0 and a panel 300 wide, x is
// 1919 - 320 = 1599 and y is 20.
QPoint ShareControlPanel::cornerPosition(const QRect &area, int width)
{
    return QPoint(area.right() - (width + s_CornerMargin), area.top() + s_CornerMargin);
}

// Uses the width of the moment; a later resize keeps the top-left corner and so shifts the right
// edge.
void ShareControlPanel::positionOnScreen(const QRect &area)
{
    setPosition(cornerPosition(area, width()));
}

// Without a session manager the result is an invalid QSize, which a caller can tell from a real
// size.
QSize ShareControlPanel::getPreviousSize() const
{
    if (!m_SessionManager)
        return QSize();
    return Kelvo::Setting::Settings(SettingKey::UserType, m_SessionManager->getUsername())
        .value(SettingKey::ShareControlPanelSize)
        .toSize();
}

void ShareControlPanel::moveBy(int dx, int dy)
{
    setPosition(position() + QPoint(dx, dy));
}

void ShareControlPanel::resizeBy(int dx, int dy)
{
    resize(size() + QSize(dx, dy));
}

void ShareControlPanel::ensurePanelFitsScreen(const QSize &newSize)
{
    Utils::ensureWindowFitsScreen(this, newSize.width(), newSize.height());
}

// The detour by one pixel makes the size really change, and the panel ends at the size it had.
void ShareControlPanel::osxWindowShadowTweak()
{
    const QSize current = size();
    resize(current + QSize(1, 1));
    resize(current);
}

} // namespace QML
