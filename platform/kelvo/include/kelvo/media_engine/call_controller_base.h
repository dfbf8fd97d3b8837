#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MediaEngine {

class IMediaHandlerAudio;

// The session's media engine for calls.
class KELVO_EXPORT CallControllerBase : public QObject
{
    Q_OBJECT
public:
    explicit CallControllerBase(QObject *parent = nullptr);

    // The audio output, a child of the controller.
    IMediaHandlerAudio *GetMediaHandlerAudio() const { return m_Audio; }

private:
    IMediaHandlerAudio *m_Audio;
};

} // namespace MediaEngine
} // namespace Kelvo
