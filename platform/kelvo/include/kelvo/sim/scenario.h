#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// Lets tests and the demo make the simulated server act. GUI thread only.
class KELVO_EXPORT Scenario
{
public:
    // Back to the world of "KELVO_WORLD_FILE" or the built-in one, no overrides, empty journal.
    static void reset();
    // False (the current world stays) when the world is not usable.
    static bool loadWorld(const QJsonObject &world);
    static bool loadWorldFile(const QString &path);
    // Where the current world came from: a file path, the built-in resource or "(scenario)".
    static QString worldSource();
    static QString worldName();

    // Delay of every answer of the server; a negative value returns to the world's.
    static void setLatency(int milliseconds);
    static void setInitializeFails(bool fail);
    // Delay of the proxy initializer; a negative value returns to the world's.
    static void setProxyInitializerDelay(int milliseconds);

    // The requests made so far: {"time", "request", "args"}, secrets masked.
    static QVector<QJsonObject> journal();
    static void clearJournal();
};

} // namespace Sim
} // namespace Kelvo
