#pragma once

#include <kelvo/actions/actions_provider_factory.h>
#include <kelvo/setting/setting_key.h>

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QQmlImageProviderBase;

namespace Kelvo {
namespace Actions {
class Action;
class ActionData;
class Source;
} // namespace Actions
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
} // namespace Contacts
} // namespace Kelvo
namespace Dialogs {
class MessageWindow;
}
namespace Utils {
class AggregationEnabler;
class ClientServices;
class CommunicationSessionUiHelper;
class CommunicationsWindowManager;
class PresenceHelper;
class SessionStateWatcherEnabler;
} // namespace Utils

namespace Providers {

class ConfigXML;
class MediaAudioHelper;
class ProfilePictureHelper;
class SessionWindows;

// The per-session centre of the user interface: every menu, handler and
// provider of the session asks it for its core-library action providers, so
// that the actions the core library leaves to the user interface, and its
// requests for the user's consent, reach it. It owns the helpers every window
// of the session shares, combines the conditions of the call-settings actions,
// reports group-communication limits and tells every window whether it stays
// on top. One factory lives from the opening of a session until it closes; it
// has no Qt parent and is deleted by its creator.
class Factory : public Kelvo::Actions::ActionsProviderFactory
{
    Q_OBJECT

public:
    // windows: the session's windows (the application's communications
    // window manager), not owned; services: the application's services
    // record, not owned.
    Factory(Kelvo::Sessions::SessionManagerBase *session, Kelvo::Contacts::Contacts *contacts,
            SessionWindows *windows = nullptr, Utils::ClientServices *services = nullptr);
    ~Factory() override;

    // The base's provider, whose reports come to this factory; the caller owns it.
    Kelvo::Actions::Provider *
    createActionsProvider(QObject *parent, bool enabled,
                          const Kelvo::Configuration::Config *configuration) override;

    // Null once the session is gone.
    Kelvo::Sessions::SessionManagerBase *getSession() const;
    // Null once the contact store is gone.
    Kelvo::Contacts::Contacts *getContacts() const;
    // The session's server configuration for QML.
    ConfigXML *getConfigXML() const;
    ProfilePictureHelper *getProfilePictureHelper() const;
    // Null for a session without audio calls.
    MediaAudioHelper *getMediaAudioHelper() const;
    Utils::CommunicationSessionUiHelper *getCommunicationSessionUiHelper() const;
    // Null without presence (configuration item PresenceEnabled) or without the own presence.
    Utils::PresenceHelper *getPresenceHelper() const;
    // The all-must-agree enabler of the call-settings actions.
    Utils::AggregationEnabler *getAggregationEnabler() const;
    // The application's services handed to what the session's windows make;
    // null once they are gone, or when none were handed in.
    Utils::ClientServices *services() const;
    // Null once the manager is gone.
    Utils::CommunicationsWindowManager *getCommunicationsWindowManager() const;
    // The watcher of the services interface that votes into the call-settings
    // enabler; null until the call services were first reported ready.
    Utils::SessionStateWatcherEnabler *getCallSettingsWatcher() const;

    // Whether new dialogs and windows must stay on top; false without the manager.
    bool isWindowAlwaysOnTop() const;

    // The "avatars" provider; the caller (the engine) owns it.
    virtual QQmlImageProviderBase *createAvatarImageProvider() const;
    // The "previews" provider over the session's web-collaboration
    // controller; null when the session has none.
    virtual QQmlImageProviderBase *createScrapePreviewProvider() const;

    // The QAction's or menu row's data; invalid for any other object.
    static QVariant getDataFrom(const QObject *object);
    // The contacts named by the object's "CONTACT_ID": one id or a list.
    static QList<int> getContactIdsFrom(const QObject *object);

    // Removes the contact, after asking when the user wants to be asked.
    void deleteContact(Kelvo::Contacts::IContact *contact);
    // Completes a manually added contact from the directory, when it has an
    // address or a number the directory can match.
    void syncContact(Kelvo::Contacts::IContact *contact);

    // The first-run questions, asked once per session opening while their
    // answers are not stored; each closes by itself once its answer is stored.
    void showOutlookFirstRunDialog();
    void showCallProtocolFirstRunDialog();

signals:
    // The Outlook question was answered Yes, or it was not needed.
    void outlookFirstRunQueryAccepted();

public slots:
    void cbGroupCommunicationError(int max, bool existingSession);
    // The sender (a QAction or a menu row) names the group by its data and
    // the contacts by its "CONTACT_ID".
    void addToGroupTriggered();
    void removeFromGroupTriggered();
    // Opens the rename window of the group; it closes with the factory.
    void editGroupTriggered();
    void removeGroupTriggered();
    // The sender is the question of removeGroupTriggered.
    void removeGroupAccepted();
    void showProfilePhotosTriggered(bool checked);

protected slots:
    void onCallSettingsServicesReady();
    void onActionTriggered(const Kelvo::Actions::ActionData &data, Kelvo::Actions::Source *source);
    void onActionConfirmationRequired(Kelvo::Actions::Action *action,
                                      const Kelvo::Actions::ActionData &data,
                                      Kelvo::Actions::Source *source);
    // The sender is the directory's answer of syncContact.
    void onContactSynchronized();
    // The state rows are usable with the chat and presence connection up and
    // the own initial presence received, or in offline mode.
    void updateAvailabilityMenuEnabled();

private:
    void createPresenceHelper();
    bool userSetting(int key) const;
    bool userSettingStored(int key) const;
    bool configurationItem(int item) const;
    void closeWhenStored(Dialogs::MessageWindow *question, const Kelvo::Setting::SettingKey &key);
    void setFavorite(Kelvo::Contacts::IContact *contact);
    void addContact(Kelvo::Contacts::IContact *contact, const Kelvo::Actions::ActionData &data);
    // The user's group named by the sender's data; null when there is none.
    Kelvo::Contacts::IGroup *senderGroup() const;
    void changeGroupMembership(bool member);
    void copyPhoneNumber(Kelvo::Contacts::IContact *contact,
                         const Kelvo::Actions::ActionData &data) const;
    void openActionUrl(const Kelvo::Actions::ActionData &data);

    void createMediaAudioHelper();
    void probeDefaultMailApp();

    ConfigXML *m_ConfigXML;
    ProfilePictureHelper *m_ProfilePictureHelper;
    MediaAudioHelper *m_MediaAudioHelper = nullptr;
    Utils::AggregationEnabler *m_CallSettingsEnabler = nullptr;
    Utils::SessionStateWatcherEnabler *m_CallSettingsWatcher = nullptr;
    Utils::PresenceHelper *m_PresenceHelper = nullptr;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<SessionWindows> m_CommsWindowMgr;
    QPointer<Utils::ClientServices> m_Services;
    Utils::CommunicationSessionUiHelper *m_SessionUiHelper = nullptr;
};

} // namespace Providers
