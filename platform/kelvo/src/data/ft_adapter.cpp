/*
 * Carries a file transfer's details and reports changes of its progress, state and path, next to
 * two checks on a file's presence and size.
 */
#include "kelvo/data/ft_adapter.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>

namespace Kelvo {
namespace Data {

FTAdapter::FTAdapter(const Info &info, QObject *parent)
    : QObject(parent)
    , m_Info(info)
{ }

void FTAdapter::setTransferredBytes(qint64 bytes)
{
    if (m_Transferred == bytes)
        return;
    m_Transferred = bytes;
    emit progressChanged();
}

void FTAdapter::setState(int state)
{
    if (m_State == state)
        return;
    m_State = state;
    emit stateChanged(state);
}

void FTAdapter::setFilePath(const QString &path)
{
    if (m_Info.filePath == path)
        return;
    m_Info.filePath = path;
    emit filePathChanged();
}

bool FTAdapter::checkFileExistence(const QString &path)
{
    // isFile() is false for a directory as well as for a missing path, so both end in the warning.
    const QFileInfo info(path);
    if (info.isFile())
        return true;
    LOG_WARNING << "Transferred file not found: " << info.fileName();
    return false;
}

bool FTAdapter::isFileSizeTooLarge(const Configuration::Config *, qint64 size, bool)
{
    // The limit itself still passes; the configuration and the flag play no part.
    return size > KMaxFileSize;
}

} // namespace Data
} // namespace Kelvo
