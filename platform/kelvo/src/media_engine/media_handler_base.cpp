#include "kelvo/media_engine/media_handler_base.h"

#include "../sim/server_link.h"
#include "kelvo/media_engine/i_media_handler_audio.h"

namespace Kelvo {
namespace MediaEngine {

namespace {

const QString kObjectName = QStringLiteral("KelvoMediaHandler");

} // namespace

MediaHandlerBase::MediaHandlerBase(QObject *parent)
    : QObject(parent)
    , m_Audio(new IMediaHandlerAudio(this))
{
    setObjectName(kObjectName);
}

MediaHandlerBase *MediaHandlerBase::This()
{
    Sim::ServerLink *server = Sim::ServerLink::of(nullptr);
    if (!server)
        return nullptr;
    auto *handler = server->findChild<MediaHandlerBase *>(kObjectName, Qt::FindDirectChildrenOnly);
    return handler ? handler : new MediaHandlerBase(server);
}

} // namespace MediaEngine
} // namespace Kelvo
