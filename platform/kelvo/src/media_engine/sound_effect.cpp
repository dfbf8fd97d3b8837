#include "kelvo/media_engine/sound_effect.h"

#include "../sim/server_link.h"
#include "kelvo/media_engine/i_media_handler_audio.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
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

// The idle QSoundEffects by source. Destroying a QSoundEffect releases its
// sample, and Qt's sample cache then waits for its loading thread to end;
// when a load races with that thread's ending it never ends and the event
// loop hangs. So a QSoundEffect, once made, is never destroyed but kept for
// the next sound of its source: the sample stays referenced and nothing
// waits. A source has no more effects than were ever in use at once.
// Allocated once and never freed: the effects must outlive every owner,
// application exit included.
QHash<QUrl, QList<QSoundEffect *>> &idleEffects()
{
    static auto *idle = new QHash<QUrl, QList<QSoundEffect *>>;
    return *idle;
}

QSoundEffect *takeEffect(const QUrl &source)
{
    QList<QSoundEffect *> &idle = idleEffects()[source];
    if (!idle.isEmpty())
        return idle.takeLast();
    auto *effect = new QSoundEffect;
    effect->setSource(source);
    return effect;
}

} // namespace

SoundEffect::SoundEffect(const QString &file, IMediaHandlerAudio *audio, QObject *parent)
    : QObject(parent)
    , m_File(file)
    , m_Effect(takeEffect(sourceOf(file)))
    , m_Audio(audio)
{
    // A sound played once ends by itself; a later stop has nothing to stop.
    // A repeating one sounds until stopped, whatever the output reports
    // between its periods.
    connect(m_Effect, &QSoundEffect::playingChanged, this, [this] {
        if (!m_Looping && !m_Effect->isPlaying() && m_Effect->status() == QSoundEffect::Ready)
            m_Sounding = false;
    });
}

SoundEffect::~SoundEffect()
{
    m_Effect->disconnect(this);
    m_Effect->stop();
    idleEffects()[sourceOf(m_File)].append(m_Effect);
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
