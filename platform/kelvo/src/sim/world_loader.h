#pragma once

#include "directory_index.h"
#include "world.h"

#include <QtCore/QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Kelvo {
namespace Sim {

// Reads a world file, with the built-in world in its place when the file is
// not usable, on a thread of its own, and indexes its directory there, so a
// large world costs the first window nothing. The thread first only looks
// whether the file names request rules at all, then waits for proceed() (or
// for anybody waiting for the world) before it scans the head and reads the
// rest, so that the reading does not compete with the start for the
// processor and the memory. The head (latency, request rules, branding) is
// ready first, the whole world later; each wait blocks only until its part is
// there. headDone runs on the loading thread once the head is ready, done once
// the world is. A loader destroyed before it proceeded reads nothing more.
class WorldLoader
{
public:
    struct Result
    {
        World world;
        QString source;
        DirectoryIndex index;
        // The directory's entries by their addresses (addressIndexOf).
        QHash<QString, int> addressIndex;
        // Why the world file named was not used (empty when it was, or none was named).
        QString fileError;
        // Why the built-in world was not used either (empty when it was).
        QString builtInError;
    };

    WorldLoader(const QString &path, const QString &builtInPath, std::function<void()> headDone,
                std::function<void()> done);
    ~WorldLoader();
    WorldLoader(const WorldLoader &) = delete;
    WorldLoader &operator=(const WorldLoader &) = delete;

    // The latency and request rules of the world that will be used (a copy: the
    // head of a file that proves unusable is replaced by the built-in one's).
    World head();
    // Whether head() would return at once.
    bool isHeadReady();
    // The request rules of the world that will be used; without waiting for the
    // head when the file names no rules at all.
    QMap<QString, RequestRule> requestRules();
    // The world, once read and indexed (blocks until then); call once.
    Result take();
    // The head and the rest may be read now.
    void proceed();
    // Replaces the callbacks; one already due runs at once, on the calling thread.
    void setCallbacks(std::function<void()> headDone, std::function<void()> done);
    // The world file named (empty: the built-in world).
    QString path() const;

private:
    void run(const QString &path, const QString &builtInPath);
    void publishHead(const World &head);
    // Until proceed() or the loader's end; false at its end.
    bool awaitProceed();

    const QString m_Path;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_HeadReady = false;
    // Whether the file being read names rules at all is known.
    bool m_RulesLooked = false;
    // The file being read has no "requests" member: its rules are known to be none.
    bool m_NoRules = false;
    bool m_Proceed = false;
    bool m_Ending = false;
    bool m_Done = false;
    World m_Head;
    Result m_Result;
    std::function<void()> m_HeadCallback;
    std::function<void()> m_DoneCallback;
    std::thread m_Thread;
};

} // namespace Sim
} // namespace Kelvo
