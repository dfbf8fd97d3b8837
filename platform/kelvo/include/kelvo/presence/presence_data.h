#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/presence/presence_state.h"
#include "kelvo/utils/location_info.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QPixmap>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Presence {

// The presence of one contact, or the user's own presence, which the client
// publishes through it. Publishing is answered by the server on the event loop.
class KELVO_EXPORT PresenceData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int internalPresence READ internalPresence NOTIFY internalPresenceChanged)
    Q_PROPERTY(QString statusText READ statusText WRITE setStatusText NOTIFY statusTextChanged)
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)
    Q_PROPERTY(bool initialPresenceReceived READ initialPresenceReceived NOTIFY
                   initialPresenceReceivedChanged)
    Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
    Q_PROPERTY(QDateTime expirationTime READ expirationTime WRITE setExpirationTime NOTIFY
                   expirationTimeChanged)
    Q_PROPERTY(QString transferNumber READ getTransferNumber WRITE setTransferNumber NOTIFY
                   transferNumberChanged)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QDateTime date READ date NOTIFY locationChanged)
    Q_PROPERTY(bool alertMeFirstEnabled READ alertMeFirstEnabled NOTIFY alertingChanged)
    Q_PROPERTY(bool alertMeFirst READ getAlertMeFirst NOTIFY alertingChanged)
    Q_PROPERTY(bool silentAlert READ getSilentAlert NOTIFY alertingChanged)
    Q_PROPERTY(int numberOfRingsForAlerting READ getNumberOfRingsForAlerting NOTIFY alertingChanged)
    Q_PROPERTY(int numberOfRingsForAlertingRangeMax READ numberOfRingsForAlertingRangeMax NOTIFY
                   alertingChanged)
    Q_PROPERTY(QString avatarId READ getAvatarId NOTIFY avatarChanged)
public:
    // Whose presence this is: the own one can be published.
    // link: what the own presence is published through (the other presences
    // send nothing); an own presence without one is refused (logged).
    PresenceData(const QString &jid, bool own, QObject *parent = nullptr,
                 Link::ServerLink *link = nullptr);

    QString jid() const { return m_Jid; }
    bool isOwn() const { return m_Own; }

    int internalPresence() const { return m_State; }
    // The state as received from the server; marks the initial presence as received.
    void setInternalPresence(int state);
    // Asks the server to publish the own state with the personal-assistant
    // values (expiration time, transfer number, alerts, rings) as they are
    // now; manual marks a state the user chose.
    // The state changes once the server took it (else publishFailed). False
    // (logged) for someone else's presence or without a server.
    bool publishInternalPresence(int state, bool manual);
    bool isManual() const { return m_Manual; }

    QString statusText() const { return m_StatusText; }
    // The own text goes to the server and is taken once the server answered;
    // another contact's is taken at once.
    void setStatusText(const QString &text);
    bool online() const
    {
        return m_State != PresenceState::None && m_State != PresenceState::Offline
            && m_State != PresenceState::OfflineManual;
    }
    bool initialPresenceReceived() const { return m_InitialReceived; }
    bool fetching() const { return m_Fetching; }
    void setFetching(bool fetching);

    QDateTime expirationTime() const { return m_ExpirationTime; }
    void setExpirationTime(const QDateTime &time);
    QString getTransferNumber() const { return m_TransferNumber; }
    void setTransferNumber(const QString &number);
    // Personal-assistant values that go with the next published state.
    bool getSilentAlert() const { return m_SilentAlert; }
    void setSilentAlert(bool silent);
    bool getAlertMeFirst() const { return m_AlertMeFirst; }
    void setAlertMeFirst(bool first);
    int getNumberOfRingsForAlerting() const { return m_Rings; }
    void setNumberOfRingsForAlerting(int rings);
    // The location text contacts see, as the server made it.
    QString location() const { return m_Location; }
    void setLocation(const QString &location);
    // The own location record; publishing it is the presence controller's
    // (IPresenceController::ownLocationChanged).
    Utils::Location::Info getLocationInfo() const { return m_LocationInfo; }
    void setLocation(const Utils::Location::Info &info);
    // The time now at the location's time zone; invalid without one.
    QDateTime date() const;

    // Whether the account offers "alert me first", and the most rings it allows.
    bool alertMeFirstEnabled() const { return m_AlertMeFirstEnabled; }
    int numberOfRingsForAlertingRangeMax() const { return m_RingsRangeMax; }
    void setAlertingOptions(bool alertMeFirstEnabled, int ringsRangeMax);

    // Asks the server to take the picture of that local file (a path or a
    // file URL) as the own avatar; the avatar changes once it did.
    Q_INVOKABLE void setAvatarPathWithUrl(const QString &url);

    QPixmap getAvatar() const { return m_Avatar; }
    QString getAvatarId() const { return m_AvatarId; }
    void setAvatar(const QPixmap &avatar, const QString &avatarId);
    void clearAvatar();

signals:
    void internalPresenceChanged(int state);
    // The server refused to publish state; the presence stays as it was.
    void publishFailed(int state, int code, QString text);
    void statusTextChanged();
    void onlineChanged(bool online);
    void initialPresenceReceivedChanged();
    void fetchingChanged();
    void expirationTimeChanged();
    void transferNumberChanged(QString transferNumber);
    void locationChanged();
    void alertingChanged();
    void avatarChanged();

private:
    const QString m_Jid;
    const bool m_Own;
    int m_State = PresenceState::None;
    bool m_Manual = false;
    bool m_InitialReceived = false;
    bool m_Fetching = false;
    QString m_StatusText;
    QDateTime m_ExpirationTime;
    QString m_TransferNumber;
    bool m_SilentAlert = false;
    bool m_AlertMeFirst = false;
    int m_Rings = 0;
    QString m_Location;
    Utils::Location::Info m_LocationInfo;
    bool m_AlertMeFirstEnabled = false;
    int m_RingsRangeMax = 0;
    QPixmap m_Avatar;
    QString m_AvatarId;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Presence
} // namespace Kelvo
