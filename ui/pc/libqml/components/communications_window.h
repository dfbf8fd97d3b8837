#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {
class CommunicationSessionUiData;
} // namespace Utils

namespace QML {

// The window of one communication shown on its own, outside the main window:
// a one-tab header over the session's communication view. Its geometry is
// kept in application settings 13 to 16 when it goes.
class CommunicationsWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(
        QAbstractItemModel *tabbedCommunicationsModel READ tabbedCommunicationsModel CONSTANT)
    Q_PROPERTY(QObject *configXml READ configXml CONSTANT)

public:
    // alwaysOnTop: the factory's always-on-top choice; tabbedCommunicationsModel:
    // the main window's tabs, consulted when the window closes.
    CommunicationsWindow(Kelvo::Sessions::SessionManagerBase *session,
                         Utils::CommunicationSessionUiData *uiData, Providers::Factory *factory,
                         bool alwaysOnTop, QAbstractItemModel *tabbedCommunicationsModel,
                         QWindow *parent = nullptr);
    ~CommunicationsWindow() override;

    // Loads the QML and places the window; false when the QML does not load.
    bool Activate();
    // The shown session; null for none or once it is gone.
    Kelvo::Controllers::CommunicationSession *getSession() const;
    Utils::CommunicationSessionUiData *getUiData() const;
    QAbstractItemModel *tabbedCommunicationsModel() const;
    QObject *configXml() const;
    bool isAlerting() const { return m_Alerting; }

    QString getTitle() const override;
    bool handleClose() override;
    QSize minimumSize() const override;
    QString getHelpContext() const override;

signals:
    void windowVisible(bool visible, const QML::CommunicationsWindow *window);
    void aboutToBeDestroyed();
    void showCallDebugInfoWindow();
    void showLMSessionDebugWindow();

public slots:
    // Kept aside while the window alerts, shown once the user looks at it.
    void setTitle(const QString &title) override;
    void onShareStateChanged(bool shareOngoing);
    void showAndActivate() override;
    // type: a bit of the alert kinds; 4 maximises the window on activation.
    void alertUser(int type);
    // The user looked at the window: a title kept aside is shown.
    void endAlert();

protected slots:
    void sessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                             uint newState, bool incoming);
    void backgroundActivateWindow();
    void shareActiveInWindow();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setContextProperties();
    void connectCommSessionSignals();
    void addSessionShortcuts();
    void saveGeometry();

    QPointer<Utils::CommunicationSessionUiData> m_CommsUiData;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
    bool m_Alerting = false;
    QPointer<QAbstractItemModel> m_TabbedCommsModel;
    QString m_PendingTitle;
    int m_PendingAlerts = 0;
};

} // namespace QML
