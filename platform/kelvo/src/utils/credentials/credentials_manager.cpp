#include "kelvo/utils/credentials/credentials_manager.h"

namespace Kelvo {
namespace Utils {
namespace Credentials {

CredentialsManager::CredentialsManager(QObject *parent)
    : QObject(parent)
{ }

void CredentialsManager::setCurrentCredentials(int type, const CredentialsData &data)
{
    m_Credentials.insert(type, data);
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
