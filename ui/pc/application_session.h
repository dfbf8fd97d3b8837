#pragma once

#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class ApplicationPrompts;
class ApplicationSessionSetup;
class Tray;
namespace Kelvo {
class LoginHandler;
}
namespace Preferences {
class Watcher;
}
namespace Providers {
class DefaultCallActionProvider;
class Factory;
} // namespace Providers
namespace QML {
class PresenceRequestDialog;
}
namespace Utils {
class ClientServices;
class CommunicationsWindowManager;
class ImageProviderHelper;
class ShortcutHandler;
namespace ContactNotification {
class ContactOnlinePlayer;
}
namespace Settings {
class SettingsModel;
}
} // namespace Utils

// The objects of the open session, from its opening to its closing: the
// communications window manager the variant makes, the providers factory,
// the default call action, the contact-online sounds and the presence
// request dialog. The opening runs in steps between which the variant
// adds its own.
class ApplicationSession : public QObject
{
    Q_OBJECT

public:
    ApplicationSession(Utils::ClientServices *services, ApplicationSessionSetup &setup,
                       Utils::ImageProviderHelper &images, const ApplicationPrompts &prompts,
                       QObject *parent);

    Utils::CommunicationsWindowManager *commWindowManager() const { return m_CommWindowManager; }
    Providers::Factory *providersFactory() const { return m_ProvidersFactory; }
    Providers::DefaultCallActionProvider *defaultCallProvider() const
    {
        return m_DefaultCallProvider;
    }
    QML::PresenceRequestDialog *presenceRequestDialog() const { return m_PresenceRequestDialog; }
    void setPresenceRequestDialog(QML::PresenceRequestDialog *dialog);

    // The variant's manager, or null; owned from here on.
    void setCommWindowManager(Utils::CommunicationsWindowManager *manager);
    // The contact-online sounds, the factory, the menus and the settings pages.
    void createProviders(Kelvo::Sessions::SessionManagerBase &session, Tray *tray,
                         Utils::Settings::SettingsModel *settings,
                         const Kelvo::LoginHandler *loginHandler);
    // The image providers, the session's shortcuts and the default call action.
    void addSessionServices(Kelvo::Sessions::SessionManagerBase &session,
                            Utils::ShortcutHandler *shortcuts);
    // What follows the main window: preferences, call settings, add-ins.
    void finishOpening(Kelvo::Sessions::SessionManagerBase &session,
                       Preferences::Watcher *preferences);
    void showFirstRunDialogs(Kelvo::Sessions::SessionManagerBase &session);

    // A failed sign-in (no session) or a failure of the current session:
    // tells the user why; the message goes at the next change of the
    // session's state. A failed authentication forgets the stored password
    // and the automatic sign-in.
    void reportError(Kelvo::Sessions::SessionManagerBase *session,
                     Kelvo::Sessions::SessionManagerBase::State state,
                     Kelvo::Sessions::SessionManagerBase::Error error);

    void setAlwaysOnTop(bool onTop);
    void retranslate();

    // Deletes the objects of the session that closed, in their order;
    // the default call action goes last (closeDefaultCallAction).
    void close(Utils::ShortcutHandler *shortcuts);
    void closeDefaultCallAction();

private:
    Utils::ClientServices *m_Services = nullptr;
    ApplicationSessionSetup &m_Setup;
    Utils::ImageProviderHelper &m_Images;
    const ApplicationPrompts &m_Prompts;
    Utils::CommunicationsWindowManager *m_CommWindowManager = nullptr;
    Providers::Factory *m_ProvidersFactory = nullptr;
    Providers::DefaultCallActionProvider *m_DefaultCallProvider = nullptr;
    Utils::ContactNotification::ContactOnlinePlayer *m_ContactOnlinePlayer = nullptr;
    QPointer<QML::PresenceRequestDialog> m_PresenceRequestDialog;
};
