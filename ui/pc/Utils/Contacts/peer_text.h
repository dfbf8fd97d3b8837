#pragma once

#include <QtCore/QString>

namespace Utils {

// Text that a server or a peer controls (a name, a status text), made safe to
// show in one row: line breaks and other control characters become blanks,
// and text that carries direction marks or right-to-left letters is isolated
// (FSI ... PDI, with its own isolates balanced) so that it cannot reorder
// what is shown beside it.
class PeerText
{
public:
    static QString forDisplay(const QString &text);
};

} // namespace Utils
