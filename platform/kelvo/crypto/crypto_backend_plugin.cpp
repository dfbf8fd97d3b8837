/*
 * Seals and opens byte arrays with AES-256-GCM through OpenSSL. encrypt draws a nonce from
 * randomBytes and returns nonce, tag and cipher text as one array; decrypt cuts that array at the
 * same offsets, so the layout must change in both together. Each call makes its own context, and
 * no state is kept between calls.
 */
#include "crypto_backend_plugin.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

constexpr int s_NonceSize = 12;
constexpr int s_TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char *bytes(QByteArray &array)
{
    // data() detaches a shared array first, so writing here leaves other copies of it unchanged.
    return reinterpret_cast<unsigned char *>(array.data());
}

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

} // namespace

bool CryptoBackendPlugin::randomBytes(QByteArray &random)
{
    return RAND_bytes(bytes(random), random.size()) == 1;
}

QByteArray CryptoBackendPlugin::encrypt(const QByteArray &key, const QByteArray &plain,
                                        const QByteArray &associatedData)
{
    QByteArray nonce(s_NonceSize, Qt::Uninitialized);
    // GCM must not see one nonce twice under the same key, so every call draws a new one and gives
    // up if that fails.
    if (!randomBytes(nonce))
        return QByteArray();
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(s_TagSize, Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    // The order matters: key and nonce, associated data (null output: authenticated, not
    // encrypted), plain text, final, and only then the tag. A failure gives an empty array, while
    // success gives at least 28 bytes.
    if (!context
        || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce))
            != 1
        || EVP_EncryptUpdate(context.get(), nullptr, &length, bytes(associatedData),
                             associatedData.size())
            != 1
        || EVP_EncryptUpdate(context.get(), bytes(cipher), &length, bytes(plain), plain.size()) != 1
        || EVP_EncryptFinal_ex(context.get(), bytes(cipher) + length, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, s_TagSize, bytes(tag)) != 1)
        return QByteArray();
    cipher.resize(length + finalLength);
    // A plain text of 5 bytes gives 12 + 16 + 5 = 33 bytes.
    return nonce + tag + cipher;
}

bool CryptoBackendPlugin::decrypt(const QByteArray &key, const QByteArray &sealed,
                                  const QByteArray &associatedData, QByteArray *plain)
{
    // Exactly 28 bytes pass: that is a sealed empty text.
    if (sealed.size() < s_NonceSize + s_TagSize)
        return false;
    const QByteArray nonce = sealed.left(s_NonceSize);
    // Not const, because the OpenSSL control call takes a non-const pointer.
    QByteArray tag = sealed.mid(s_NonceSize, s_TagSize);
    const QByteArray cipher = sealed.mid(s_NonceSize + s_TagSize);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray result(cipher.size() + 16, Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    // The tag has to be set before the final step, which compares it and fails if the key, nonce,
    // associated data or cipher text differ.
    if (!context
        || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce))
            != 1
        || EVP_DecryptUpdate(context.get(), nullptr, &length, bytes(associatedData),
                             associatedData.size())
            != 1
        || EVP_DecryptUpdate(context.get(), bytes(result), &length, bytes(cipher), cipher.size())
            != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, s_TagSize, bytes(tag)) != 1
        || EVP_DecryptFinal_ex(context.get(), bytes(result) + length, &finalLength) != 1)
        return false;
    // Reached only after the tag matched, so on failure the caller's plain keeps its old value.
    result.resize(length + finalLength);
    *plain = result;
    return true;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
