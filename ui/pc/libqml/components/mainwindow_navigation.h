#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QAbstractItemModel;
class QQuickItem;
class QQuickView;
class QVariant;

namespace Models {
class LeftPaneButtonFilter;
class LeftPaneButtonsModel;
} // namespace Models

namespace QML {

struct MainWindowServices;

// The views of the main window: the left pane's buttons and the state of the
// QML's "activeView" item, which names the view shown. The QML owns the
// state; this follows it and switches it.
class MainWindowNavigation : public QObject
{
    Q_OBJECT

public:
    MainWindowNavigation(const MainWindowServices &services, QQuickView &view, QObject *parent);

    QString activeView() const;
    bool isActiveView(const char *view) const;
    // Records the view the QML now shows and answers the one it showed.
    QString replaceActiveView(const QString &view);
    Models::LeftPaneButtonsModel *leftPaneButtons() const;
    QAbstractItemModel *leftPaneButtonsSorted() const;
    // The left pane was last left on the directory.
    bool startsInDirectory() const;

    void switchView(const char *view, int buttonType, int buttonIndex = 0);
    void setActiveView(const QString &view, int buttonIndex);
    // The item whose state is the view; null before the QML loaded.
    QQuickItem *activeViewItem() const;
    bool invokeRootFunction(const char *name) const;
    void setRootProperty(const char *name, const QVariant &value) const;

private:
    QQuickView &m_View;
    QString m_ActiveView;
    Models::LeftPaneButtonsModel *m_LeftPaneButtonsModel = nullptr;
    Models::LeftPaneButtonFilter *m_LeftPaneButtonFilter = nullptr;
};

} // namespace QML
