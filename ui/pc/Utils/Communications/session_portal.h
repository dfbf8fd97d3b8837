#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include <functional>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class PlexaUrlLoader;

namespace Communications {

// The web-portal pane of one communication session: whether it may exist,
// its page loader, and the JSON context that tells the page who the user and
// the other party are and what goes on (a chat, a call and its last event, a
// share, a group's participants).
class SessionPortal : public QObject
{
    Q_OBJECT

public:
    // paneVisible: whether the pane shows now (a reload is asked for then
    // instead of telling the page).
    SessionPortal(Kelvo::Controllers::CommunicationSession *session,
                  Kelvo::Sessions::SessionManagerBase *sessionManager,
                  std::function<bool()> paneVisible, QObject *parent);

    // Makes the loader when the server configures the pane; the pane
    // follows the portal-enabled setting.
    void start();
    // Null unless the server configures the pane.
    QObject *urlLoader() const;
    bool isPlexaEnabled() const { return m_Enabled; }
    // Disabling the pane hides it.
    void setPlexaEnabled(bool enabled);
    // Builds the context's skeleton when it is not built, else only
    // announces it again when notify is true (the pane after a load).
    void initializePlexaJson(bool notify);
    // Empty for a session that is neither one-to-one nor a group.
    QString getContextualJson() const;
    // A group's context id: the user part of its room address.
    QString getPlexaGroupContextId() const;
    // A contact's context id: its chat address, else its server user id, its
    // e-mail address or its first number; empty without any.
    static QString getContactContextId(const Kelvo::Contacts::IContact *contact);
    // The context follows the session's parts.
    void onSessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                               uint newState, bool incoming);

signals:
    void contextualJsonChanged();
    void plexaEnabledChanged(bool enabled);
    // The pane is to load its page again.
    void reloadComponent();
    // The pane shows or hides as the user left it (not remembered again).
    void paneVisibilityRestored(bool visible);

private:
    void createPlexaUrlLoader();
    void enablePlexaForSession();
    // Rebuilt from the session (notify: the pane is reloaded rather than
    // told), updated by a state change, released.
    void plexaJsonModified(bool notify);
    bool updateJsonFromSessionStateChanged(Kelvo::Controllers::CommunicationSession *session,
                                           uint oldState, uint newState, bool incoming);
    void sessionChangedPlexaJsonNotNeeded();
    void updatePlexaJsonParticipants(QVariantMap &root, bool &changed,
                                     const Kelvo::Contacts::IContact *own);
    Kelvo::Contacts::IContact *plexaOwnContact() const;

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    const std::function<bool()> m_PaneVisible;
    QVariantMap m_JsonRoot;
    bool m_Enabled = false;
    PlexaUrlLoader *m_UrlLoader = nullptr;
    bool m_JsonConnected = false;
};

} // namespace Communications
} // namespace Utils
