#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Data {

// One file transfer of a chat, sent or received.
class KELVO_EXPORT FTAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int transferId READ transferId CONSTANT)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString filePath READ filePath NOTIFY filePathChanged)
    Q_PROPERTY(qint64 fileSize READ fileSize CONSTANT)
    Q_PROPERTY(qint64 transferredBytes READ transferredBytes NOTIFY progressChanged)
    Q_PROPERTY(bool outgoing READ isOutgoing CONSTANT)
    Q_PROPERTY(QString peerAddress READ peerAddress CONSTANT)
    Q_PROPERTY(int state READ state NOTIFY stateChanged)
public:
    enum RejectReason {
        RejectedByPeer = 0,
        RejectedBySize = 1,
        // The receiver does not accept files of this type.
        RejectedByExtension = 2,
        // The file is in use by another program.
        FileInUse = 3
    };
    Q_ENUM(RejectReason)
    enum PartialReason { Corrupted = 0, Interrupted = 1 };
    Q_ENUM(PartialReason)

    struct Info
    {
        int transferId = 0;
        QString fileName;
        QString filePath;
        qint64 fileSize = 0;
        bool outgoing = false;
        QString peerAddress;
        // When the transfer was offered (UTC).
        QDateTime timestamp;
        // The transfer asks for a notice while it waits for the user.
        bool notify = false;
    };

    explicit FTAdapter(const Info &info, QObject *parent = nullptr);

    int transferId() const { return m_Info.transferId; }
    QString fileName() const { return m_Info.fileName; }
    QString filePath() const { return m_Info.filePath; }
    qint64 fileSize() const { return m_Info.fileSize; }
    bool isOutgoing() const { return m_Info.outgoing; }
    QString peerAddress() const { return m_Info.peerAddress; }
    QDateTime timestamp() const { return m_Info.timestamp; }
    bool isNotifying() const { return m_Info.notify; }
    qint64 transferredBytes() const { return m_Transferred; }
    void setTransferredBytes(qint64 bytes);
    int state() const { return m_State; }
    void setState(int state);
    void setFilePath(const QString &path);

    // Whether a regular file exists at path; logged when it does not.
    static bool checkFileExistence(const QString &path);
    // Whether a file of size is above what the account may send (outgoing)
    // or receive; config may be null (the service's own limit).
    static bool isFileSizeTooLarge(const Configuration::Config *config, qint64 size, bool outgoing);
    // The largest file the service carries without an account limit.
    static constexpr qint64 KMaxFileSize = Q_INT64_C(2) * 1024 * 1024 * 1024;

signals:
    void filePathChanged();
    void progressChanged();
    void stateChanged(int state);
    void transferRejected(Kelvo::Data::FTAdapter::RejectReason reason);
    void transferPartial(Kelvo::Data::FTAdapter::PartialReason reason);

private:
    Info m_Info;
    qint64 m_Transferred = 0;
    int m_State = 0;
};

} // namespace Data
} // namespace Kelvo
