/*
 * Keeps one SID string for the whole process in a function-local static, empty until the setter
 * replaces it.
 */
#include "kelvo/logged_in_user/logged_in_user_data.h"

namespace Kelvo {
namespace LoggedInUser {

namespace {

QString &storedSid()
{
    static QString sid;
    return sid;
}

} // namespace

QString LoggedInUserData::getLoggedInUserSid()
{
    return storedSid();
}

void LoggedInUserData::setLoggedInUserSid(const QString &sid)
{
    storedSid() = sid;
}

} // namespace LoggedInUser
} // namespace Kelvo
