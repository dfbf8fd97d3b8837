/*
 * Keeps the last known line state of each contact in a hash and decides from it whether the
 * looping alert sounds. State changes arrive through the contacts' signal, are stored first and
 * then judged; the ringer slots and the preferences only switch flags that the same decision
 * reads. initialize() fills the hash, connects the contacts and creates the player, so until it or
 * initSoundPlayer() has run nothing can sound. The alert also stays off until preferencesChanged()
 * has read the settings, because the flag starts false.
 */
#include "blf_call_alert_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Sounds/blf_ring_player.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QAbstractItemModel>

namespace Utils {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;

const int s_ContactRole = 326;

} // namespace

BlfCallAlertHandler::BlfCallAlertHandler(Kelvo::Sessions::SessionManagerBase *session,
                                         QAbstractItemModel *model, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_Model(model)
{ }

void BlfCallAlertHandler::initialize()
{
    if (m_Model) {
        for (int row = 0; row < m_Model->rowCount(); ++row) {
            // A row whose role holds no contact object yields null here and is skipped.
            auto *contact = qobject_cast<IContact *>(
                m_Model->index(row, 0).data(s_ContactRole).value<QObject *>());
            if (!contact)
                continue;
            disconnect(contact, &IContact::blfStateChanged, this,
                       &BlfCallAlertHandler::onBlfStateChanged);
            CONNECT(contact, &IContact::blfStateChanged, this,
                    &BlfCallAlertHandler::onBlfStateChanged);
            // Storing the present state lets a line that already rings be found before its first
            // change signal.
            m_States.insert(contact->getId(), contact->getBlfState());
        }
    }
    initSoundPlayer();
}

void BlfCallAlertHandler::initSoundPlayer()
{
    // One player serves the whole life of the handler, so a repeated initialize() neither replaces
    // it nor connects it twice.
    if (m_Player)
        return;
    LOG_INFO << "Creating a new sound player object";
    m_Player = new Sounds::BlfRingPlayer(m_Session, this);
    // A ringing line rings until it stops ringing.
    m_Player->setLoops(-1);
    CONNECT(this, &BlfCallAlertHandler::blfSettingsChanged, m_Player,
            &Sounds::BlfRingPlayer::onPreferencesChanged);
}

void BlfCallAlertHandler::onBlfStateChanged()
{
    auto *contact = qobject_cast<IContact *>(sender());
    if (!contact)
        return;
    LOG_INFO << "id: " << contact->getId() << ", state: " << int(contact->getBlfState());
    // The state must be stored before the two calls below, since both read the hash and not the
    // contact.
    m_States.insert(contact->getId(), contact->getBlfState());
    checkPlayingAlert(contact->getId());
    emit blfAlert(anyLineRinging());
}

bool BlfCallAlertHandler::anyLineRinging() const
{
    for (int state : m_States) {
        if (state == IContact::BlfIncomingCall)
            return true;
    }
    return false;
}

void BlfCallAlertHandler::checkPlayingAlert(int contactId)
{
    LOG_INFO << "Contact id: " << contactId << ", play alert enabled: " << m_PlayAlertEnabled
             << ", call ringer playing: " << m_CallRingerPlaying;
    logBlfContactStates();
    // The id -1 asks about all stored lines; an id missing from the hash counts as BlfUnknown and
    // so as not ringing.
    const bool ringing = contactId == -1
        ? anyLineRinging()
        : m_States.value(contactId, IContact::BlfUnknown) == IContact::BlfIncomingCall;
    if (!m_States.isEmpty() && m_PlayAlertEnabled && !m_CallRingerPlaying && ringing) {
        // Only a stopped player is started, so a further check while the alert loops doesn't start
        // it again.
        if (m_Player && m_Player->isStopped()) {
            LOG_INFO << "Calling play()";
            m_Player->play();
        }
        return;
    }
    LOG_INFO << "Calling stopPlayingAlert()";
    stopPlayingAlert();
}

void BlfCallAlertHandler::stopPlayingAlert()
{
    if (!m_Player)
        return;
    LOG_INFO << "Stopping to play alert";
    m_Player->stop();
}

bool BlfCallAlertHandler::isPlayingAlert() const
{
    return m_Player && !m_Player->isStopped();
}

void BlfCallAlertHandler::logBlfContactStates() const
{
    for (auto it = m_States.begin(); it != m_States.end(); ++it)
        LOG_DEBUG << "id: " << it.key() << ", state: " << it.value();
}

void BlfCallAlertHandler::incomingCallRingerPlaying()
{
    // The flag is set before the alert stops and stays set, so a line that begins to ring
    // meanwhile is stored but stays silent.
    m_CallRingerPlaying = true;
    stopPlayingAlert();
}

void BlfCallAlertHandler::incomingCallRingerStopped()
{
    m_CallRingerPlaying = false;
    // If contact 7 started ringing while the ringer played, its state is already in the hash, and
    // asking with -1 starts the alert now.
    checkPlayingAlert(-1);
}

bool BlfCallAlertHandler::userSetting(SettingKey::UserKey key) const
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .value(key)
        .toBool();
}

void BlfCallAlertHandler::preferencesChanged()
{
    emit blfSettingsChanged();
    // The alert needs its own switch and at least one of the two window settings: with
    // BlfPlayAlert on but both others off the result is false.
    m_PlayAlertEnabled = userSetting(SettingKey::BlfPlayAlert)
        && (userSetting(SettingKey::BlfWindowShown) || userSetting(SettingKey::BlfPopUpOnRing));
    LOG_INFO << "Play alert enabled: " << m_PlayAlertEnabled;
}

} // namespace Utils
