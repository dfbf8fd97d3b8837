/*
 * Maps a session manager error to the title and text shown to the user. The entry point
 * sessionErrorText picks the message by error code and passes sign-in failures to a file-local
 * helper, which also looks at whether a smart card was used. The connection and configuration
 * messages have functions of their own, so callers can show them without an error code. Only the
 * sign-in helper sets the authenticationFailure flag; the other messages carry false.
 */
#include "session_error_text.h"

#include <QtCore/QCoreApplication>

namespace Utils {

namespace {

using Kelvo::Sessions::SessionManagerBase;

// The PIV check comes before the error code, so a card sign-in gets the card text even for
// UserExpired. Without a card, UserExpired gets its own text and any other code the wrong-password
// text.
SessionErrorText authenticationFailure(SessionManagerBase::Error error, bool pivLogin)
{
    SessionErrorText message;
    message.authenticationFailure = true;
    message.title = pivLogin ? QCoreApplication::translate("Application", "Sign in Failed",
                                                           "ERROR TITLE for Authentication failed")
                             : QCoreApplication::translate("Application", "Unable to login",
                                                           "ERROR TITLE for Authentication failed");
    if (pivLogin)
        message.text = QCoreApplication::translate(
            "Application", "Could not authenticate your PIV Card. Contact your administrator.",
            "ERROR DESCRIPTION Authentication failed");
    else if (error == SessionManagerBase::UserExpired)
        message.text
            = QCoreApplication::translate("Application", "expiredUserError", "DO NOT TRANSLATE");
    else
        message.text = QCoreApplication::translate(
            "Application", "You've entered an incorrect username or password.",
            "ERROR DESCRIPTION Authentication failed");
    return message;
}

} // namespace

SessionErrorText connectionErrorText()
{
    // The braces fill title, text and authenticationFailure in the order the struct declares them.
    // Swapping the two QString members there would still compile but exchange title and text. The
    // last argument of each translate call is part of the key Qt looks the translation up by, so
    // editing it can lose an existing translation.
    return {QCoreApplication::translate(
                "Application", "Connection Error",
                "ERROR TITLE for Connection to server failed. Try again later. If the problem "
                "persists please contact your service provider."),
            QCoreApplication::translate(
                "Application",
                "Connection to server failed. Try again later. If the problem persists please "
                "contact your service provider.",
                "ERROR DESCRIPTION Connection to server failed. Try again later. If the "
                "problem persists please contact your service provider."),
            false};
}

SessionErrorText configurationErrorText()
{
    return {QCoreApplication::translate(
                "Application", "Login Failed",
                "ERROR TITLE for Configuration error, please contact your service provider."),
            QCoreApplication::translate(
                "Application", "Configuration error, please contact your service provider.",
                "ERROR DESCRIPTION Configuration error, please contact your service provider."),
            false};
}

SessionErrorText sessionErrorText(SessionManagerBase::Error error, bool pivLogin)
{
    switch (error) {
    case SessionManagerBase::NetworkError:
        // The title reads the same as in connectionErrorText, but its disambiguation text differs,
        // so translators can word the two separately.
        return {
            QCoreApplication::translate(
                "Application", "Connection Error",
                "ERROR TITLE for Client is unable to connect to the server. Check your internet "
                "connection. If the problem persists please contact your service provider."),
            QCoreApplication::translate(
                "Application",
                "Client is unable to connect to the server. Check your internet connection. "
                "If the problem persists please contact your service provider.",
                "ERROR DESCRIPTION Client is unable to connect to the server. Check your "
                "internet connection. If the problem persists please contact your service "
                "provider."),
            false};
    case SessionManagerBase::AuthenticationFailed:
    case SessionManagerBase::UserExpired:
        return authenticationFailure(error, pivLogin);
    // A session that ended this way is reported as a connection problem with the flag false, so it
    // does not count as a wrong password or an expired account.
    case SessionManagerBase::SessionExpired:
    case SessionManagerBase::ForcedLogout:
        return connectionErrorText();
    case SessionManagerBase::DeviceNotRegistered:
        return {QCoreApplication::translate(
                    "Application", "Failed to retrieve configuration",
                    "ERROR TITLE for This device is not properly registered. Please contact your "
                    "system administrator."),
                QCoreApplication::translate(
                    "Application",
                    "This device is not properly registered. Please contact your system "
                    "administrator.",
                    "ERROR DESCRIPTION This device is not properly registered. Please contact "
                    "your system administrator."),
                false};
    // Catches every code without a case above, so a newly added error shows the configuration
    // message until it gets its own case.
    default:
        return configurationErrorText();
    }
}

} // namespace Utils
