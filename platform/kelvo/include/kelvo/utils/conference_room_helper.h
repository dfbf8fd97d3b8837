#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Services of the conference-room variant; grows with that variant.
class KELVO_EXPORT ConferenceRoomHelper : public QObject
{
    Q_OBJECT
public:
    explicit ConferenceRoomHelper(QObject *parent = nullptr);
};

} // namespace Utils
} // namespace Kelvo
