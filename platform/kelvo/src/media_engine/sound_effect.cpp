#include "kelvo/media_engine/sound_effect.h"

#include "../sim/server_link.h"
#include "kelvo/media_engine/i_media_handler_audio.h"

#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDeviceInfo>
#include <QtMultimedia/QSoundEffect>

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
    , m_Effect(new QSoundEffect(this))
    , m_Audio(audio)
{
    m_Effect->setSource(sourceOf(file));
    // A sound played once ends by itself; a later stop has nothing to stop.
    // A repeating one sounds until stopped, whatever the output reports
    // between its periods.
    connect(m_Effect, &QSoundEffect::playingChanged, this, [this] {
        if (!m_Looping && !m_Effect->isPlaying() && m_Effect->status() == QSoundEffect::Ready)
            m_Sounding = false;
    });
}

bool SoundEffect::play(bool loop)
{
    const bool started = !QAudioDeviceInfo::defaultOutputDevice().isNull();
    if (started) {
        if (m_Audio)
            m_Effect->setVolume(m_Audio->effectVolume());
        m_Effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        m_Effect->play();
        m_Sounding = true;
        m_Looping = loop;
    } else if (m_Audio) {
        m_Audio->reportNoOutputDevice();
    }
    notify(QStringLiteral("playSound"),
           {{QStringLiteral("file"), m_File},
            {QStringLiteral("loop"), loop},
            {QStringLiteral("started"), started}});
    return started;
}

void SoundEffect::stop()
{
    m_Effect->stop();
    if (!m_Sounding)
        return;
    m_Sounding = false;
    notify(QStringLiteral("stopSound"), {{QStringLiteral("file"), m_File}});
}

bool SoundEffect::isPlaying() const
{
    return m_Sounding;
}

void SoundEffect::notify(const QString &notice, const QJsonObject &args)
{
    if (Sim::ServerLink *server = Sim::ServerLink::of(m_Audio ? m_Audio.data() : nullptr))
        server->sendNow(notice, args);
}

} // namespace MediaEngine
} // namespace Kelvo
