/*
 * Files credentials under their integer type in m_Credentials: one entry at a time, or for a
 * UserCredentials one insert for each type it lists, leaving the other types untouched.
 */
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

void CredentialsManager::addCredentials(const UserCredentials &credentials)
{
    const QList<int> types = credentials.types();
    for (int type : types)
        m_Credentials.insert(type, credentials.getCredentials(type));
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
