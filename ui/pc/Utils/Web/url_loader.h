#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <memory>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Jask {
class TokenRetriever;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class UrlReloadManager;
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
} // namespace Kelvo

namespace Utils {

// Resolves a configured web address (placeholders, server token, password)
// into the address a web view loads, keeps the small load state the view
// follows and drives reloading together with the session's reload manager.
class UrlLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool plexa READ isPlexa CONSTANT)

public:
    enum State { ENone = 0, ELoading = 1, ESuccess = 2, EFailed = 3 };
    Q_ENUM(State)

    // withPassword: "%(Password)" in the address is replaced by the user's
    // password (Base64); otherwise by nothing. Every pointer may be null.
    UrlLoader(const QString &urlTemplate, bool withPassword,
              const Kelvo::Configuration::Config *config, Kelvo::Contacts::Contacts *contacts,
              Kelvo::Jask::TokenRetriever *tokenRetriever,
              Kelvo::Utils::Credentials::CredentialsManager *credentials,
              Kelvo::Utils::UrlReloadManager *reloadManager, QObject *parent);
    // With the configuration, contacts, token service, credentials and reload
    // manager of the session.
    UrlLoader(const QString &urlTemplate, bool withPassword,
              Kelvo::Sessions::SessionManagerBase *session, QObject *parent);
    ~UrlLoader() override;

    QUrl getUrl() const;
    State getState() const;
    // Whether the address is the web portal's.
    virtual bool isPlexa() const;
    // The web view could not show the page: asks for the right to reload.
    Q_INVOKABLE void viewFailedToLoad();

public slots:
    // Starts loading the page of the configured address (again), when the
    // reload manager allows it and no load is under way.
    void reload();
    // The reload manager allows the view to load its page again.
    void handleReloadView();
    void onTokenFetched(const QString &token, bool error);

signals:
    void urlChanged(QUrl url);
    void stateChanged(Utils::UrlLoader::State state);
    void requestReloadRights();
    void reloadView();
    void cannotLoadNetworkDown();

protected:
    // The address for token (an empty one when error is set).
    virtual QUrl resolveUrl(const QString &token, bool error) const;
    virtual void doLoad();

    void setUrl(const QUrl &url, bool force);
    void setState(State state);
    void onUrlResolved(const QUrl &url, bool error);
    const QString &getTemplate() const;
    const Kelvo::Configuration::Config *getConfig() const;
    Kelvo::Utils::UrlReloadManager *getReloadManager() const;
    // The reload protocol's connections for a loader that follows its session.
    void followReloadManager();
    bool canReload(bool needsPlexaToken) const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace Utils
