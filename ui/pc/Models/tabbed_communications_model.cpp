/*
 * Keeps an ordered list of tab pointers and presents it to views as a list model, announcing row
 * insertions, removals and moves. A tab's change of show mode arrives in onUiShowModeChanged,
 * which adds or removes its row; adding a tab also makes it current. The current tab is not stored
 * here: it is the tab whose own active flag is set, and setCurrentIndex passes that flag on. A
 * drag spans several calls: the dragged tab and its target are recorded first, then finalizeDrag
 * moves the row or, for a tab in a window, closes that window and leaves the rest to
 * onWindowClosedAfterAttach.
 */
#include "tabbed_communications_model.h"

#include "Utils/Communications/creation_ui_data.h"
#include "Utils/Communications/tab_data.h"
#include "Utils/Communications/web_tab_data.h"
#include "Utils/Core/checked_connect.h"
#include "libqml/window/window.h"

#include <kelvo/utils/google_analytics_helper.h>
#include <quor/apache_logger.h>

#include <algorithm>

namespace Models {

using Utils::CommsUIDefs;
using Utils::TabData;

namespace {

QVariant objectVariant(QObject *object)
{
    return QVariant::fromValue(object);
}

} // namespace

TabbedCommunicationsModel::TabbedCommunicationsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int TabbedCommunicationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_TabDatas.size();
}

void TabbedCommunicationsModel::setSession(QObject *session)
{
    m_Session = session;
}

QVariant TabbedCommunicationsModel::data(const QModelIndex &index, int role) const
{
    // A valid index has a row of at least 0, so only the upper bound needs a check of its own.
    if (!index.isValid() || index.row() >= m_TabDatas.size())
        return QVariant();
    TabData *tab = m_TabDatas.at(index.row());
    switch (role) {
    case ItemTypeRole:
        return itemType(tab);
    case TabDataRole:
        return objectVariant(tab);
    case CommsSessionUiDataRole:
        // A tab of another kind yields a variant holding a null object pointer, not an invalid
        // variant. The two casts below behave the same way.
        return objectVariant(tab->isCommunicationSession() ? tab : nullptr);
    case CreationUiDataRole:
        return objectVariant(qobject_cast<Utils::CreationUiData *>(tab));
    case WebTabDataRole:
        return objectVariant(qobject_cast<Utils::WebTabData *>(tab));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TabbedCommunicationsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ItemTypeRole, "itemType");
    names.insert(TabDataRole, "tabData");
    names.insert(CommsSessionUiDataRole, "commsSessionUiData");
    names.insert(CreationUiDataRole, "creationUiData");
    names.insert(WebTabDataRole, "webTabData");
    return names;
}

TabbedCommunicationsModel::ItemType TabbedCommunicationsModel::itemType(QObject *tab)
{
    const auto *tabData = qobject_cast<TabData *>(tab);
    // Asked first, so a tab that reports a communication session is classed as one whatever its
    // class. A null object fails all three tests and ends as ErrorTab.
    if (tabData && tabData->isCommunicationSession())
        return CommsSessionTab;
    if (qobject_cast<Utils::WebTabData *>(tab))
        return WebTab;
    if (qobject_cast<Utils::CreationUiData *>(tab))
        return CreationUiTab;
    LOG_WARNING << "Tab item type is not specified";
    return ErrorTab;
}

void TabbedCommunicationsModel::addTab(TabData *tabData, int index)
{
    // A tab may have one row at most: the moves look a tab up with indexOf, which finds just the
    // first match.
    if (m_TabDatas.contains(tabData)) {
        LOG_ERROR << "!m_TabDatas.contains(tabData) failed. Returning from failed assertion";
        return;
    }
    // The index must lie between 0 and the present size, where the size itself appends.
    beginInsertRows(QModelIndex(), index, index);
    m_TabDatas.insert(index, tabData);
    endInsertRows();
    // The row has to exist by now, because setCurrentIndex checks the index against rowCount.
    // Receivers of the count signals below therefore find the new tab already active.
    setCurrentIndex(index);
    const int count = m_TabDatas.size();
    emit countChanged(count);
    // The two flags are signalled only when their threshold is crossed: the first tab raises one,
    // the second the other, and a third emits countChanged alone.
    if (count == 1)
        emit hasSessionsChanged(true);
    else if (count == 2)
        emit hasTwoOrMoreTabs(true);
}

