/*
 * Shows or hides the add-ins window to match the rows of a model it does not own. The constructor
 * connects to row changes, loads the list page and then checks the model once; later changes reach
 * onModelChanged by signal.
 */
#include "connector_notification.h"

#include "Utils/Core/checked_connect.h"

#include <quor/apache_logger.h>
#include <quor/trace_scope.h>

#include <QtCore/QAbstractItemModel>

namespace QML {

namespace {

const char kListQml[] = "qrc:/windows/ConnectorNotification/ConnectorList.qml";

// The minimum and maximum share this width, so only the height can vary, from 160 to 1024.
constexpr int kWidth = 640;
constexpr int kMinimumHeight = 160;
constexpr int kMaximumHeight = 1024;

} // namespace

ConnectorNotification::ConnectorNotification(QAbstractItemModel *model, QWindow *parent)
    : Window(true, false, true, parent)
    , m_model(model)
{
    if (m_model) {
        CONNECT(m_model.data(), &QAbstractItemModel::rowsInserted, this,
                &ConnectorNotification::onModelChanged);
        CONNECT(m_model.data(), &QAbstractItemModel::rowsRemoved, this,
                &ConnectorNotification::onModelChanged);
    }
    setFlags(flags() & ~Qt::WindowMinimizeButtonHint);
    setTitle(tr("New Add-ins"));
    const QString source = QString::fromLatin1(kListQml);
    if (!loadQML(source, true)) {
        LOG_ERROR << "loadQML(\"" << source << "\") failed. Returning from failed assertion";
        return;
    }
    // Rows that were in the model before the connections were made sent no signal to this window,
    // so they are picked up here.
    onModelChanged();
}

ConnectorNotification::~ConnectorNotification() = default;

QAbstractItemModel *ConnectorNotification::addinsModel() const
{
    return m_model;
}

QSize ConnectorNotification::minimumSize() const
{
    return QSize(kWidth, kMinimumHeight);
}

QSize ConnectorNotification::maximumSize() const
{
    return QSize(kWidth, kMaximumHeight);
}

// Every change that leaves rows brings the window to the front again.
void ConnectorNotification::onModelChanged()
{
    TRACE_FUNCTION;
    // rowsRemoved arrives after the removal, so the count is already the new one: taking the last
    // row gives 0 and hides the window. A destroyed model counts as empty.
    if (m_model && m_model->rowCount() > 0)
        showAndActivate();
    else
        hide();
}

} // namespace QML
