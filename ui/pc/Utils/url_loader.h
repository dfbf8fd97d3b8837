#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

namespace Utils {

// Resolves a configured web address (placeholders, server token, password)
// and tracks the loading of the page shown from it.
class UrlLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool plexa READ isPlexa CONSTANT)

public:
    enum State { ENone = 0, ELoading = 1, ESuccess = 2, EFailed = 3 };
    Q_ENUM(State)

    UrlLoader(const QString &urlTemplate, QObject *parent);

    QUrl getUrl() const;
    State getState() const;
    // Whether the address is the web portal's.
    virtual bool isPlexa() const;
    // Starts loading the page of the configured address (again).
    Q_INVOKABLE void reload();
    // The web view could not show the page: asks for the right to reload.
    Q_INVOKABLE void viewFailedToLoad();

signals:
    void urlChanged(QUrl url);
    void stateChanged(Utils::UrlLoader::State state);
    void requestReloadRights();
    void reloadView();
    void cannotLoadNetworkDown();

protected:
    const QString &getTemplate() const;
    // The address to load; an invalid one makes the load fail.
    virtual QUrl resolveUrl() const;

private:
    void setState(State state);

    const QString m_Template;
    QUrl m_Url;
    State m_State = ENone;
};

} // namespace Utils
