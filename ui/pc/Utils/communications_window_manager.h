#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Models/creation_ui_modes.h"

class NotificationManager;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Models {
class CommunicationsModel;
class TabbedCommunicationsModel;
} // namespace Models
namespace Preferences {
class Watcher;
}
namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationSessionUiData;
class CreationUiData;
class WebTabData;

// Owns the user interface of every communication session of the signed-in
// user: one UI data per session of the core library, from its creation
// until the session is destroyed. It owns the list of all sessions and the
// tabs of the main window's communication area; both stay empty until
// sessions are shown.
class CommunicationsWindowManager : public QObject
{
    Q_OBJECT

public:
    CommunicationsWindowManager(NotificationManager *notificationManager,
                                Kelvo::Contacts::Contacts *contactsManager,
                                Preferences::Watcher *pw);
    ~CommunicationsWindowManager() override;

    // False, and nothing else done, without a session.
    bool Initialize(Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory);

    CommunicationSessionUiData *
    getCommsUiDataForSession(Kelvo::Controllers::CommunicationSession *session) const;
    QList<CommunicationSessionUiData *> getAllCommsUiData() const;
    // Whether new windows and dialogs of the session must stay on top: the
    // user's always-on-top choice, or a shown window that stays on top.
    bool isWindowAlwaysOnTop() const;

    Models::CommunicationsModel *getCommunicationsModel() const;
    Models::TabbedCommunicationsModel *getTabbedCommunicationsModel() const;
    // New-communication and web tabs come with their own subsystems: both
    // log that and return null.
    CreationUiData *createUiDataForCreationUi(Models::CreationUiModes::Mode mode);
    WebTabData *openTabWebView(const QString &url);

public slots:
    // Dials voice mail: nothing until the voice-mail number is known.
    void checkVoiceMails();

signals:
    // Relayed from the main window to every session UI data.
    void primarySortFieldChanged();
    // A call part was added to a session shown in a window that is not minimised.
    void handleCallAddedToDisableMinimize(const QString &jid);

protected slots:
    void sessionCreated(Kelvo::Controllers::CommunicationSession *session);

private:
    // The contact that dials the voice-mail number, once the number is known.
    void initMWI();
    void createCommsUiData(Kelvo::Controllers::CommunicationSession *session);
    void sessionDestroyed(QObject *session);

    Models::CommunicationsModel *m_CommsModel;
    Models::TabbedCommunicationsModel *m_TabbedCommsModel;
    QHash<const QObject *, CommunicationSessionUiData *> m_SessionUiData;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<NotificationManager> m_NotificationManager;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    Kelvo::Contacts::IContact *m_VoiceMailContact = nullptr;
    Kelvo::Actions::Provider *m_VoiceMailActionsProvider = nullptr;
};

} // namespace Utils
