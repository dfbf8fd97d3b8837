/*
 * Binds a non-blocking Unix stream socket to a path and hands out its connections through a
 * signal. When the read notifier fires, acceptPending() drains the backlog and emits accepted()
 * for each descriptor. If descriptors run out, one held in reserve is given up to take and close a
 * waiting connection; if it cannot be reopened, the notifier rests until a timer fires. m_Fd,
 * m_Path and m_Notifier are set together once listening succeeds and reset together by close().
 */
#include "local_listener.h"

#include <quor/apache_logger.h>

#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int Backlog = 16;
constexpr int DescriptorRetryMs = 1000;

int openSpareDescriptor()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}
} // namespace

LocalListener::LocalListener(QObject *parent)
    : QObject(parent)
    , m_SpareFd(openSpareDescriptor())
{ }

LocalListener::~LocalListener()
{
    close();
    if (m_SpareFd >= 0)
        ::close(m_SpareFd);
}

bool LocalListener::listen(const QString &path, QString *error)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte stays free for the terminating zero: with the 108 bytes Linux gives sun_path, a
    // name of 107 fits and one of 108 is refused.
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        *error = QStringLiteral("the path is too long for a local socket");
        return false;
    }
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The mode is narrowed between bind() and listen(), so nobody can connect while the file still
    // has the mode the umask gave it.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::chmod(name.constData(), 0600) != 0 || ::listen(fd, Backlog) != 0) {
        *error = qt_error_string(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_Fd = fd;
    m_Path = path;
    m_Notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &LocalListener::acceptPending);
    return true;
}

void LocalListener::close()
{
    if (m_Fd < 0)
        return;
    // The notifier goes before its descriptor is closed, so it never watches a number that is
    // closed or reused.
    delete m_Notifier;
    m_Notifier = nullptr;
    ::close(m_Fd);
    m_Fd = -1;
    ::unlink(QFile::encodeName(m_Path).constData());
    m_Path.clear();
}

void LocalListener::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(m_Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            m_ToldLackOfDescriptors = false;
            emit accepted(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
            continue;
        case EMFILE:
        case ENFILE:
            refuseOneForLackOfDescriptors();
            return;
        default: // EAGAIN: nothing left; anything else: this attempt only
            return;
        }
    }
}

// Without a free descriptor the waiting connection would wake the notifier
// again and again: the spare descriptor makes room to take it and close it.
void LocalListener::refuseOneForLackOfDescriptors()
{
    if (!m_ToldLackOfDescriptors)
        LOG_WARNING << "Instance connections refused: no file descriptor left";
    m_ToldLackOfDescriptors = true;
    if (m_SpareFd >= 0) {
        ::close(m_SpareFd);
        const int fd = ::accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        m_SpareFd = openSpareDescriptor();
    }
    if (m_SpareFd < 0)
        pauseUntilDescriptorsAreFree();
}

// No spare descriptor either: stop listening for a moment instead of spinning.
void LocalListener::pauseUntilDescriptorsAreFree()
{
    m_Notifier->setEnabled(false);
    // With the notifier as context, close() also cancels the retry by deleting it, and the lambda
    // never meets a null m_Notifier.
    QTimer::singleShot(DescriptorRetryMs, m_Notifier, [this] {
        if (m_SpareFd < 0)
            m_SpareFd = openSpareDescriptor();
        m_Notifier->setEnabled(true);
    });
}
