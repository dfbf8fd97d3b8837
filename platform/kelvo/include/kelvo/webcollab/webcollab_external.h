#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Webcollab {

// A share held on another meeting platform that the user was invited to.
// This library serves none; the signal is what the user interface listens to.
class KELVO_EXPORT WebcollabExternal : public QObject
{
    Q_OBJECT
public:
    explicit WebcollabExternal(QObject *parent = nullptr);

signals:
    // inviter: the address of whoever started the share; joinUrl: where to view it.
    void joined(QString inviter, QString joinUrl);
};

} // namespace Webcollab
} // namespace Kelvo
