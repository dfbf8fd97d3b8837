#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {
namespace Search {

// The errors of the searches beyond the company directory (the LDAP
// directory, Outlook contacts) as the server reports them; owned by the
// session (Sessions::SessionManagerBase::initSearchErrorSignals).
class KELVO_EXPORT SignalMediator : public QObject
{
    Q_OBJECT
public:
    explicit SignalMediator(QObject *parent);

signals:
    // The directory server refused the user's credentials, or (networkError)
    // could not be reached.
    void ldapQueryAuthenticationFailed(bool networkError);
    void ldapQueryAuthenticationFixed();
    // Sessions::SessionManagerBase::isOutlookAvailable changed.
    void outlookFeatureChanged();
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
