#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class Tray;
namespace Kelvo {
class LoginHandler;
namespace ApiProvider {
class Controller;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers
namespace QML {
class ConnectorNotification;
}
namespace Utils {
class CommunicationsWindowManager;
class PresenceHelper;
namespace Settings {
class SettingsModel;
}
} // namespace Utils

// What the opening of a session connects and configures beside its
// objects: the application's menus, the locations of the presence, the
// settings pages, the local API's web tabs and the add-in window; and what
// its closing takes back.
class ApplicationSessionSetup : public QObject
{
    Q_OBJECT

public:
    ApplicationSessionSetup(Providers::MenuActionProvider *menuActions, QObject *parent);
    ~ApplicationSessionSetup() override;

    // The API provider and its add-in list; null until the start-up makes it.
    void setApiProviderController(Kelvo::ApiProvider::Controller *controller);

    // The application's actions follow the new session; the tray offers the
    // availability menu; the personal assistant's status is asked for when
    // the account has it.
    void openMenus(Kelvo::Sessions::SessionManagerBase &session, Providers::Factory &factory,
                   Tray *tray);
    // The pages of a signed-in session; the Login section only where no
    // single sign-on service signs the user in.
    static void configureSettings(Kelvo::Sessions::SessionManagerBase &session,
                                  Utils::Settings::SettingsModel *settings,
                                  const Kelvo::LoginHandler *loginHandler);
    // The call settings pages follow the session's readiness for them.
    void aggregateCallSettings(Providers::Factory &factory);
    // Add-ins open, update and close web tabs and dial voice mail through the
    // local API; the connections go with the manager at sign-out.
    void connectApiProvider(Utils::CommunicationsWindowManager *manager);

    // The add-in window over the API provider's list of new add-ins, made once
    // the list first has rows.
    void createConnectorNotification();
    void dropConnectorNotification();

private:
    static void connectLocations(Kelvo::Sessions::SessionManagerBase &session,
                                 Utils::PresenceHelper &presence);

    Providers::MenuActionProvider *m_MenuActions = nullptr;
    QPointer<Kelvo::ApiProvider::Controller> m_ApiProviderController;
    QPointer<QML::ConnectorNotification> m_ConnectorNotification;
};
