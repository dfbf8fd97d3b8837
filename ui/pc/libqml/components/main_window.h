#pragma once

#include "libqml/window/window.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

namespace Kelvo {
class Client;
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class CommunicationsWindowManager;
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

// The central window of a signed-in session, one per session. The
// application creates it when the session opens, connects its slots, calls
// activate once and shows it; it goes when the session closes. It keeps its
// place and size in the application settings between sessions.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *ownContact READ getOwnContact NOTIFY ownContactChanged)
    Q_PROPERTY(bool myRoomReady READ isMyRoomReady NOTIFY myRoomReadyChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY hasGroupsChanged)
    Q_PROPERTY(int maxWidthExcludingTabs READ getMaxWidthExcludingTabs CONSTANT)
    Q_PROPERTY(
        int leftAreaWidth READ getLeftAreaWidth WRITE setLeftAreaWidth NOTIFY leftAreaWidthChanged)
    Q_PROPERTY(int communicationAreaWidth READ getCommunicationAreaWidth WRITE
                   setCommunicationAreaWidth NOTIFY communicationAreaWidthChanged)
    Q_PROPERTY(int executiveSelectorHeight READ getExecutiveSelectorHeight CONSTANT)
    Q_PROPERTY(QObject *settingsModel READ getSettingsModel CONSTANT)

public:
    // The largest window side Qt knows (2 to the power 24, minus 1).
    static constexpr int s_MaxSize = 16777215;
    static constexpr int s_MaxWidthExcludingTabs = 486;
    static constexpr int s_ExecutiveSelectorHeight = 20;

    MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
               Providers::MenuActionProvider *menuActionProvider,
               Utils::CommunicationsWindowManager *commsWindowManager,
               Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop);
    ~MainWindow() override;

    // Sets the context, restores the geometry and loads the QML; false when
    // the QML did not load or its "activeView" item cannot be followed.
    bool activate();

    QObject *getOwnContact() const;
    bool isMyRoomReady() const;
    bool hasGroups() const;
    int getMaxWidthExcludingTabs() const;
    int getLeftAreaWidth() const;
    void setLeftAreaWidth(int width);
    int getCommunicationAreaWidth() const;
    void setCommunicationAreaWidth(int width);
    int getExecutiveSelectorHeight() const;
    QObject *getSettingsModel() const;
    QString getActiveView() const;

    QSize minimumSize() const override;
    QSize maximumSize() const override;
    bool deleteOnClose() const override;

    Q_INVOKABLE int getMinimumHeight() const;
    Q_INVOKABLE int getBannerHeight() const;
    Q_INVOKABLE QSize getScreenSize() const;
    Q_INVOKABLE QSize getUsableScreenSize() const;
    Q_INVOKABLE qint64 getCurrentScreen() const;
    // The Sign Out button of the first view: the application's Sign Out action.
    Q_INVOKABLE void signOut();

signals:
    void nimbraLinkClicked(QString link);
    void myRoomReadyChanged();
    void startMyRoom(QString text);
    void crossLaunchRoom();
    void hasGroupsChanged();
    void openSettingsPage(int page, int section = -1, int item = -1);
    void leftAreaWidthChanged(int width);
    void communicationAreaWidthChanged(int width);
    void showCallDebugInfoWindow();
    void showLMSessionDebugWindow();
    void ownContactChanged();

public slots:
    void cbSessionClosed();
    void showContactList();
    void activeViewChanged(const QString &view);
    void customPlexaUrlClicked(const QString &url);
    void onMessages(int voice, int video);
    void myRoomReady();
    void preferencesChanged();
    void onFuriganaSelectedChanged();
    void createBlfWindow(bool blfAvailable);
    void setDefaultCallAction(int id);
    void handleAboutToMakeLyncCall(QString jid, bool &canSucceed);
    void onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired);
    void getInvitation();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addWindowShortcuts();
    void setActiveView(const QString &view, int buttonIndex);
    QQuickItem *activeViewItem() const;
    void invokeRootFunction(const char *name);
    bool isConfigOn(int item) const;
    void storeGeometry();

    Kelvo::Client &m_Client;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    QString m_ActiveView;
    QDateTime m_ActiveViewChanged;
    bool m_MyRoomReady = false;
    bool m_NeedsToMinimize = false;
    QString m_JidToMinimize;
    int m_LeftAreaWidth = 0;
    int m_CommunicationAreaWidth = 0;
};

} // namespace QML
