#include "kelvo/media_engine/call_controller_base.h"

#include "kelvo/media_engine/i_media_handler_audio.h"

namespace Kelvo {
namespace MediaEngine {

CallControllerBase::CallControllerBase(QObject *parent)
    : QObject(parent)
    , m_Audio(new IMediaHandlerAudio(this))
{ }

} // namespace MediaEngine
} // namespace Kelvo
