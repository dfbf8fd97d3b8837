#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace LoggedInUser {

// Who is signed in to the operating system. On Windows the library reads the
// security identifier of the desktop's user; this platform has none, so the
// identifier stays empty unless it is set (as tests do).
class KELVO_EXPORT LoggedInUserData
{
public:
    static QString getLoggedInUserSid();
    static void setLoggedInUserSid(const QString &sid);
};

} // namespace LoggedInUser
} // namespace Kelvo
