#pragma once

#include <QtCore/QObject>

namespace Utils {

// Adds and removes the image providers that exist only while a
// communication session is open.
class ImageProviderHelper : public QObject
{
    Q_OBJECT

public:
    explicit ImageProviderHelper(QObject *parent);
};

} // namespace Utils
