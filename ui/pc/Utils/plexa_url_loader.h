#pragma once

#include "Utils/url_loader.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// The loader of an address of the web portal: the configured address with
// the user's password where it asks for it and the portal's query
// (analytics identifiers or the opt-out, application name, language).
class PlexaUrlLoader : public UrlLoader
{
    Q_OBJECT

public:
    // withPassword: "%(Password)" in the address is replaced by the
    // signed-in user's password (Base64); otherwise by nothing.
    PlexaUrlLoader(const QString &urlTemplate, bool withPassword,
                   Kelvo::Sessions::SessionManagerBase *session, QObject *parent);
    // Without a session: no password and no analytics identifiers.
    PlexaUrlLoader(const QString &urlTemplate, QObject *parent);

    bool isPlexa() const override;
    // The address with the portal's query appended to its own items.
    QUrl addQueries(const QString &address) const;

protected:
    QUrl resolveUrl() const override;

private:
    bool isAnalyticsOn() const;

    QPointer<const Kelvo::Configuration::Config> m_Config;
    QString m_Password;
};

} // namespace Utils
