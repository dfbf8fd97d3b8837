#include "world_loader.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#ifdef __GLIBC__
#    include <malloc.h>
#endif

namespace Kelvo {
namespace Sim {

namespace {

// Whether the bytes hold "requests" (with its quotes) anywhere. The pages of a
// mapped file are faulted in at once rather than one fault at a time, and the
// rare letter is looked for with memchr, much faster than memmem's search.
bool namesRules(const QByteArray &bytes)
{
    static const char name[] = "\"requests\"";
    constexpr int rareAt = 3; // the 'q'
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
#ifdef MADV_POPULATE_READ
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = uintptr_t(begin) & ~(page - 1);
    ::madvise(reinterpret_cast<void *>(first), size_t(uintptr_t(end) - first), MADV_POPULATE_READ);
#endif
    for (const char *at = begin + rareAt; at < end;) {
        at = static_cast<const char *>(::memchr(at, name[rareAt], size_t(end - at)));
        if (!at)
            return false;
        if (end - (at - rareAt) >= qint64(sizeof name - 1)
            && ::memcmp(at - rareAt, name, sizeof name - 1) == 0)
            return true;
        ++at;
    }
    return false;
}

} // namespace

WorldLoader::WorldLoader(const QString &path, const QString &builtInPath,
                         std::function<void()> headDone, std::function<void()> done)
    : m_Path(path)
    , m_HeadCallback(std::move(headDone))
    , m_DoneCallback(std::move(done))
    , m_Thread([this, path, builtInPath] { run(path, builtInPath); })
{ }

WorldLoader::~WorldLoader()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Ending = true;
        m_Changed.notify_all();
    }
    if (m_Thread.joinable())
        m_Thread.join();
}

void WorldLoader::proceed()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Proceed = true;
    m_Changed.notify_all();
}

bool WorldLoader::awaitProceed()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Proceed || m_Ending; });
    return !m_Ending;
}

void WorldLoader::publishHead(const World &head)
{
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Head = head;
        m_HeadReady = true;
        m_Changed.notify_all();
        callback = m_HeadCallback;
    }
    if (callback)
        callback();
}

void WorldLoader::setCallbacks(std::function<void()> headDone, std::function<void()> done)
{
    bool headReady = false;
    bool worldDone = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_HeadCallback = headDone;
        m_DoneCallback = done;
        headReady = m_HeadReady;
        worldDone = m_Done;
    }
    // What happened before they were given is told now, once.
    if (headReady && headDone)
        headDone();
    if (worldDone && done)
        done();
}

QString WorldLoader::path() const
{
    return m_Path;
}

void WorldLoader::run(const QString &path, const QString &builtInPath)
{
    Result result;
    bool headPublished = false;
    // Reads one world file; the head is published as soon as it is known.
    auto read = [&](const QString &file, QString *error) {
        // Mapped, not copied: the head is found in the file's own pages, and the
        // mapping goes once the world is read from it.
        QFile mapping;
        QByteArray bytes;
        if (!World::mapFile(file, &mapping, &bytes, error))
            return false;
        // A quick look for the rules' name spares the start the scan for the head
        // when there are none (the usual world file).
        if (!headPublished) {
            const bool none = !namesRules(bytes);
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_NoRules = none;
            m_RulesLooked = true;
            m_Changed.notify_all();
        }
        if (!awaitProceed()) {
            *error = QStringLiteral("not read: the loader ended first");
            return false;
        }
        World head;
        if (!headPublished && World::headFromBytes(bytes, &head)) {
            publishHead(head);
            headPublished = true;
        }
        result.world = World::fromBytes(std::move(bytes), error);
        return error->isEmpty();
    };
    if (!path.isEmpty() && read(path, &result.fileError)) {
        result.source = path;
    } else {
        // A head published from a file that proved unusable is replaced.
        headPublished = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Ending)
                return;
            m_NoRules = false;
            m_RulesLooked = false;
        }
        if (!read(builtInPath, &result.builtInError) && !awaitProceed())
            return;
        if (!result.builtInError.isEmpty())
            result.world = World();
        result.source = builtInPath;
    }
    result.index.rebuild(result.world.directory);
    result.addressIndex = addressIndexOf(result.world.directory, result.world.country);
#ifdef __GLIBC__
    // The document's many small blocks are free now; hand the pages back rather
    // than keep a large world's text and document resident beside its records.
    malloc_trim(0);
#endif
    if (!headPublished)
        publishHead(result.world);
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Result = std::move(result);
        m_Done = true;
        m_Changed.notify_all();
        callback = m_DoneCallback;
    }
    if (callback)
        callback();
}

bool WorldLoader::isHeadReady()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_HeadReady;
}

QMap<QString, RequestRule> WorldLoader::requestRules()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_HeadReady || m_RulesLooked; });
    if (!m_HeadReady && m_NoRules)
        return {};
    m_Proceed = true;
    m_Changed.notify_all();
    m_Changed.wait(lock, [this] { return m_HeadReady; });
    return m_Head.requests;
}

World WorldLoader::head()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Proceed = true;
    m_Changed.notify_all();
    m_Changed.wait(lock, [this] { return m_HeadReady; });
    return m_Head;
}

WorldLoader::Result WorldLoader::take()
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Proceed = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return m_Done; });
    }
    m_Thread.join();
    return std::move(m_Result);
}

} // namespace Sim
} // namespace Kelvo
