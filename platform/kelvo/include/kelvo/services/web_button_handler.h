#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Models {
class WebButtonGroups;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Services {

// One web button of the main window as the server configures it (the items
// of Config::getWebButton*Key): its address, or its list of links, where
// they open, and the login token an address asks for ("{token}" in it).
class KELVO_EXPORT WebButtonHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ getReady NOTIFY readyChanged)
    Q_PROPERTY(int error READ getError NOTIFY readyChanged)
    Q_PROPERTY(QString configUrl READ getConfigUrl NOTIFY configUrlChanged)
    Q_PROPERTY(bool direct READ isDirect NOTIFY configUrlChanged)
    Q_PROPERTY(bool targetMain READ getTargetMain NOTIFY configUrlChanged)
    Q_PROPERTY(bool targetTab READ getTargetTab NOTIFY configUrlChanged)
    Q_PROPERTY(QString tooltip READ getTooltip NOTIFY configUrlChanged)
    Q_PROPERTY(QString activeLang READ getActiveLanguage NOTIFY activeLanguageChanged)
    Q_PROPERTY(QString defaultLang READ getDefaultLanguage CONSTANT)
    Q_PROPERTY(Kelvo::Models::WebButtonGroups *model READ getModel CONSTANT)
public:
    enum Error { NoError = 0, ConfigurationError = 1, LoadError = 2 };
    Q_ENUM(Error)

    WebButtonHandler(Sessions::SessionManagerBase *session, Configuration::Config *config,
                     Contacts::Contacts *contacts, const QString &defaultLanguage, int index,
                     QObject *parent = nullptr);

    int getIndex() const { return m_Index; }
    bool getReady() const { return true; }
    // A button that is on but has neither an address nor links is a configuration error.
    int getError() const { return m_Error; }
    QString getConfigUrl() const { return m_ConfigUrl; }
    // The button opens its address itself, having no link list.
    bool isDirect() const;
    bool getTargetMain() const { return m_Target == QLatin1String("main"); }
    bool getTargetTab() const { return m_Target == QLatin1String("tab"); }
    QString getTooltip() const { return m_Tooltip; }
    QString getActiveLanguage() const { return m_ActiveLanguage; }
    QString getDefaultLanguage() const { return m_DefaultLanguage; }
    void setActiveLanguage(const QString &language);
    Models::WebButtonGroups *getModel() const { return m_Links; }

    Q_INVOKABLE bool isLoginTokenRequired(const QString &url) const;
    // Asks the server for a login token; loginTokenReceived follows with the
    // returned identifier (an empty token when the server refused).
    int requestToken();
    // Puts token in place of the address's "{token}" (percent-encoded).
    void resolveUrl(QString &url, const QString &token) const;

signals:
    void readyChanged();
    void configUrlChanged();
    void activeLanguageChanged();
    void loginTokenReceived(int requestId, const QString &token);

private:
    QPointer<Sessions::SessionManagerBase> m_Session;
    const int m_Index;
    QString m_ConfigUrl;
    QString m_Target;
    QString m_Tooltip;
    const QString m_DefaultLanguage;
    QString m_ActiveLanguage;
    Models::WebButtonGroups *m_Links;
    int m_Error = NoError;
    int m_NextRequest = 1;
};

} // namespace Services
} // namespace Kelvo