void TabbedCommunicationsModel::removeTab(QObject *tabData)
{
    // Compared as objects: the caller may hand in any object, also one being
    // destroyed.
    const auto found = std::find_if(m_TabDatas.cbegin(), m_TabDatas.cend(),
                                    [tabData](const TabData *tab) { return tab == tabData; });
    // -1 means the object has no row; then no row signals and no count signals are sent.
    const int row = found == m_TabDatas.cend() ? -1 : int(found - m_TabDatas.cbegin());
    if (row >= 0) {
        // The video items of the tab's call let go of their renderers first.
        if (auto *tab = qobject_cast<TabData *>(tabData))
            tab->resetVideoRenderers();
        beginRemoveRows(QModelIndex(), row, row);
        m_TabDatas.remove(row);
        endRemoveRows();
        const int count = m_TabDatas.size();
        emit countChanged(count);
        if (count == 1) {
            emit hasTwoOrMoreTabs(false);
        } else if (count == 0) {
            emit hasSessionsChanged(false);
            // The view under the tabs is the current screen again.
            Kelvo::Utils::GoogleAnalyticsHelper *analytics
                = Kelvo::Utils::GoogleAnalyticsHelper::getInstance();
            analytics->screenviewHit(analytics->getLastSelectedScreen(), m_Session);
        }
    }
    // An object whose destruction has got down to its QObject part casts to null, so no TabData
    // method is called on it.
    auto *asTab = qobject_cast<TabData *>(tabData);
    // The removed tab still carries its active flag, which shows that the current tab has gone.
    // With A, B, C and B active, removing B makes A current.
    if (asTab && asTab->isActiveTab() && !m_TabDatas.isEmpty())
        setCurrentIndex(0);
}

TabData *TabbedCommunicationsModel::findTabById(const QUuid &id) const
{
    const auto found = std::find_if(m_TabDatas.cbegin(), m_TabDatas.cend(),
                                    [&id](const TabData *tab) { return tab->getUuid() == id; });
    return found == m_TabDatas.cend() ? nullptr : *found;
}

TabData *TabbedCommunicationsModel::getDraggedTabData() const
{
    return m_DraggedTabData;
}

void TabbedCommunicationsModel::setCurrentIndex(int index)
{
    if (index < 0 || index >= rowCount()) {
        LOG_ERROR << "index >= 0 && index < rowCount() failed. Returning from failed assertion";
        return;
    }
    TabData *current = m_TabDatas.at(index);
    // The search leaves out the chosen tab, so picking the current tab again does not switch it
    // off and on. The old tab is cleared before the new one is set, so two tabs are not active in
    // between.
    const auto active
        = std::find_if(m_TabDatas.cbegin(), m_TabDatas.cend(), [current](const TabData *tab) {
              return tab != current && tab->isActiveTab();
          });
    if (active != m_TabDatas.cend())
        (*active)->setIsActiveTab(false);
    current->setIsActiveTab(true);
}

void TabbedCommunicationsModel::setCurrentTab(TabData *tabData, bool moveFirst)
{
    if (moveFirst) {
        // A listed tab that is already first has equal source and target rows and stays put, so it
        // is at row 0 in either case.
        moveBefore(tabData, m_TabDatas.isEmpty() ? nullptr : m_TabDatas.first());
        setCurrentIndex(0);
        return;
    }
    const int row = m_TabDatas.indexOf(tabData);
    if (row >= 0)
        setCurrentIndex(row);
}

// Qt's move semantics: the row is placed before targetIndex.
void TabbedCommunicationsModel::moveTab(int sourceIndex, int targetIndex)
{
    // Qt refuses a target equal to the source row or the row after it, as neither changes the
    // order. The list must then stay untouched, since no move was announced to the views.
    if (!beginMoveRows(QModelIndex(), sourceIndex, sourceIndex, QModelIndex(), targetIndex))
        return;
    // QVector::move wants the final position, while targetIndex counts rows before the tab is
    // taken out. With A, B, C, D, moving 0 to 3 becomes move(0, 2) and gives B, C, A, D; moving 3
    // to 1 needs no correction and gives A, D, B, C.
    m_TabDatas.move(sourceIndex, sourceIndex < targetIndex ? targetIndex - 1 : targetIndex);
    endMoveRows();
}

void TabbedCommunicationsModel::moveAfter(TabData *tab, TabData *target)
{
    if (!target) {
        LOG_ERROR << "target failed. Returning from failed assertion";
        return;
    }
    const int from = m_TabDatas.indexOf(tab);
    const int to = m_TabDatas.indexOf(target) + 1;
    // Equal rows mean the tab already stands right behind the target: target at 0 and tab at 1
    // give from 1 and to 1. A tab without a row is ignored.
    if (tab == target || from == to || from < 0)
        return;
    moveTab(from, to);
}

