#include "kelvo/media_engine/media_handler_base.h"

#include "kelvo/media_engine/i_media_handler_audio.h"

#include <QtCore/QList>

namespace Kelvo {
namespace MediaEngine {

namespace {

const QString kObjectName = QStringLiteral("KelvoMediaHandler");

// The media engines of the clients that exist, oldest first.
QList<MediaHandlerBase *> &engines()
{
    static QList<MediaHandlerBase *> list;
    return list;
}

} // namespace

MediaHandlerBase::MediaHandlerBase(QObject *parent)
    : QObject(parent)
    , m_Audio(new IMediaHandlerAudio(this))
{
    setObjectName(kObjectName);
    engines().append(this);
}

MediaHandlerBase::~MediaHandlerBase()
{
    engines().removeAll(this);
}

MediaHandlerBase *MediaHandlerBase::This()
{
    return engines().isEmpty() ? nullptr : engines().constLast();
}

} // namespace MediaEngine
} // namespace Kelvo
