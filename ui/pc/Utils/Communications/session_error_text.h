#pragma once

#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QString>

namespace Utils {

// The message telling the user why signing in or the session failed.
struct SessionErrorText
{
    QString title;
    QString text;
    // A wrong user name, password or card, or an expired account: the stored
    // sign-in choices no longer hold.
    bool authenticationFailure = false;
};

// The server could not be reached or the connection to it failed.
SessionErrorText connectionErrorText();
// The account's configuration cannot be used.
SessionErrorText configurationErrorText();
// pivLogin: the sign-in was made with a smart card.
SessionErrorText sessionErrorText(Kelvo::Sessions::SessionManagerBase::Error error, bool pivLogin);

} // namespace Utils
