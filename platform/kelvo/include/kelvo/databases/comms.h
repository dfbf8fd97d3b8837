#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Databases {

// The signed-in user's store of communications (chat messages and file
// transfers by conversation). This library keeps them on the server, so
// the store holds nothing locally; it names the store for history queries.
class KELVO_EXPORT Comms : public QObject
{
    Q_OBJECT
public:
    explicit Comms(QObject *parent = nullptr);
};

} // namespace Databases
} // namespace Kelvo
