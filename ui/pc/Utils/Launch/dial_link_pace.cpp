/*
 * Paces dial links from one remembered time, which a dropped link leaves untouched, so dropped
 * links do not prolong the wait.
 */
#include "dial_link_pace.h"

#include <chrono>

namespace Utils {

namespace {

qint64 steadyNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

DialLinkPace::DialLinkPace(std::function<qint64()> nowMs)
    : m_NowMs(nowMs ? std::move(nowMs) : steadyNowMs)
{ }

bool DialLinkPace::allows()
{
    const qint64 now = m_NowMs();
    // After a dial at 0 ms, a link at 1500 is dropped and one at 2000 passes, since 2000 is not
    // below the limit.
    if (m_Dialled && now - m_LastDialMs < MinIntervalMs)
        return false;
    m_Dialled = true;
    m_LastDialMs = now;
    return true;
}

void DialLinkPace::forget()
{
    m_Dialled = false;
}

} // namespace Utils
