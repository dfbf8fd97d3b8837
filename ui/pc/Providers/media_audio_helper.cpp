/*
 * Passes volume, mute and headset changes to the engine's audio handler and turns the handler's
 * change signals into signals that carry the current value. No copy of the volume or mute is held
 * here: a setter only tells the handler, and QML learns of the change when the handler reports
 * back.
 */
#include "media_audio_helper.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/setting/settings.h>

namespace Providers {

using Kelvo::MediaEngine::IMediaHandlerAudio;
using Kelvo::Setting::SettingKey;

MediaAudioHelper::MediaAudioHelper(IMediaHandlerAudio *audioHandler, QObject *parent)
    : QObject(parent)
    , m_AudioHandler(audioHandler)
{
    if (!m_AudioHandler)
        return;
    const Kelvo::Setting::Settings settings(SettingKey::ApplicationType);
    // The handler's own volume is the fallback, so a first run changes nothing. Restoring comes
    // before the connections, so it emits no signal from this object.
    m_AudioHandler->setOutputVolume(
        settings.value(SettingKey::OutputVolume, m_AudioHandler->getOutputVolume()).toInt());
    CONNECT(m_AudioHandler.data(), &IMediaHandlerAudio::outputMuteChanged, this,
            &MediaAudioHelper::outputMuteChanged);
    CONNECT(m_AudioHandler.data(), &IMediaHandlerAudio::outputVolumeChanged, this,
            &MediaAudioHelper::outputVolumeChanged);
}

MediaAudioHelper::~MediaAudioHelper()
{
    if (m_AudioHandler)
        Kelvo::Setting::Settings(SettingKey::ApplicationType)
            .setValue(SettingKey::OutputVolume, m_AudioHandler->getOutputVolume());
}

int MediaAudioHelper::getSystemVolume() const
{
    return m_AudioHandler ? m_AudioHandler->getOutputVolume() : 0;
}

bool MediaAudioHelper::getSystemMute() const
{
    return m_AudioHandler && m_AudioHandler->isOutputMuted();
}

bool MediaAudioHelper::isUsingHeadset() const
{
    return m_AudioHandler && m_AudioHandler->isUsingHeadset();
}

void MediaAudioHelper::setSystemVolume(int volume)
{
    if (m_AudioHandler)
        m_AudioHandler->setOutputVolume(volume);
}

void MediaAudioHelper::setSystemMute(bool mute)
{
    if (m_AudioHandler)
        m_AudioHandler->setOutputMute(mute);
}

void MediaAudioHelper::setIsUsingHeadset(bool isUsingHeadset)
{
    if (!m_AudioHandler)
        return;
    m_AudioHandler->setUsingHeadset(isUsingHeadset);
    // Emitted here because no handler signal is connected for the headset choice; it fires even
    // when the value is unchanged.
    emit usingHeadsetChanged(isUsingHeadset);
}

void MediaAudioHelper::outputMuteChanged()
{
    emit systemMuteChanged(getSystemMute());
}

void MediaAudioHelper::outputVolumeChanged()
{
    emit systemVolumeChanged(getSystemVolume());
}

} // namespace Providers
