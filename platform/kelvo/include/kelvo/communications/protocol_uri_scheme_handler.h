#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Communications {

// Acts on a call link ("tel:", "callto:", "sip:") given to the program: the
// number goes to the dial pad; anything else is an invalid link. Signals come
// on the event loop.
class KELVO_EXPORT ProtocolUriSchemeHandler : public QObject
{
    Q_OBJECT
public:
    explicit ProtocolUriSchemeHandler(QObject *parent = nullptr);

    void setUri(const QString &uri);

signals:
    void invalidLinkError();
    void showDialpadWithText(QString text);
};

} // namespace Communications
} // namespace Kelvo
