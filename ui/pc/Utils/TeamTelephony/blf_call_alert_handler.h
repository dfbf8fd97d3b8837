#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <kelvo/setting/setting_key.h>

class QAbstractItemModel;

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

namespace Sounds {
class BlfRingPlayer;
}

// Follows the line state of every monitored contact: sounds the alert while
// a monitored line rings (unless the user's own ringer sounds, which always
// wins) and tells the Team Telephony window whether any line rings.
class BlfCallAlertHandler : public QObject
{
    Q_OBJECT

public:
    // model: the monitored contacts, each under role 326.
    BlfCallAlertHandler(Kelvo::Sessions::SessionManagerBase *session, QAbstractItemModel *model,
                        QObject *parent);

    // Follows the contacts of the model; repeating it never doubles a connection.
    void initialize();
    // Re-reads the ring file and whether the alert may sound (user settings 23, 25 and 26).
    void preferencesChanged();
    // Sounds the alert when the contact's line (-1: any line) rings, else stops it.
    void checkPlayingAlert(int contactId);
    void stopPlayingAlert();
    void logBlfContactStates() const;
    void initSoundPlayer();
    bool isPlayingAlert() const;

signals:
    // alert: some monitored line rings.
    void blfAlert(bool alert);
    void blfSettingsChanged();

public slots:
    void onBlfStateChanged();
    void incomingCallRingerPlaying();
    void incomingCallRingerStopped();

private:
    bool anyLineRinging() const;
    bool userSetting(Kelvo::Setting::SettingKey::UserKey key) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<QAbstractItemModel> m_Model;
    Sounds::BlfRingPlayer *m_Player = nullptr;
    QHash<int, int> m_States;
    bool m_CallRingerPlaying = false;
    bool m_PlayAlertEnabled = false;
};

} // namespace Utils
