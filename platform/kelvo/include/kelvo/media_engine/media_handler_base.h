#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MediaEngine {

class IMediaHandlerAudio;

// The media engine of the client made last: its audio output plays the
// program's sounds. It lives with that client's server.
class KELVO_EXPORT MediaHandlerBase : public QObject
{
    Q_OBJECT
public:
    // The media engine; null while no client exists.
    static MediaHandlerBase *This();

    IMediaHandlerAudio *GetMediaHandlerAudio() const { return m_Audio; }

private:
    explicit MediaHandlerBase(QObject *parent);

    IMediaHandlerAudio *m_Audio;
};

} // namespace MediaEngine
} // namespace Kelvo
