#include "keyring_vault.h"

#include <quor/apache_logger.h>

#include <qt5keychain/keychain.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

const QString s_Service = QStringLiteral("Pellam");

// A keychain job of the caller's until it has ended; one still running at
// the end (no answer in time) deletes itself once it ends.
template<typename Job>
class JobRun
{
public:
    explicit JobRun(Job *job)
        : m_Job(job)
    {
        m_Job->setAutoDelete(false);
        m_Watch = QObject::connect(m_Job, &QKeychain::Job::finished, [this] { m_Ended = true; });
    }
    ~JobRun()
    {
        QObject::disconnect(m_Watch);
        if (m_Ended)
            delete m_Job;
        else
            m_Job->setAutoDelete(true);
    }
    Job *operator->() const { return m_Job; }
    // Starts the job and waits for its end; false when no answer came in time.
    bool runToEnd()
    {
        QEventLoop loop;
        QObject::connect(m_Job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(KeyringVault::AnswerTimeoutMs, &loop, &QEventLoop::quit);
        m_Job->start();
        if (!m_Ended)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        return m_Ended;
    }

private:
    Job *m_Job;
    QMetaObject::Connection m_Watch;
    bool m_Ended = false;
};

} // namespace

KeyringVault::KeyringVault(const QString &key)
    : m_Key(key)
{ }

std::unique_ptr<KeyringVault> KeyringVault::open(const QString &storePath, QString *reason)
{
    std::unique_ptr<KeyringVault> vault(new KeyringVault(QFileInfo(storePath).absoluteFilePath()));
    JobRun<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(s_Service));
    job->setKey(vault->m_Key);
    if (!job.runToEnd()) {
        *reason
            = QStringLiteral("the Secret Service did not answer within %1 ms").arg(AnswerTimeoutMs);
        return nullptr;
    }
    const QKeychain::Error error = job->error();
    const QByteArray stored = job->binaryData();
    const QString problem = job->errorString();
    if (error == QKeychain::EntryNotFound)
        return vault;
    if (error != QKeychain::NoError) {
        *reason = QStringLiteral("no Secret Service (error %1: %2)").arg(int(error)).arg(problem);
        return nullptr;
    }
    const QJsonDocument document = QJsonDocument::fromJson(stored);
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
    JobRun<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(s_Service));
    job->setKey(m_Key);
    job->setBinaryData(QJsonDocument(passwords).toJson(QJsonDocument::Compact));
    const bool answered = job.runToEnd();
    if (!answered || job->error() != QKeychain::NoError) {
        LOG_ERROR << "The Secret Service did not keep the remembered passwords: "
                  << (answered ? job->errorString() : QStringLiteral("no answer in time"));
        return false;
    }
    m_Passwords = passwords;
    return true;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
