#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

namespace Kelvo {
namespace MediaEngine {

class IMediaHandlerAudio;
class SoundOutput;

// One sound file ready to play on the default audio output (a Qt resource
// path such as ":/sounds/ringing.wav" or a file path). Every play, and every
// stop of a sounding sound, is told to the server, which journals it.
class KELVO_EXPORT SoundEffect : public QObject
{
    Q_OBJECT
public:
    SoundEffect(const QString &file, IMediaHandlerAudio *audio, QObject *parent = nullptr);
    // Silences the sound and keeps its player for the next sound of the file.
    ~SoundEffect() override;

    QString file() const { return m_File; }
    // Plays the file once, or until stopped with loop; false when it did not
    // start (no audio output device).
    bool play(bool loop);
    void stop();
    bool isPlaying() const;

private:
    // Tells the server what the media engine did (a notice of the catalogue), for its journal.
    template<class Notice>
    void notify(const Notice &notice);

    QString m_File;
    std::unique_ptr<SoundOutput> m_Output;
    QPointer<IMediaHandlerAudio> m_Audio;
    bool m_Sounding = false;
    bool m_Looping = false;
};

} // namespace MediaEngine
} // namespace Kelvo
