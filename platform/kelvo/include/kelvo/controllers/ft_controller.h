#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Models {
class FTModel;
}

namespace Controllers {

// The file transfers of the signed-in session, one model per conversation.
// The server here carries no files: every send is refused (501) and logged.
class KELVO_EXPORT FtController : public QObject
{
    Q_OBJECT
public:
    explicit FtController(QObject *parent = nullptr);

    // The transfers of the conversation with jid; made on first use, owned here.
    Models::FTModel *getCreateFTModel(const QString &jid);
    // Whether the file at path may be sent: its extension (any case) is not
    // one of the server's prohibited file extensions (configuration item
    // 198 of the session this controller belongs to). Without an extension
    // list every file may be sent.
    bool isAcceptedFile(const QString &path) const;

signals:
    void fileSendFailed(QString jid, int code, QString text);

private:
    QHash<QString, Models::FTModel *> m_Models;
};

} // namespace Controllers
} // namespace Kelvo
