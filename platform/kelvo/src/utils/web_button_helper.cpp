/*
 * Fills placeholders in a web address with the user's own contact data, a language and a token.
 * Callers can first ask whether an address holds contact placeholders or the QL token;
 * resolveUrl() then rewrites the address in place. Placeholders match without regard to case, and
 * each value is percent-encoded before it goes in.
 */
#include "kelvo/utils/web_button_helper.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"

#include <QtCore/QUrl>

namespace Kelvo {
namespace Utils {

namespace {

using Contacts::Properties;

struct ContactToken
{
    const char *placeholder;
    Properties::Key key;
};

const ContactToken s_ContactTokens[] = {
    {"%(FirstName)", Properties::FirstName}, {"%(LastName)", Properties::LastName},
    {"%(Email)", Properties::Email},         {"%(Extension)", Properties::ExtensionNumber},
    {"%(Phone)", Properties::WorkPhone},
};

const QString s_QLToken = QStringLiteral("%(QLToken)");
const QString s_Language = QStringLiteral("%(Language)");

// Encoding keeps a value from changing the structure of the address: "J Doe&x" goes in as
// "J%20Doe%26x". The encoded text is pure ASCII, so reading it as Latin-1 loses nothing.
void replace(QString &address, const QString &placeholder, const QString &value)
{
    address.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)),
                    Qt::CaseInsensitive);
}

} // namespace

bool WebButtonHelper::containsContactToken(const QString &address)
{
    for (const ContactToken &token : s_ContactTokens) {
        if (address.contains(QLatin1String(token.placeholder), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool WebButtonHelper::containsQLToken(const QString &address)
{
    return address.contains(s_QLToken, Qt::CaseInsensitive);
}

void WebButtonHelper::resolveUrl(const Contacts::Contacts *contacts,
                                 const Configuration::Config *config, QString &address,
                                 const QString &language, const QString &token)
{
    Q_UNUSED(config)
    const Contacts::IContact *own = contacts ? contacts->ownContact() : nullptr;
    // Without an own contact the placeholders are still removed, each replaced by an empty string.
    // An inserted value can't be taken for a later placeholder, since a "%(" in it has become
    // "%25%28".
    for (const ContactToken &placeholder : s_ContactTokens) {
        replace(address, QLatin1String(placeholder.placeholder),
                own ? own->getPropertyValue(placeholder.key).toString() : QString());
    }
    replace(address, s_Language, language);
    replace(address, s_QLToken, token);
}

} // namespace Utils
} // namespace Kelvo
