/*
 * Switches the view shown by the main window's QML and keeps the left pane's buttons in step. A
 * switch goes out as a state set on the "activeView" item; the recorded name changes only through
 * replaceActiveView, so activeView still answers the old view until that is called. Every access
 * to the QML looks up the root object anew and does nothing when there is none.
 */
#include "mainwindow_navigation.h"

#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"
#include "mainwindow_services.h"

#include <kelvo/client.h>
#include <quor/apache_logger.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

namespace QML {

using Models::LeftPaneButtonsModel;

MainWindowNavigation::MainWindowNavigation(const MainWindowServices &services, QQuickView &view,
                                           QObject *parent)
    : QObject(parent)
    , m_View(view)
    , m_LeftPaneButtonsModel(new LeftPaneButtonsModel(services.session, this))
    , m_LeftPaneButtonFilter(new Models::LeftPaneButtonFilter(services.config(), this))
{
    // The filter sits between the button model and the view: it takes its rows from the model and
    // orders them by the position role, lowest first.
    m_LeftPaneButtonFilter->setSourceModel(m_LeftPaneButtonsModel);
    m_LeftPaneButtonFilter->setSortRole(LeftPaneButtonsModel::PositionRole);
    m_LeftPaneButtonFilter->invalidate();
    m_LeftPaneButtonFilter->sort(0, Qt::AscendingOrder);
}

QString MainWindowNavigation::activeView() const
{
    return m_ActiveView;
}

bool MainWindowNavigation::isActiveView(const char *view) const
{
    // The comparison is exact, including case, so the name must match the QML state's spelling.
    return m_ActiveView == QLatin1String(view);
}

QString MainWindowNavigation::replaceActiveView(const QString &view)
{
    const QString oldView = m_ActiveView;
    m_ActiveView = view;
    return oldView;
}

Models::LeftPaneButtonsModel *MainWindowNavigation::leftPaneButtons() const
{
    return m_LeftPaneButtonsModel;
}

QAbstractItemModel *MainWindowNavigation::leftPaneButtonsSorted() const
{
    return m_LeftPaneButtonFilter;
}

bool MainWindowNavigation::startsInDirectory() const
{
    return m_LeftPaneButtonsModel->getLastActiveView() == LeftPaneButtonsModel::DirectoryButton;
}

// The left pane remembers the view and reports the button's screen view.
void MainWindowNavigation::switchView(const char *view, int buttonType, int buttonIndex)
{
    setActiveView(QString::fromLatin1(view), buttonIndex);
    // The button is remembered even if the QML item was not found and the view could not switch.
    m_LeftPaneButtonsModel->setLastActiveView(buttonType, buttonIndex);
}

void MainWindowNavigation::setActiveView(const QString &view, int buttonIndex)
{
    LOG_INFO << "activating view: " << view;
    QQuickItem *item = activeViewItem();
    if (!item)
        return;
    // The index is set before the state, so whatever the state change triggers in the QML already
    // reads the new button's index.
    item->setProperty("buttonIndex", buttonIndex);
    item->setState(view);
}

QQuickItem *MainWindowNavigation::activeViewItem() const
{
    QQuickItem *root = m_View.rootObject();
    // The search covers the whole tree below the root and goes by objectName, so renaming that
    // object in the QML makes view switches do nothing.
    return root ? root->findChild<QQuickItem *>(QStringLiteral("activeView")) : nullptr;
}

bool MainWindowNavigation::invokeRootFunction(const char *name) const
{
    QQuickItem *root = m_View.rootObject();
    if (!root)
        return false;
    // Only functions callable without arguments can be reached this way, and their result is
    // dropped. False means either no root object, which is not logged, or a failed call, which is.
    if (QMetaObject::invokeMethod(root, name))
        return true;
    LOG_ERROR << "QMetaObject::invokeMethod( rootObject(), \"" << name << "\" ) failed";
    return false;
}

void MainWindowNavigation::setRootProperty(const char *name, const QVariant &value) const
{
    // Without a root object the value is dropped, not kept for later, so callers must set it again
    // once the QML has loaded.
    if (QQuickItem *root = m_View.rootObject())
        root->setProperty(name, value);
}

} // namespace QML
