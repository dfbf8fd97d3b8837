#pragma once

#include <QtCore/QObject>

namespace Providers {
class Factory;
}

namespace Utils {

// Adds and removes the image providers that exist only while a
// communication session is open.
class ImageProviderHelper : public QObject
{
    Q_OBJECT

public:
    explicit ImageProviderHelper(QObject *parent);

    // "avatars", "previews" and, with the 2D renderer, "flipped".
    void addSessionImageProviders(Providers::Factory *factory);
    void removeSessionImageProviders();
};

} // namespace Utils
