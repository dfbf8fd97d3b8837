#pragma once

#include "Utils/Web/url_loader.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class PlexaLogin;
class SessionManagerBase;
} // namespace Sessions
} // namespace Kelvo

namespace Utils {

// The loader of an address of the web portal: the configured address with
// the user's password where it asks for it, the portal's query (analytics
// identifiers or the opt-out, application name, language) and, with the
// session's portal sign-in, the portal token instead of direct sign-in items.
class PlexaUrlLoader : public UrlLoader
{
    Q_OBJECT

public:
    // withPassword: "%(Password)" in the address is replaced by the
    // signed-in user's password (Base64); otherwise by nothing.
    PlexaUrlLoader(const QString &urlTemplate, bool withPassword,
                   Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    bool isPlexa() const override;
    // The address with the portal's query appended to its own items.
    QUrl addQueries(const QString &address) const;

protected:
    QUrl resolveUrl(const QString &token, bool error) const override;
    void doLoad() override;

private:
    bool isAnalyticsOn() const;
    void handleToken();
    // The portal token, percent-encoded; empty without a portal sign-in.
    QString encodedPlexaToken() const;
    // The session's portal sign-in as it is now: the session learns it after
    // it started, and a loader may be made before that.
    Kelvo::Sessions::PlexaLogin *plexaLogin() const;

    const QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Utils
