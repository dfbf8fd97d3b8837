// The account's outside directories, Outlook (search type 6) and the
// corporate LDAP directory (type 7): the client asks once what it may use and
// then searches them as it searches the server's directory.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

const int s_LdapSearchType = 7;

// The fields whose words a search matches the start of.
const char *const s_BackEndNameFields[]
    = {"displayName", "firstName", "lastName", "jid", "mail", "emailAddress"};

QStringList backEndWordsOf(const QString &text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("[\\s,.@]+")),
                                Qt::SkipEmptyParts);
}

// Every word of the text starts a word of the entry's names or addresses.
bool backEndEntryMatches(const QMap<QString, QString> &entry, const QStringList &searched)
{
    QStringList words;
    for (const char *field : s_BackEndNameFields)
        words << backEndWordsOf(entry.value(QLatin1String(field)));
    for (const QString &part : searched) {
        const bool found = std::any_of(words.cbegin(), words.cend(), [&part](const QString &word) {
            return word.startsWith(part);
        });
        if (!found)
            return false;
    }
    return true;
}

QJsonObject backEndEntryJson(const QMap<QString, QString> &entry)
{
    QJsonObject json;
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

} // namespace

// "backEnds": per search type, whether the directory is available, enabled and allowed.
Server::Reply Server::handleFetchSearchBackEnds(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    QJsonObject backEnds;
    for (auto it = account->searchBackEnds.cbegin(); it != account->searchBackEnds.cend(); ++it) {
        backEnds.insert(QString::number(it.key()),
                        QJsonObject{{QStringLiteral("available"), it->available},
                                    {QStringLiteral("enabled"), it->enabled},
                                    {QStringLiteral("allowed"), it->allowed}});
    }
    return Reply{Ok, QString(), {{QStringLiteral("backEnds"), backEnds}}};
}

// The desktop integrations of the account: the chat integration's
// connection (only when the account has one), the Outlook plug-in's set-up
// and the LDAP directory's view of the user's credentials.
Server::Reply Server::handleFetchIntegrations(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    QJsonObject result{
        {QStringLiteral("outlookPluginError"), account->outlookPluginError},
        {QStringLiteral("ldapAuthenticated"), account->ldapAuthenticated},
        {QStringLiteral("ldapCredentialsProvided"), account->ldapCredentialsProvided}};
    if (account->hasLync)
        result.insert(QStringLiteral("lyncConnected"), account->lyncConnected);
    return Reply{Ok, QString(), result};
}

// The whole answer comes as one page: outside directories are not paged.
Server::Reply Server::searchBackEnd(int type, const QJsonObject &args) const
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const auto found = account->searchBackEnds.constFind(type);
    if (found == account->searchBackEnds.cend() || !found->enabled) {
        LOG_INFO << "No directory of search type " << type << " for " << m_SignedIn;
        return Reply::failure(NotServed, QStringLiteral("No such directory."));
    }
    if (found->errorCode != 0)
        return Reply::failure(found->errorCode, found->errorText);
    if (type == s_LdapSearchType && m_LdapQueryFailing)
        return Reply::failure(ServerFailure, QStringLiteral("LDAP query failed."));
    const QStringList searched
        = backEndWordsOf(args.value(QStringLiteral("text")).toString().remove(QLatin1Char('*')));
    QJsonArray entries;
    for (const QMap<QString, QString> &entry : found->entries) {
        if (backEndEntryMatches(entry, searched))
            entries.append(backEndEntryJson(entry));
    }
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("more"), false},
                  {QStringLiteral("offset"), 0},
                  {QStringLiteral("total"), entries.size()},
                  {QStringLiteral("directorySize"), found->entries.size()},
                  {QStringLiteral("entries"), entries}}};
}

} // namespace Sim
} // namespace Kelvo