void TabbedCommunicationsModel::moveBefore(TabData *tab, TabData *target)
{
    const int from = m_TabDatas.indexOf(tab);
    const int to = target ? m_TabDatas.indexOf(target) : m_TabDatas.size();
    // When to is from + 1 the tab is already right before the target, or is the last one and was
    // to go to the end: with three tabs, from 2 and to 3.
    if (from == -1 || from == to || to == from + 1)
        return;
    moveTab(from, to);
}

void TabbedCommunicationsModel::closeActiveTab()
{
    const auto active = std::find_if(m_TabDatas.cbegin(), m_TabDatas.cend(),
                                     [](const TabData *tab) { return tab->isActiveTab(); });
    // No row is removed here; onUiShowModeChanged does that once the tab reports that it is no
    // longer shown in a tab.
    if (active != m_TabDatas.cend())
        (*active)->closeUi();
}

void TabbedCommunicationsModel::onUiShowModeChanged()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing.
    auto *tab = qobject_cast<TabData *>(sender());
    if (!tab)
        return;
    switch (tab->getUiShowMode()) {
    case CommsUIDefs::NoUiShown:
    case CommsUIDefs::ShownInWindow:
        removeTab(tab);
        break;
    case CommsUIDefs::ShownInTab:
        addTab(tab, 0);
        if (tab->isCommunicationSession())
            emit commsTabAttached(tab);
        break;
    }
}

void TabbedCommunicationsModel::setDraggedTabData(QObject *tabData)
{
    auto *tab = qobject_cast<TabData *>(tabData);
    if (m_DraggedTabData != tab)
        m_DraggedTabData = tab;
}

void TabbedCommunicationsModel::setDragTargetTabData(QObject *tabData, bool moveBefore)
{
    auto *tab = qobject_cast<TabData *>(tabData);
    if (m_DragTargetTabData == tab)
        return;
    m_DragTargetTabData = tab;
    m_MoveBefore = moveBefore;
}

void TabbedCommunicationsModel::finalizeDragAsync()
{
    // Queued, so the drop handler that calls this returns before any row moves. The method is
    // looked up by its name at run time: renaming finalizeDrag still compiles but makes this call
    // fail.
    if (!QMetaObject::invokeMethod(this, "finalizeDrag", Qt::QueuedConnection))
        LOG_ERROR << "QMetaObject::invokeMethod( this, \"finalizeDrag\", Qt::QueuedConnection ) "
                     "failed";
}

// A tab dropped from a detached window comes back once that window is gone;
// any other drop reorders the tab bar at once.
void TabbedCommunicationsModel::finalizeDrag()
{
    if (!m_DraggedTabData) {
        LOG_WARNING << "Dragged TabData is null";
        return;
    }
    if (m_DraggedTabData->getUiShowMode() == CommsUIDefs::ShownInWindow) {
        // Connected before closeWindow is emitted, so that a window destroyed at once is not
        // missed. The drag state is kept on this path because onWindowClosedAfterAttach still
        // needs it.
        if (QML::Window *window = m_DraggedTabData->getWindow())
            CONNECT(window, &QObject::destroyed, this,
                    &TabbedCommunicationsModel::onWindowClosedAfterAttach);
        emit m_DraggedTabData->closeWindow();
        return;
    }
    moveNextToTarget(m_DraggedTabData);
    clearDrag();
}

void TabbedCommunicationsModel::onWindowClosedAfterAttach()
{
    // The tab may have been deleted while its window closed; the QPointer is null then and only
    // the drag state is cleared.
    if (TabData *tab = m_DraggedTabData) {
        // The mode change comes first because it leads to the tab's insertion through
        // onUiShowModeChanged; moveBefore and moveAfter ignore a tab that has no row yet.
        tab->setUiShowMode(CommsUIDefs::ShownInTab);
        moveNextToTarget(tab);
    }
    clearDrag();
}

void TabbedCommunicationsModel::moveNextToTarget(TabData *tab)
{
    // Without a target, or if the target has since been deleted, the move goes through moveBefore
    // with null, which puts the tab at the end.
    if (!m_MoveBefore && m_DragTargetTabData)
        moveAfter(tab, m_DragTargetTabData);
    else
        moveBefore(tab, m_DragTargetTabData);
}

void TabbedCommunicationsModel::clearDrag()
{
    // m_MoveBefore can keep its value: without a target, moveNextToTarget takes the same path for
    // both.
    m_DraggedTabData.clear();
    m_DragTargetTabData.clear();
}

} // namespace Models
