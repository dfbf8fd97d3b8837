#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MediaEngine {

class SoundEffect;

// The media engine's audio output: volume (0 to 100), mute and the device
// in use (headset or speakers). Local to this computer.
class KELVO_EXPORT IMediaHandlerAudio : public QObject
{
    Q_OBJECT
public:
    static constexpr int s_MaxVolume = 100;
    static constexpr int s_MinVolume = 0;
    // The change of one volumeUp or volumeDown.
    static constexpr int s_VolumeStep = 10;

    explicit IMediaHandlerAudio(QObject *parent = nullptr);

    int getOutputVolume() const { return m_Volume; }
    // Bound to s_MinVolume to s_MaxVolume.
    void setOutputVolume(int volume);
    bool isOutputMuted() const { return m_Muted; }
    void setOutputMute(bool mute);
    bool isUsingHeadset() const { return m_Headset; }
    void setUsingHeadset(bool headset);

    // A new sound for the file (a Qt resource path or a file path), owned by
    // the caller.
    SoundEffect *createSound(const QString &file);
    // The level sounds play at: the output volume, 0 while muted.
    qreal effectVolume() const;
    // Logs once that sounds cannot play for want of an output device.
    void reportNoOutputDevice();

public slots:
    void volumeUp();
    void volumeDown();

signals:
    void outputVolumeChanged();
    // After each change of the volume: whether it now stands at the limit.
    void volumeAtMaximum(bool atMaximum);
    void volumeAtMinimum(bool atMinimum);
    void outputMuteChanged();
    // The device in use stopped working.
    void audioDeviceError();
    void audioOutputSampleRateNotSupported();
    void debugMessage(const QString &msg);

private:
    int m_Volume = 50;
    bool m_Muted = false;
    bool m_Headset = false;
    bool m_NoDeviceReported = false;
};

} // namespace MediaEngine
} // namespace Kelvo
