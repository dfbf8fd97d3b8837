#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Utils {

// Mix-in of the window bases: which part of the online help belongs to a window.
class HelpInterface
{
public:
    virtual QString getHelpContext() const;
    virtual ~HelpInterface();

    // Opens the help site in the browser with "context" and "lang" appended to
    // its query; does nothing when the product has no help site.
    static void openHelp(const QString &context);
    // The address openHelp opens, an empty URL when siteAddress is empty.
    static QUrl helpUrl(const QString &siteAddress, const QString &context,
                        const QString &language);
};

// The user's interface language, empty when none is stored.
QString uiLanguageSetting();

// The help site's address: the core library's constant unless replaced.
QString helpSiteAddress();
// Replaces the help site's address for the rest of the process (tests, branding).
void setHelpSiteAddress(const QString &address);

} // namespace Utils
