/*
 * Holds output volume, mute and headset use, and turns volume and mute into one factor that sounds
 * are played with.
 */
#include "kelvo/media_engine/i_media_handler_audio.h"

#include "kelvo/media_engine/sound_effect.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MediaEngine {

IMediaHandlerAudio::IMediaHandlerAudio(QObject *parent)
    : QObject(parent)
{ }

void IMediaHandlerAudio::setOutputVolume(int volume)
{
    // Steps past either end stop at the limit; a further step there changes nothing and sends no
    // signal.
    const int bounded = qBound(s_MinVolume, volume, s_MaxVolume);
    if (m_Volume == bounded)
        return;
    m_Volume = bounded;
    emit outputVolumeChanged();
    emit volumeAtMaximum(m_Volume == s_MaxVolume);
    emit volumeAtMinimum(m_Volume == s_MinVolume);
}

void IMediaHandlerAudio::volumeUp()
{
    setOutputVolume(m_Volume + s_VolumeStep);
}

void IMediaHandlerAudio::volumeDown()
{
    setOutputVolume(m_Volume - s_VolumeStep);
}

void IMediaHandlerAudio::setOutputMute(bool mute)
{
    if (m_Muted == mute)
        return;
    m_Muted = mute;
    emit outputMuteChanged();
}

void IMediaHandlerAudio::setUsingHeadset(bool headset)
{
    m_Headset = headset;
}

SoundEffect *IMediaHandlerAudio::createSound(const QString &file)
{
    return new SoundEffect(file, this);
}

qreal IMediaHandlerAudio::effectVolume() const
{
    // Converted before dividing, since whole numbers would give 0 for any volume below the
    // maximum.
    return m_Muted ? 0.0 : qreal(m_Volume) / s_MaxVolume;
}

void IMediaHandlerAudio::reportNoOutputDevice()
{
    // Each sound that fails to play may call this, so the warning is logged once per handler.
    if (m_NoDeviceReported)
        return;
    m_NoDeviceReported = true;
    LOG_WARNING << "No audio output device: sounds are not played";
}

} // namespace MediaEngine
} // namespace Kelvo
