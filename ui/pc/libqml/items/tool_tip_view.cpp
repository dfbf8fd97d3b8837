/*
 * Keeps a single tooltip window behind a static guarded pointer. instance() builds it on demand,
 * existing() only looks, and destroyInstance() deletes it, after which the pointer reads null and
 * the next instance() call builds another.
 */
#include "tool_tip_view.h"

#include <quor/checks.h>

namespace QML {

QPointer<ToolTipView> ToolTipView::m_Instance;

ToolTipView::ToolTipView()
    : Window(false, false, true, nullptr)
{
    LOG_INFO << "Tooltip view created " << static_cast<const void *>(this);
    // Holds during a first build, because instance() assigns the pointer only after the
    // constructor returns.
    CHECK(!m_Instance);
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
}

ToolTipView::~ToolTipView()
{
    LOG_INFO << "Tooltip view destroyed " << static_cast<const void *>(this);
}

ToolTipView *ToolTipView::instance()
{
    if (!m_Instance) {
        m_Instance = new ToolTipView;
        m_Instance->loadQML(QStringLiteral("qrc:/windows/ToolTip/ToolTipContent.qml"), false);
    }
    return m_Instance;
}

ToolTipView *ToolTipView::existing()
{
    return m_Instance;
}

void ToolTipView::destroyInstance()
{
    // Deleting null does nothing, so this may be called when no window was built.
    delete m_Instance;
}

QString ToolTipView::text() const
{
    return m_Text;
}

void ToolTipView::setText(const QString &text)
{
    if (m_Text == text)
        return;
    m_Text = text;
    emit textChanged();
}

bool ToolTipView::handleClose()
{
    return false;
}

} // namespace QML
