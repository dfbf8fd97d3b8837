#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
class Client;

namespace MediaEngine {

class IMediaHandlerAudio;

// The media engine of a client: its audio output plays the program's sounds,
// and what it plays is journaled by that client's server. Every client makes
// its own and owns it.
class KELVO_EXPORT MediaHandlerBase : public QObject
{
    Q_OBJECT
public:
    ~MediaHandlerBase() override;

    // The media engine of the newest client that exists; null while no client exists.
    static MediaHandlerBase *This();

    IMediaHandlerAudio *GetMediaHandlerAudio() const { return m_Audio; }

private:
    friend class Kelvo::Client;
    explicit MediaHandlerBase(QObject *parent);

    IMediaHandlerAudio *m_Audio;
};

} // namespace MediaEngine
} // namespace Kelvo
