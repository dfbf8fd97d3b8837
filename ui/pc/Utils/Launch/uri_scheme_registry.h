#pragma once

#include <QtCore/QString>

namespace Utils {

// Writes the current user's registry entries that make the program the
// handler of its URL schemes. The results of the writes are not checked: a
// user who may not write these keys keeps the schemes unregistered.
class UriSchemeRegistry
{
public:
    // The dial scheme "olvane" through "olvaneTEL", with the capabilities key
    // of organisation\application and its registered-applications entry.
    static void registerDialScheme(const QString &programFile, const QString &organisation,
                                   const QString &application);
    // One scheme whose command hands the link over as "--%l"; enable false
    // removes the scheme's key with everything below it.
    static void registerScheme(bool enable, const QString &name, const QString &scheme,
                               const QString &programFile);
};

} // namespace Utils
