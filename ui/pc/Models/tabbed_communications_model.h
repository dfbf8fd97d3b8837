#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtCore/QVector>

namespace Utils {
class CommunicationSessionUiData;
class TabData;
} // namespace Utils

namespace Models {

// The tabs of the main window's communication area (session, creation and
// web tabs) in display order, with the current tab, tab moves and the
// drag and drop of tabs. The communications window manager adds and removes
// the rows; the model owns none of them.
class TabbedCommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum ItemType { ErrorTab = -1, CommsSessionTab = 0, CreationUiTab = 1, WebTab = 2 };
    Q_ENUM(ItemType)
    enum Roles {
        ItemTypeRole = 317,
        TabDataRole = 367,
        CommsSessionUiDataRole = 368,
        CreationUiDataRole = 369,
        WebTabDataRole = 370
    };

    explicit TabbedCommunicationsModel(QObject *parent);
    // An object of the signed-in client (its session): the screen reported
    // again when the last tab goes is journaled by that client's server.
    void setSession(QObject *session);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addTab(Utils::TabData *tabData, int index);
    void removeTab(QObject *tabData);
    // The tab of any kind with that identifier; null when none.
    Utils::TabData *findTabById(const QUuid &id) const;
    Utils::TabData *getDraggedTabData() const;
    void moveAfter(Utils::TabData *tab, Utils::TabData *target);
    // Without a target the tab moves to the end.
    void moveBefore(Utils::TabData *tab, Utils::TabData *target);

    Q_INVOKABLE void setDraggedTabData(QObject *tabData);
    Q_INVOKABLE void setDragTargetTabData(QObject *tabData, bool moveBefore);
    Q_INVOKABLE void finalizeDrag();
    Q_INVOKABLE void finalizeDragAsync();
    Q_INVOKABLE void setCurrentIndex(int index);
    Q_INVOKABLE void setCurrentTab(Utils::TabData *tabData, bool moveFirst = false);
    Q_INVOKABLE void moveTab(int sourceIndex, int targetIndex);

signals:
    void countChanged(int count);
    void hasSessionsChanged(bool hasSessions);
    void hasTwoOrMoreTabs(bool isTwoOrMoreTabsOpen);
    void selectNextTab();
    void selectPreviousTab();
    // A communication session's tab was shown in the main window.
    void commsTabAttached(Utils::TabData *tab);

public slots:
    // Connected to each tab's uiShowModeChanged: a tab shown in a tab is
    // inserted first, one shown elsewhere or not at all leaves.
    void onUiShowModeChanged();
    void onWindowClosedAfterAttach();
    void closeActiveTab();

private:
    QPointer<QObject> m_Session;
    static ItemType itemType(QObject *tab);
    void moveNextToTarget(Utils::TabData *tab);
    void clearDrag();

    QVector<Utils::TabData *> m_TabDatas;
    QPointer<Utils::TabData> m_DraggedTabData;
    QPointer<Utils::TabData> m_DragTargetTabData;
    bool m_MoveBefore = false;
};

} // namespace Models
