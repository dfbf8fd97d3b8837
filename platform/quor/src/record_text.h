#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Quor {
namespace Core {
namespace Logging {

// The text of a record as the log file receives it: one line whatever the
// record holds, so that no outside text can start a line of its own, and
// without the secrets that launch links and URLs carry.
class RecordText
{
public:
    // Masks the values of secret query items (pwd, password, token ...),
    // replaces the payload of links of the hidden schemes by its length and
    // escapes control characters (a newline becomes "\n", ESC "\x1b")
    // and direction marks (U+202E becomes "\u202e").
    static QString forFile(const QString &message);
    // Links "scheme:payload" (and "--scheme:payload") are logged by the
    // payload's length only from now on.
    static void hidePayloadsOf(const QString &scheme);
    // The secret and its percent-encoded form are logged as "***" from now on.
    static void maskSecret(const QString &secret);

private:
    static QString maskSecrets(const QString &text);
    static QString maskSecretQueryValues(const QString &text);
    static QString hidePayloads(const QString &text);
    static QString escapeControlCharacters(const QString &text);
};

} // namespace Logging
} // namespace Core
} // namespace Quor
