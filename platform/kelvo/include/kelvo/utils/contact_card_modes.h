#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// The modes in which a contact card shows a contact.
class KELVO_EXPORT ContactCardModes : public QObject
{
    Q_OBJECT
public:
    enum Mode { None = 0, ViewMode = 1, AddMode = 2, EditMode = 3, ReadOnlyMode = 4 };
    Q_ENUM(Mode)
};

} // namespace Utils
} // namespace Kelvo
