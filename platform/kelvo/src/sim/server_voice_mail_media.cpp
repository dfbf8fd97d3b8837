// The media of the signed-in user's voice mails: the file the world names for
// a message, or for a video message without one a short clip made on first
// request in the user's private temporary folder. The answer is the local path
// that the client's player opens, as after a download.
#include "server.h"
#include "voice_mail_clip.h"

#include "kelvo/utils/path.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace Kelvo {
namespace Sim {

namespace {

// The clip shows a few seconds; a long message is not worth drawing whole.
constexpr int s_MaxClipSeconds = 6;
constexpr int s_DefaultClipSeconds = 4;

} // namespace

Server::Reply Server::handleFetchVoiceMailMedia(const QJsonObject &args)
{
    const QString id = args.value(QLatin1String("entryId")).toString();
    for (const VoicemailMessage &message : qAsConst(m_World.voicemail)) {
        if (message.id != id || !isOwnHistory(message.account))
            continue;
        const QString path = message.media.isEmpty() ? generatedVoiceMailMedia(message)
                                                     : picturePath(message.media);
        if (path.isEmpty() && !message.video)
            return Reply::failure(NotFound, QStringLiteral("The voice mail has no media."));
        if (!QFileInfo(path).isFile()) {
            LOG_WARNING << "Voice mail " << id << ": media " << path << " cannot be read";
            return Reply::failure(NotFound, QStringLiteral("The voice mail's media is missing."));
        }
        return Reply{Ok, QString(), {{QStringLiteral("path"), QFileInfo(path).absoluteFilePath()}}};
    }
    return Reply::failure(NotFound, QStringLiteral("No such voicemail message."));
}

// Empty for an audio message (it has no clip) or when the folder or the file
// cannot be written (logged).
QString Server::generatedVoiceMailMedia(const VoicemailMessage &message)
{
    if (!message.video)
        return QString();
    const QString known = m_GeneratedVoiceMailMedia.value(message.id);
    if (!known.isEmpty() && QFileInfo(known).isFile())
        return known;
    const QString folder = Utils::Path::tempPath();
    if (folder.isEmpty())
        return QString();
    QString name = message.id;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString path = folder + QStringLiteral("/voice-mail-") + name + QStringLiteral(".avi");
    const DirectoryEntry *caller = findUser(message.from);
    const int seconds = message.durationSec > 0 ? qMin(s_MaxClipSeconds, message.durationSec)
                                                : s_DefaultClipSeconds;
    const VoiceMailClip clip(caller ? caller->displayName() : message.from, seconds);
    if (!clip.write(path))
        return QString();
    LOG_INFO << "Video voice mail " << message.id << " made: " << clip.frameCount() << " frames in "
             << path;
    m_GeneratedVoiceMailMedia.insert(message.id, path);
    return path;
}

} // namespace Sim
} // namespace Kelvo
