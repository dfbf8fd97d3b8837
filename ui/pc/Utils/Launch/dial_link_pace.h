#pragma once

#include <QtCore/QtGlobal>

#include <functional>

namespace Utils {

// How fast launch links may dial. A person opens one link and waits for its
// call to start; links handed over faster than that come from a script or a
// looping page. Rate: a dial link less than MinIntervalMs (2 s) after the
// last link that was let dial is dropped. A link the server refuses does not
// count, so a corrected link may follow it at once.
class DialLinkPace
{
public:
    static constexpr qint64 MinIntervalMs = 2000;

    // nowMs: a monotonic clock in milliseconds; the steady clock if empty.
    explicit DialLinkPace(std::function<qint64()> nowMs = {});

    // Whether a dial link may dial now; when it may, the next is paced from now.
    bool allows();
    // The link let dial last did not dial: the next is not paced by it.
    void forget();

private:
    std::function<qint64()> m_NowMs;
    bool m_Dialled = false;
    qint64 m_LastDialMs = 0;
};

} // namespace Utils
