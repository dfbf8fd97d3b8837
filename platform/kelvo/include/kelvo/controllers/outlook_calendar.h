#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {

// Watches the calendar of the local Outlook for the session, once the user allowed it.
class KELVO_EXPORT OutlookCalendar : public QObject
{
    Q_OBJECT
public:
    explicit OutlookCalendar(Sessions::SessionManagerBase *session);

    // The user's answer to the first-run question; kept in the user's
    // settings (key 61), so that it is not asked again.
    void outlookQueryResponse(bool accepted);

private:
    Sessions::SessionManagerBase *m_Session;
};

} // namespace Controllers
} // namespace Kelvo
