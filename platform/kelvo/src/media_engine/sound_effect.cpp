#include "kelvo/media_engine/sound_effect.h"

#include "kelvo/media_engine/i_media_handler_audio.h"
#include "kelvo/media_engine/media_backend.h"
#include "kelvo/media_engine/media_backend_loader.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace Kelvo {
namespace MediaEngine {

namespace {

QUrl sourceOf(const QString &file)
{
    if (file.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + file);
    return QUrl::fromLocalFile(file);
}

} // namespace

SoundEffect::SoundEffect(const QString &file, IMediaHandlerAudio *audio, QObject *parent)
    : QObject(parent)
    , m_File(file)
    , m_Audio(audio)
{
    // A sound played once ends by itself; a later stop has nothing to stop.
    // A repeating one sounds until stopped, whatever the output reports
    // between its periods.
    if (MediaBackend *backend = MediaBackendLoader::get())
        m_Output = backend->createSound(sourceOf(file), [this] {
            if (!m_Looping)
                m_Sounding = false;
        });
}

SoundEffect::~SoundEffect() = default;

// Without the media library there is no output to play on.
bool SoundEffect::play(bool loop)
{
    MediaBackend *backend = m_Output ? MediaBackendLoader::get() : nullptr;
    const bool started = backend && backend->hasAudioOutput();
    if (started) {
        m_Output->play(m_Audio ? m_Audio->effectVolume() : 1.0, loop);
        m_Sounding = true;
        m_Looping = loop;
    } else if (m_Audio) {
        m_Audio->reportNoOutputDevice();
    }
    notify(Link::Requests::PlaySound{m_File, loop, started});
    return started;
}

void SoundEffect::stop()
{
    if (m_Output)
        m_Output->stop();
    if (!m_Sounding)
        return;
    m_Sounding = false;
    notify(Link::Requests::StopSound{m_File});
}

bool SoundEffect::isPlaying() const
{
    return m_Sounding;
}

template<class Notice>
void SoundEffect::notify(const Notice &notice)
{
    if (Link::ServerLink *server = Link::ServerLink::of(m_Audio ? m_Audio.data() : nullptr))
        server->send(this, notice);
}

} // namespace MediaEngine
} // namespace Kelvo
