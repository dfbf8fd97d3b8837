#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Names the monitored lines of the Team Telephony window from the
// directory: a line the busy-lamp-field controller asks about is matched
// with the directory, and a match gives it its first and last name.
class BlfContactSync : public QObject
{
    Q_OBJECT

public:
    BlfContactSync(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    void syncContact(Kelvo::Contacts::IContact *contact);

private:
    void onSyncDone();

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Utils
