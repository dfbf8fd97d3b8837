#include "kelvo/media_engine/i_media_handler_audio.h"

namespace Kelvo {
namespace MediaEngine {

IMediaHandlerAudio::IMediaHandlerAudio(QObject *parent)
    : QObject(parent)
{ }

void IMediaHandlerAudio::setOutputVolume(int volume)
{
    const int bounded = qBound(0, volume, 100);
    if (m_Volume == bounded)
        return;
    m_Volume = bounded;
    emit outputVolumeChanged();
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
