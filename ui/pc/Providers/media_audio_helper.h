#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace MediaEngine {
class IMediaHandlerAudio;
}
} // namespace Kelvo

namespace Providers {

// The media engine's output volume, mute and audio device for QML. The
// volume is kept across runs; while the handler is gone every reading is 0
// or false and every change does nothing.
class MediaAudioHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int systemVolume READ getSystemVolume NOTIFY systemVolumeChanged)
    Q_PROPERTY(bool systemMute READ getSystemMute NOTIFY systemMuteChanged)
    Q_PROPERTY(bool usingHeadset READ isUsingHeadset NOTIFY usingHeadsetChanged)

public:
    // Sets the handler's volume to the one kept from the last run.
    MediaAudioHelper(Kelvo::MediaEngine::IMediaHandlerAudio *audioHandler, QObject *parent);
    // Keeps the handler's volume for the next run.
    ~MediaAudioHelper() override;

    int getSystemVolume() const;
    bool getSystemMute() const;
    bool isUsingHeadset() const;

signals:
    void systemVolumeChanged(int volume);
    void systemMuteChanged(bool mute);
    void usingHeadsetChanged(bool isUsingHeadset);

public slots:
    void setSystemVolume(int volume);
    void setSystemMute(bool mute);
    void setIsUsingHeadset(bool isUsingHeadset);
    void outputMuteChanged();
    void outputVolumeChanged();

private:
    QPointer<Kelvo::MediaEngine::IMediaHandlerAudio> m_AudioHandler;
};

} // namespace Providers
