#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Texts the library shows but the client translates: the client implements
// the operations below and hands its provider to the library.
class KELVO_EXPORT StringProvider
{
public:
    virtual ~StringProvider();
    // The name shown for a participant nobody knows; an empty text when
    // emptyText is true (the view then shows the address alone).
    virtual QString unknownText(bool emptyText) const = 0;
};

} // namespace Utils
} // namespace Kelvo
