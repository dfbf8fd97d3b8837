#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWebEngineCookieStore;

namespace Kelvo {
namespace Sessions {

// Sign-in to the web portal: the portal token the server issued to the
// signed-in session and whether portal addresses carry it in their query.
// The cookies are shared with the client's web views.
class KELVO_EXPORT PlexaLogin : public QObject
{
    Q_OBJECT
public:
    PlexaLogin(const QString &token, bool tokenInQuery, QObject *parent);

    QString getPlexaToken() const { return m_Token; }
    bool useTokenInQuery() const { return m_TokenInQuery; }

    // Not owned; the store of Qt WebEngine's default profile outlives the library's use.
    static void setCookieStore(QWebEngineCookieStore *store);
    static QWebEngineCookieStore *cookieStore();

private:
    const QString m_Token;
    const bool m_TokenInQuery;
};

} // namespace Sessions
} // namespace Kelvo
