/*
 * Routes Qt's messages into the program's log, or drops them. The QML-aware handler offers a
 * message to the QML logger and passes on what that does not take to the plain handler, which maps
 * the type to a level and writes it. Both the plain and the silent handler abort on a fatal
 * message, so switching logging off does not let the program run on after one.
 */
#include "log_message_handlers.h"

#include "libqml/utils/logger.h"

#include <quor/apache_logger.h>

#include <cstdlib>

namespace Utils {
namespace LogMessageHandlers {

int levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return Quor::Core::Logging::Debug;
    case QtInfoMsg:
        return Quor::Core::Logging::Info;
    case QtWarningMsg:
        return Quor::Core::Logging::Warning;
    case QtCriticalMsg:
        return Quor::Core::Logging::Error;
    case QtFatalMsg:
        return Quor::Core::Logging::Fatal;
    }
    // Reached only by a type outside the cases above.
    return Quor::Core::Logging::Trace;
}

void qtLogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt leaves file and function null when a message carries no source position, hence the empty
    // strings.
    Quor::Core::Logging::ApacheLogger(context.file ? context.file : "", context.line,
                                      context.function ? context.function : "", levelOf(type),
                                      "QtLogger")
        << message;
    if (type == QtFatalMsg)
        std::abort();
}

void qmlAwareMessageHandler(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (QML::Logger::logEncodedMessage(message, context))
        return;
    qtLogMessageHandler(type, context, message);
}

void silentMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context)
    Q_UNUSED(message)
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace LogMessageHandlers
} // namespace Utils
