#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {

// The session as QML sees it; it grows with the session's QML interface.
class KELVO_EXPORT SessionModel : public QObject
{
    Q_OBJECT
public:
    explicit SessionModel(QObject *parent = nullptr);
};

} // namespace Sessions
} // namespace Kelvo
