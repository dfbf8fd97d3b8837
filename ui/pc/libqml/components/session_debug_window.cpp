/*
 * Shows a borrowed session model and drops it when the model is destroyed or replaced.
 */
#include "session_debug_window.h"

#include "Utils/Core/checked_connect.h"

#include <QtCore/QAbstractItemModel>

namespace QML {

SessionDebugWindow::SessionDebugWindow(QWindow *parent)
    : Window(false, false, true, parent)
{ }

void SessionDebugWindow::setModel(QAbstractItemModel *model)
{
    if (model == m_Model)
        return;
    // Without this, the later destruction of a replaced model would still run the lambda below and
    // clear its successor.
    if (m_Model)
        disconnect(m_Model, nullptr, this, nullptr);
    m_Model = model;
    if (m_Model)
        CONNECT(m_Model, &QObject::destroyed, this, [=]() { setModel(nullptr); });
    emit modelChanged(m_Model);
}

QSize SessionDebugWindow::minimumSize() const
{
    return QSize(745, 100);
}

} // namespace QML
