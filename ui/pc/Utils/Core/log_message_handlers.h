#pragma once

#include <QtCore/QtGlobal>

namespace Utils {

// The Qt message handlers of the program. Qt may call them on any thread;
// they keep no state of their own.
namespace LogMessageHandlers {

// Writes Qt's message through the "QtLogger" logger.
void qtLogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Lets the QML logger take its encoded messages first, then logs the rest.
void qmlAwareMessageHandler(QtMsgType type, const QMessageLogContext &context,
                            const QString &message);
// Drops every message while logging is off.
void silentMessageHandler(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);

int levelOf(QtMsgType type);

} // namespace LogMessageHandlers
} // namespace Utils
