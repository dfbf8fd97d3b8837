#include "qt_sound_output.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtMultimedia/QSoundEffect>

namespace Kelvo {
namespace MediaEngine {

namespace {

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

QtSoundOutput::QtSoundOutput(const QUrl &source, std::function<void()> ended)
    : m_Source(source)
    , m_Effect(takeEffect(source))
{
    QSoundEffect *effect = m_Effect;
    m_Ended = QObject::connect(effect, &QSoundEffect::playingChanged, [effect, ended] {
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
            ended();
    });
}

QtSoundOutput::~QtSoundOutput()
{
    QObject::disconnect(m_Ended);
    m_Effect->stop();
    idleEffects()[m_Source].append(m_Effect);
}

void QtSoundOutput::play(qreal volume, bool loop)
{
    m_Effect->setVolume(volume);
    m_Effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
    m_Effect->play();
}

void QtSoundOutput::stop()
{
    m_Effect->stop();
}

} // namespace MediaEngine
} // namespace Kelvo
