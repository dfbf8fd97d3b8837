/*
 * Keeps a line of waiting notices and, apart from it, at most one current notice. enqueue() only
 * adds to the line, and takeNext() alone moves a notice into the current place, so the view has to
 * call it again once finishCurrent() has freed that place. A notice whose kind is empty stands for
 * "none", which hasCurrent() relies on. The change signals tell QML to read the lists again, as
 * pending() and current() build new maps at each call.
 */
#include "notice_queue_rules.h"

namespace Utils {
namespace Communications {

namespace {

const QString s_Microphone = QStringLiteral("microphone");
const QString s_StartVideo = QStringLiteral("startVideo");
// Controls that need no visible item: the bubble shows without a connector.
const QStringList s_FreeControls{QStringLiteral("callControls"), QStringLiteral("none")};

} // namespace

NoticeQueueRules::NoticeQueueRules(QObject *parent)
    : QObject(parent)
{ }

void NoticeQueueRules::setAccepting(bool accepting)
{
    // Turning this off stops new notices only: those already waiting stay and can still be taken.
    if (accepting == m_Accepting)
        return;
    m_Accepting = accepting;
    emit acceptingChanged();
}

QVariantMap NoticeQueueRules::toMap(const Notice &notice)
{
    return {{QStringLiteral("kind"), notice.kind},
            {QStringLiteral("text"), notice.text},
            {QStringLiteral("control"), notice.control}};
}

QVariantList NoticeQueueRules::pending() const
{
    QVariantList list;
    for (const Notice &notice : m_Pending)
        list.append(toMap(notice));
    return list;
}

QVariantMap NoticeQueueRules::current() const
{
    return hasCurrent() ? toMap(m_Current) : QVariantMap();
}

void NoticeQueueRules::enqueue(const QString &kind, const QString &text, const QString &control)
{
    // An empty kind is refused because hasCurrent() would take such a notice for no notice at all.
    if (!m_Accepting || kind.isEmpty())
        return;
    // Earlier microphone notices are out of date once a new one comes. If one is showing,
    // currentChanged goes out here, before the new notice is in the line.
    if (kind == s_Microphone) {
        m_Pending.erase(std::remove_if(m_Pending.begin(), m_Pending.end(),
                                       [](const Notice &n) { return n.kind == s_Microphone; }),
                        m_Pending.end());
        if (m_Current.kind == s_Microphone)
            finishCurrent();
    }
    const Notice notice{kind, text, control};
    // With [a, startVideo] waiting, b gives [a, b, startVideo]. Only the last place is looked at,
    // and a second startVideo is simply appended.
    if (!m_Pending.isEmpty() && m_Pending.last().kind == s_StartVideo && kind != s_StartVideo)
        m_Pending.insert(m_Pending.size() - 1, notice);
    else
        m_Pending.append(notice);
    emit pendingChanged();
}

bool NoticeQueueRules::controlShown(const Notice &notice, QJSValue isShown) const
{
    // Without a callable isShown, only notices with a free control pass.
    return needsNoControl(notice.control)
        || (isShown.isCallable() && isShown.call({notice.control}).toBool());
}

bool NoticeQueueRules::takeNext(const QJSValue &isShown)
{
    if (hasCurrent())
        return false;
    bool taken = false;
    int index = 0;
    // The loop steps once more after a hit, so index ends one past the taken notice and equals the
    // number to remove. With [a, b, c] and only b shown, index is 2: b is copied from place 1, a
    // and b are removed, c stays. Without a hit index equals the size and the whole line is
    // emptied.
    for (; index < m_Pending.size() && !taken; ++index)
        taken = controlShown(m_Pending.at(index), isShown);
    const Notice next = taken ? m_Pending.at(index - 1) : Notice();
    m_Pending.remove(0, index);
    // Sent before the notice becomes current, so handlers of this signal still find no current
    // notice.
    emit pendingChanged();
    if (taken)
        setCurrent(next);
    return taken;
}

void NoticeQueueRules::setCurrent(const Notice &notice)
{
    m_Current = notice;
    emit currentChanged();
}

void NoticeQueueRules::finishCurrent()
{
    if (hasCurrent())
        setCurrent(Notice());
}

bool NoticeQueueRules::needsNoControl(const QString &control) const
{
    return s_FreeControls.contains(control);
}

void NoticeQueueRules::clear()
{
    // The accepting flag is left as it is, so new notices can be queued right after this if they
    // could before.
    m_Pending.clear();
    emit pendingChanged();
    finishCurrent();
}

} // namespace Communications
} // namespace Utils
