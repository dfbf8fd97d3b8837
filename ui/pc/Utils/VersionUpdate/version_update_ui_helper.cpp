#include "version_update_ui_helper.h"

#include <quor/apache_logger.h>

namespace Utils {

VersionUpdateUIHelper::VersionUpdateUIHelper(QObject *parent)
    : QObject(parent)
{ }

void VersionUpdateUIHelper::onNoNewUpdate()
{
    LOG_INFO << "No new version available";
}

void VersionUpdateUIHelper::onDownloadInProgress()
{
    LOG_INFO << "Update download in progress";
}

void VersionUpdateUIHelper::onUpdateDownloadError()
{
    LOG_ERROR << "Update download failed";
}

void VersionUpdateUIHelper::onUpdateDownloadStarted()
{
    LOG_INFO << "Update download started";
}

void VersionUpdateUIHelper::onErrorInStartingUpdater()
{
    LOG_ERROR << "Starting the updater failed";
}

} // namespace Utils
