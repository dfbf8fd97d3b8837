/*
 * Declares a Qt plugin that encrypts and authenticates byte arrays, packing what decrypt needs,
 * besides key and associated data, into one array.
 */
#pragma once

#include "utils/credentials/crypto_backend.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The crypto backend on OpenSSL.
class CryptoBackendPlugin : public QObject, public CryptoBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KELVO_CRYPTO_BACKEND_IID)
    Q_INTERFACES(Kelvo::Utils::Credentials::CryptoBackend)

public:
    // The array's size on entry sets how many bytes are filled.
    bool randomBytes(QByteArray &bytes) override;
    // key must hold 32 bytes.
    QByteArray encrypt(const QByteArray &key, const QByteArray &plain,
                       const QByteArray &associatedData) override;
    bool decrypt(const QByteArray &key, const QByteArray &sealed, const QByteArray &associatedData,
                 QByteArray *plain) override;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
