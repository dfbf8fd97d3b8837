#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Per-user encryption keys of the library, each in an owner-only key file
// beside the data it protects; loaded keys are cached until released.
class KELVO_EXPORT KeyStorage
{
    Q_GADGET
public:
    // The keys and what each protects.
    enum KeyType {
        CredentialsKey = 0,
        ExtensionConfigurationKey = 1,
        ChatHistoryKey = 2,
        OptionsKey = 3
    };
    Q_ENUM(KeyType)

    // Wipes the cached keys from memory; they are read again when next needed.
    static void ReleasePlatformResources();
};

} // namespace Utils
} // namespace Kelvo
