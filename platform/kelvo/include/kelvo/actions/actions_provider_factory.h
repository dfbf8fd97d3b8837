#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace MediaEngine {
class DeviceWatcher;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Actions {

class CallServicesEnabler;
class EmailEnabler;
class Provider;

// Makes the action providers of one session. User interfaces derive from it
// to hear what every provider they create reports.
class KELVO_EXPORT ActionsProviderFactory : public QObject
{
    Q_OBJECT
public:
    explicit ActionsProviderFactory(Sessions::SessionManagerBase *session,
                                    QObject *parent = nullptr);

    // A provider over the session, child of parent; enabled is the state its
    // actions start in, configuration null means the session's own. Without a
    // session the provider offers nothing.
    virtual Provider *createActionsProvider(QObject *parent, bool enabled,
                                            const Configuration::Config *configuration);

    // Children of the factory, shared by its providers.
    CallServicesEnabler *getCallServicesEnabler() const { return m_CallServicesEnabler; }
    // E-mail actions are offered only while it says there is a default mail application.
    EmailEnabler *getDefaultEmailAppEnabler() const { return m_EmailEnabler; }
    // Whether a camera is there for video calls; made with the factory, so
    // that it hears every camera the server reports.
    MediaEngine::DeviceWatcher *getDeviceWatcher() const { return m_DeviceWatcher; }

protected:
    QPointer<Sessions::SessionManagerBase> m_Session;

private:
    CallServicesEnabler *m_CallServicesEnabler;
    EmailEnabler *m_EmailEnabler;
    MediaEngine::DeviceWatcher *m_DeviceWatcher;
};

} // namespace Actions
} // namespace Kelvo
