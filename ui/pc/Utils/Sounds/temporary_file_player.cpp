/*
 * Wraps a sound of the media engine, replacing it whenever another file is set, and keeps a
 * process-wide pool of preview players. A preview takes a slot in the pool, and its destructor
 * empties that slot again, so the pool holds no pointer to a deleted player. Without an audio
 * handler there is no sound object, and playing does nothing.
 */
#include "temporary_file_player.h"

#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/media_engine/media_handler_base.h>
#include <kelvo/media_engine/sound_effect.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QList>

namespace Utils {
namespace Sounds {

namespace {

// The previews of the settings pages; a null entry is a free slot. The
// players belong to the parents given to playPreview.
QList<TemporaryFilePlayer *> &previewPool()
{
    static QList<TemporaryFilePlayer *> pool;
    return pool;
}

Kelvo::MediaEngine::IMediaHandlerAudio *audioHandler()
{
    Kelvo::MediaEngine::MediaHandlerBase *media = Kelvo::MediaEngine::MediaHandlerBase::This();
    return media ? media->GetMediaHandlerAudio() : nullptr;
}

// The slot a new preview takes: with stopOthers the first after the pool is
// emptied, else the first free or finished one; a new slot at the end when
// none qualifies.
int previewSlot(bool stopOthers)
{
    QList<TemporaryFilePlayer *> &pool = previewPool();
    if (stopOthers) {
        for (TemporaryFilePlayer *&player : pool) {
            // The destructor sets the player's own entry to null but does not shorten the list, so
            // the loop can go on over it.
            delete player;
            player = nullptr;
        }
        if (!pool.isEmpty())
            return 0;
    } else {
        for (int i = 0; i < pool.size(); ++i) {
            // Only a preview that is still sounding keeps its slot; with slots playing, finished,
            // playing, the new one gets index 1.
            if (pool.at(i) && !pool.at(i)->isStopped())
                continue;
            delete pool.at(i);
            pool[i] = nullptr;
            return i;
        }
    }
    pool.append(nullptr);
    return pool.size() - 1;
}

} // namespace

TemporaryFilePlayer::TemporaryFilePlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                         const QString &file, QObject *parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
{
    setFile(file);
}

TemporaryFilePlayer::~TemporaryFilePlayer()
{
    // The qualified call names the version that runs: in a destructor, overrides of derived
    // classes are no longer reached.
    TemporaryFilePlayer::stop();
    delete m_Sound.data();
    QList<TemporaryFilePlayer *> &pool = previewPool();
    // A parent can delete a preview at any time, so the pool must be told here.
    const int index = pool.indexOf(this);
    if (index >= 0)
        pool[index] = nullptr;
}

void TemporaryFilePlayer::setFile(const QString &file)
{
    if (file.isEmpty())
        return;
    stop();
    delete m_Sound.data();
    m_Sound.clear();
    m_File = file;
    // With no handler m_Sound stays null, which isStopped reports as stopped.
    if (Kelvo::MediaEngine::IMediaHandlerAudio *audio = audioHandler())
        m_Sound = audio->createSound(file);
}

bool TemporaryFilePlayer::isStopped() const
{
    return !m_Sound || !m_Sound->isPlaying();
}

void TemporaryFilePlayer::play()
{
    if (!m_Sound)
        return;
    // Stopping first makes a repeated play start over, and lets a loop count of 0 silence a
    // running sound.
    m_Sound->stop();
    if (m_Loops == 0)
        return;
    if (!m_Sound->play(m_Loops != 1))
        LOG_WARNING << "Error playing audio; probably no audio output device available";
}

void TemporaryFilePlayer::stop()
{
    if (m_Sound)
        m_Sound->stop();
}

void TemporaryFilePlayer::followFile(const QString &file)
{
    if (file == m_File)
        return;
    // Stored here because setFile returns on an empty path before it touches m_File; the next call
    // with an empty path then counts as unchanged.
    m_File = file;
    setFile(file);
}

QString TemporaryFilePlayer::userData() const
{
    return Kelvo::Utils::SettingsValueBool::userDataOf(m_SessionManager);
}

void TemporaryFilePlayer::playPreview(const QString &file, QObject *parent, bool stopOthers)
{
    const int slot = previewSlot(stopOthers);
    auto *player = new TemporaryFilePlayer(nullptr, file, parent);
    previewPool()[slot] = player;
    player->play();
}

} // namespace Sounds
} // namespace Utils
