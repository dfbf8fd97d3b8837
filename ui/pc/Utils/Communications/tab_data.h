#pragma once

#include "Utils/Communications/comms_ui_defs.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

namespace QML {
class Window;
}

namespace Utils {

// The data behind one communication shown as a tab of the main window or in
// a window of its own: a stable identifier, the title, whether it is the
// active tab and where its user interface is shown. Subclasses give the
// tab's image and may ask before the tab closes.
class TabData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ getId CONSTANT)
    Q_PROPERTY(QString title READ getTitle WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool isActiveTab READ isActiveTab WRITE setIsActiveTab NOTIFY isActiveTabChanged)
    Q_PROPERTY(Utils::CommsUIDefs::UiShowMode uiShowMode READ getUiShowMode WRITE setUiShowMode
                   NOTIFY uiShowModeChanged)
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY iconPathChanged)

public:
    explicit TabData(QObject *parent);

    QUuid getUuid() const { return m_Uuid; }
    QString getId() const;
    // The override when one is set, else the title.
    QString getTitle() const;
    void setTitle(const QString &title);
    // Shown instead of the title while not empty.
    void setTitleOverride(const QString &title);
    bool isActiveTab() const { return m_IsActiveTab; }
    void setIsActiveTab(bool active);
    CommsUIDefs::UiShowMode getUiShowMode() const { return m_UiShowMode; }
    void setUiShowMode(CommsUIDefs::UiShowMode mode);
    // Null when no window shows the tab or it was destroyed.
    QML::Window *getWindow() const;

    virtual QString iconPath() const = 0;
    // Remembers the window that shows the tab; with connectClose,
    // closeWindow closes it.
    virtual void connectWindowSpecificSignals(QML::Window *window, bool connectClose);
    virtual void disconnectWindowSpecificSignals();
    // Whether the tab shows a communication session (a call or a chat).
    virtual bool isCommunicationSession() const { return false; }
    // Detaches the video items of the tab from their renderers; only tabs
    // with a call have any.
    virtual void resetVideoRenderers() { }

signals:
    void isActiveTabChanged(bool active);
    void uiShowModeChanged();
    void closeTab();
    void closeWindow();
    void titleChanged(QString title);
    void uiShowChanged(bool shown);
    void detachTab();
    void iconPathChanged();

public slots:
    // Asks for the tab to close; subclasses that must ask first override it.
    virtual bool closeUi();

private:
    void changeTitle(QString &stored, const QString &title);

    const QUuid m_Uuid;
    QString m_Title;
    QString m_TitleOverride;
    bool m_IsActiveTab = false;
    CommsUIDefs::UiShowMode m_UiShowMode = CommsUIDefs::NoUiShown;
    QPointer<QML::Window> m_Window;
};

} // namespace Utils
