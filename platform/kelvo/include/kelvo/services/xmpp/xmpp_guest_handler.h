#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SubSession;
}
namespace Services {
namespace Xmpp {

// Guest links of the user's own room, served over the chat and presence
// connection: the guest features are usable while that connection is up.
class KELVO_EXPORT XmppGuestHandler : public QObject
{
    Q_OBJECT
public:
    // xmpp: the session's chat and presence sub-session, which it follows.
    XmppGuestHandler(const Sessions::SubSession *xmpp, QObject *parent);

signals:
    // A guest invitation for room was made.
    void invitationGenerated(QString room, QString invitation);
    void enableFeatureActions(bool enabled);
};

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
