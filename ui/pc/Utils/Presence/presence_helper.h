#pragma once

#include "Utils/Menu/session_state_watcher_enabler.h"

#include <kelvo/presence/presence_state.h>
#include <kelvo/utils/location_info.h>

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class QMenu;

namespace Dialogs {
class LocationPublish;
}

namespace Kelvo {
namespace Presence {
class PresenceData;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
} // namespace Kelvo

namespace Utils {

class AggregationVoter;
class Prompts;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The session-wide owner of the user's own availability as the interface
// shows it: the texts of presence states, the availability menu (a row with a
// sub-menu and a QMenu rendered from it), publishing the picked state through
// the own presence, and the hand-off of the personal assistant's configurable
// states to the advanced presence dialog, and the location the user's
// presence carries: it combines the server's automatic location with the one
// last published over XMPP, remembers the user's choices in user settings 9
// to 14, and publishes by itself or asks through the location dialog. One
// per signed-in session, a child of the session's provider factory.
class PresenceHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(QMenu *availabilityMenu READ getAvailabilityMenu CONSTANT)
    Q_PROPERTY(Kelvo::Presence::PresenceState::IMPState advancedPresenceState READ
                   getAdvancedPresenceState NOTIFY advancedPresenceStateChanged)
    Q_PROPERTY(bool showPersonalAssistantSilentAlert READ showPersonalAssistantSilentAlert CONSTANT)

public:
    // prompts: where the refusals are told; none without them.
    PresenceHelper(Kelvo::Sessions::SessionManagerBase *sm,
                   Kelvo::Presence::PresenceData *ownPresence, Prompts *prompts, QObject *parent);
    ~PresenceHelper() override;

    Menu::MenuModel *getMenuModel() const;
    QMenu *getAvailabilityMenu() const;
    Menu::MenuItem *getPresenceMenuItem() const;
    Kelvo::Presence::PresenceState::IMPState getAdvancedPresenceState() const;
    bool showPersonalAssistantSilentAlert() const;
    QString getOwnTransferNumber() const;

    // Adds a separator and the "Availability Rules" row once.
    void createConfigureAction();
    // Announces every state row but "available" as following the chat and
    // presence sub-session (connectItem).
    void connectEnablersForAvailabilityMenu();
    // The menu-wide vote on the clickable rows.
    void setAvailabilityMenuEnabled(bool enabled);
    void retranslate();
    // The location dialog stays on top with the other windows.
    void setAlwaysOnTop(bool onTop);

    // Decides from the stored choices whether the last automatic location is
    // published as it is, replaced by the manual one, cleared, or put to the
    // user.
    void handleLocations();
    // Publishes info unless it and the current own location are the same
    // and empty (force: always).
    void setLocation(const Kelvo::Utils::Location::Info &info, bool force);
    Dialogs::LocationPublish *getLocationPublishDialog() const;

    bool event(QEvent *event) override;

    Q_INVOKABLE QString availabilityText(int state, bool indicateIfManual = false,
                                         bool isManual = false, bool allStates = true) const;
    Q_INVOKABLE QString customStateToText(Kelvo::Presence::PresenceState::IMPState state) const;
    // Takes the picture at url as the own avatar: only a local file ending in
    // ".png", ".jpg", ".gif" or ".jpeg" of at most 10 MB; anything else is
    // refused and logged.
    Q_INVOKABLE bool setAvatarFromUrl(const QUrl &url);
    // Lets the user pick a picture ("*.png *.jpg *.gif *.jpeg") and takes it as above.
    Q_INVOKABLE void chooseAvatar();

signals:
    // The own location was set on the own presence; the XMPP presence
    // controller publishes it.
    void ownLocationChanged();
    void locationsReceived(Kelvo::Utils::Location::Info automatic,
                           Kelvo::Utils::Location::Info manual);
    void configureActionTriggered();
    void openAdvancedPresenceDialog();
    void connectItem(Utils::SessionStateWatcherEnabler::Type type, Utils::Menu::MenuItem *menuItem);
    void advancedPresenceStateChanged(Kelvo::Presence::PresenceState::IMPState state);
    void ownPresenceTransferNumberChanged(QString transferNumber);

public slots:
    void publishAdvancedPresence(const QDateTime &expirationTime, const QString &transferNumber,
                                 bool silentAlert, bool alertMeFirst, int numberOfRingsForAlerting);
    void menuItemTriggered(Utils::Menu::MenuItem *menuItem);
    void sessionReconnectionStateChanged(bool reconnecting);
    void onSubSessionStateChanged(const Kelvo::Sessions::SubSession *subSession, int state);
    void onPersonalAssistantStatusReceived();
    void onPersonalAssistantStatusSettingFailed(bool isDelete);
    // Prepares the location dialog and brings it to the front.
    void showLocationPublish();
    void cbSoapActionLocationReceived(Kelvo::Utils::Location::Info info);
    void cbXmppLocationReceived(Kelvo::Utils::Location::Info info);
    void onOwnLocationReceived(Kelvo::Utils::Location::Info info);

private slots:
    // The user's answer in the location dialog.
    void cbSetLocation(Kelvo::Utils::Location::Info info, bool dontAskAgain, bool accepted);

private:
    void createLocationPublish();
    // Handles the stored automatic location when none was handled yet.
    void handleInitialLocation();
    void createAvailabilityMenuModel();
    Menu::MenuItem *addLabel();
    Menu::MenuItem *addStateRow(int state, const QString &icon);
    void registerClickable(Menu::MenuItem *row);
    void clearNordicPresenceValues();
    bool configurationItem(int item) const;
    void setLabelsVisible(bool visible);

    QPointer<Kelvo::Presence::PresenceData> m_OwnPresence;
    Menu::MenuItem *m_Menu = nullptr;
    Menu::MenuItem *m_ConfigureAction = nullptr;
    Menu::MenuItem *m_AutomaticItem = nullptr;
    Menu::MenuItem *m_StandardOptionsLabel = nullptr;
    Menu::MenuItem *m_ConfigurableOptionsLabel = nullptr;
    Menu::MenuItem *m_ConfigurableSeparator = nullptr;
    AggregationVoter *m_Voter = nullptr;
    QMenu *m_AvailabilityMenu = nullptr;
    bool m_LocationHandled = false;
    bool m_UseSuperPresence = false;
    bool m_OwnLocationReceived = false;
    // Owned; the window manager may delete it first when the session closes.
    QPointer<Dialogs::LocationPublish> m_LocationPublishDialog;
    std::optional<Kelvo::Utils::Location::Info> m_SoapLocation;
    std::optional<Kelvo::Utils::Location::Info> m_XmppLocation;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    Prompts *m_Prompts = nullptr;
    Kelvo::Presence::PresenceState::IMPState m_AdvancedPresenceState
        = Kelvo::Presence::PresenceState::None;
};

} // namespace Utils
