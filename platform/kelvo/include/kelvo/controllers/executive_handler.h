#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {

// The user's executive services; here the personal assistant's status, which
// the session fetches from the HTTP services interface.
class KELVO_EXPORT ExecutiveHandler : public QObject
{
    Q_OBJECT
public:
    explicit ExecutiveHandler(QObject *parent = nullptr);

    // The last status received; false before any arrived.
    bool getPersonalAssistantJASKStatus() const { return m_PersonalAssistant; }
    // The library's own delivery of a fetched status.
    void setPersonalAssistantStatus(bool enabled);

signals:
    // Follows every delivered status.
    void personalAssistantStatusReceived();

private:
    bool m_PersonalAssistant = false;
};

} // namespace Controllers
} // namespace Kelvo
