#pragma once

#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace MediaEngine {
class SoundEffect;
}
} // namespace Kelvo

namespace Utils {
namespace Sounds {

// Plays one sound file (a Qt resource path or a file chosen by the user)
// through the media engine's audio output: once, repeated until stopped, or
// not at all, as the loop count says.
class TemporaryFilePlayer : public QObject
{
    Q_OBJECT
public:
    TemporaryFilePlayer(Kelvo::Sessions::SessionManagerBase *sessionManager, const QString &file,
                        QObject *parent = nullptr);
    ~TemporaryFilePlayer() override;

    // An empty path keeps the current sound.
    void setFile(const QString &file);
    QString file() const { return m_File; }
    // 1 plays once, 0 nothing, any other value repeats until stopped.
    void setLoops(int loops) { m_Loops = loops; }
    int loops() const { return m_Loops; }
    bool isStopped() const;

    // Plays the file once through the pool of previews; with stopOthers the
    // previews sounding already are deleted first.
    static void playPreview(const QString &file, QObject *parent, bool stopOthers);

public slots:
    virtual void play();
    virtual void stop();

protected:
    Kelvo::Sessions::SessionManagerBase *sessionManager() const { return m_SessionManager; }
    // The user data store the player's settings objects read.
    QString userData() const;
    // Follows a setting's file: a new value is stored and loaded; an empty
    // one is stored but keeps the sound loaded before.
    void followFile(const QString &file);

private:
    QPointer<Kelvo::MediaEngine::SoundEffect> m_Sound;
    int m_Loops = 1;
    QString m_File;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
};

} // namespace Sounds
} // namespace Utils
