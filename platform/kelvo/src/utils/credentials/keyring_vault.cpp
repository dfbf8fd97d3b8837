#include "keyring_vault.h"

#include <quor/apache_logger.h>

#include <qt5keychain/keychain.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <memory>
#include <type_traits>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

const QString s_Service = QStringLiteral("Pellam");

// Whether a session bus can be reached without starting one: its address is
// set, or the user's runtime folder holds its socket. Without either, D-Bus
// would launch a bus of its own (dbus-launch) for a Secret Service that
// cannot be there, delaying the first window.
bool sessionBusKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir::isAbsolutePath(runtime)
        && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// What a keychain job answered.
struct Answer
{
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QByteArray data;
    QSemaphore done;
};

// The thread the keychain jobs run on: their answers come through an event
// loop, and the caller's own loop must not run meanwhile (it would deliver
// whatever else is queued in the middle of the caller's work).
class KeyringThread
{
public:
    static QThread *get()
    {
        static KeyringThread thread;
        return &thread.m_Thread;
    }

private:
    KeyringThread()
    {
        m_Thread.setObjectName(QStringLiteral("keyring"));
        m_Thread.start();
    }
    ~KeyringThread()
    {
        m_Thread.quit();
        m_Thread.wait();
    }
    QThread m_Thread;
};

// Runs the job made by make on the keyring thread and waits for its answer;
// null when none came in time (the job then ends on its own).
template<typename Job, typename Make>
std::shared_ptr<Answer> run(Make make)
{
    auto answer = std::make_shared<Answer>();
    QObject *context = new QObject;
    context->moveToThread(KeyringThread::get());
    QMetaObject::invokeMethod(context, [context, make, answer] {
        Job *job = make();
        QObject::connect(job, &QKeychain::Job::finished, context, [context, job, answer] {
            answer->error = job->error();
            answer->errorText = job->errorString();
            if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
                answer->data = job->binaryData();
            answer->done.release();
            context->deleteLater();
        });
        job->start();
    });
    if (!answer->done.tryAcquire(1, KeyringVault::AnswerTimeoutMs))
        return nullptr;
    return answer;
}

} // namespace

KeyringVault::KeyringVault(const QString &key)
    : m_Key(key)
{ }

std::unique_ptr<KeyringVault> KeyringVault::open(const QString &storePath, QString *reason)
{
    if (!sessionBusKnown()) {
        *reason = QStringLiteral("no session bus: DBUS_SESSION_BUS_ADDRESS is unset and the "
                                 "runtime folder has no bus socket");
        return nullptr;
    }
    std::unique_ptr<KeyringVault> vault(new KeyringVault(QFileInfo(storePath).absoluteFilePath()));
    const QString key = vault->m_Key;
    const auto answer = run<QKeychain::ReadPasswordJob>([key] {
        auto *job = new QKeychain::ReadPasswordJob(s_Service);
        job->setKey(key);
        return job;
    });
    if (!answer) {
        *reason
            = QStringLiteral("the Secret Service did not answer within %1 ms").arg(AnswerTimeoutMs);
        return nullptr;
    }
    if (answer->error == QKeychain::EntryNotFound)
        return vault;
    if (answer->error != QKeychain::NoError) {
        *reason = QStringLiteral("no Secret Service (error %1: %2)")
                      .arg(int(answer->error))
                      .arg(answer->errorText);
        return nullptr;
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer->data);
    if (document.isObject())
        vault->m_Passwords = document.object();
    else
        LOG_ERROR << "The Secret Service item of the remembered passwords holds no JSON object; "
                     "starting with none remembered";
    return vault;
}

QString KeyringVault::description() const
{
    return QStringLiteral("the desktop's Secret Service");
}

bool KeyringVault::save(const QJsonObject &passwords)
{
    const QString key = m_Key;
    const QByteArray data = QJsonDocument(passwords).toJson(QJsonDocument::Compact);
    const auto answer = run<QKeychain::WritePasswordJob>([key, data] {
        auto *job = new QKeychain::WritePasswordJob(s_Service);
        job->setKey(key);
        job->setBinaryData(data);
        return job;
    });
    if (!answer || answer->error != QKeychain::NoError) {
        LOG_ERROR << "The Secret Service did not keep the remembered passwords: "
                  << (answer ? answer->errorText : QStringLiteral("no answer in time"));
        return false;
    }
    m_Passwords = passwords;
    return true;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
