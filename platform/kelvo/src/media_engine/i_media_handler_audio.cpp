#include "kelvo/media_engine/i_media_handler_audio.h"

namespace Kelvo {
namespace MediaEngine {

IMediaHandlerAudio::IMediaHandlerAudio(QObject *parent)
    : QObject(parent)
{ }

void IMediaHandlerAudio::setOutputVolume(int volume)
{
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

} // namespace MediaEngine
} // namespace Kelvo
