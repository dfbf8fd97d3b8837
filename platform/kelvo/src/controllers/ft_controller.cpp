/*
 * Hands out one file transfer model per address and decides by file extension whether a file may
 * be transferred.
 */
#include "kelvo/controllers/ft_controller.h"

#include "kelvo/configuration/config.h"
#include "kelvo/configuration/config_item.h"
#include "kelvo/models/ft_model.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Controllers {

FtController::FtController(QObject *parent)
    : QObject(parent)
{ }

// Creates the model on first use, owned by this controller. Keys are lower case, so "Ann@x" and
// "ann@x" share one model, which was built with the spelling seen first.
Models::FTModel *FtController::getCreateFTModel(const QString &jid)
{
    const QString key = jid.toLower();
    Models::FTModel *model = m_Models.value(key);
    if (!model) {
        model = new Models::FTModel(jid, this);
        m_Models.insert(key, model);
    }
    return model;
}

// The extension is what follows the last dot of the file name; a leading dot
// written in the list ("exe" or ".exe") makes no difference.
bool FtController::isAcceptedFile(const QString &path) const
{
    // Without a session manager as parent, or without its configuration, nothing is prohibited.
    const auto *session = qobject_cast<const Sessions::SessionManagerBase *>(parent());
    const Configuration::Config *config = session ? session->getConfig() : nullptr;
    if (!config)
        return true;
    // Only the last part counts: "a.tar.gz" gives "gz", and a name without a dot gives an empty
    // suffix.
    const QString suffix = QFileInfo(path).suffix();
    const QStringList prohibited
        = config->value(Configuration::ConfigItem::ProhibitedFileExtensions).toStringList();
    for (QString extension : prohibited) {
        extension = extension.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        // Blank entries are skipped, as they would otherwise match files without an extension. An
        // entry " .EXE" is cut to "EXE" and rejects "setup.exe".
        if (!extension.isEmpty() && suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace Controllers
} // namespace Kelvo
