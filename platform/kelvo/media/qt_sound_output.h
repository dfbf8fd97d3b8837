#pragma once

#include "kelvo/media_engine/media_backend.h"

#include <QtCore/QMetaObject>
#include <QtCore/QUrl>

class QSoundEffect;

namespace Kelvo {
namespace MediaEngine {

// A sound output on a QSoundEffect of the source, taken from the idle ones
// and given back to them when the output is destroyed.
class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput(const QUrl &source, std::function<void()> ended);
    // Silences the sound and keeps its effect for the next output of the source.
    ~QtSoundOutput() override;

    void play(qreal volume, bool loop) override;
    void stop() override;

private:
    QUrl m_Source;
    QSoundEffect *m_Effect;
    QMetaObject::Connection m_Ended;
};

} // namespace MediaEngine
} // namespace Kelvo
