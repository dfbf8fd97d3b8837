#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Services {
class WebButtonHandler;
class WebButtonLink;
} // namespace Services
} // namespace Kelvo

namespace Utils {

// Opens the addresses of one web button of the main window: in the default
// browser, in the main window's web-button view or in a web tab, after the
// login token an address may need has arrived.
class WebButtonUiHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(QString unresolvedUrl READ getUnresolvedUrl NOTIFY unresolvedUrlChanged)

public:
    // Where an address opens.
    enum Target { DefaultBrowser = 0, MainWindowView = 1, NewTab = 2 };

    WebButtonUiHelper(Kelvo::Services::WebButtonHandler *handler, QObject *parent);

    QString getUrl() const;
    QString getUnresolvedUrl() const;

    // A product link, handled by the application and never shown in a view.
    Q_INVOKABLE static bool isNimbra(const QString &url);
    // Whether the address may be shown inside the application.
    Q_INVOKABLE static bool delegatesLocallyAllowed(const QString &url);
    Q_INVOKABLE void handleLink(const QString &url, bool targetMain);
    Q_INVOKABLE void handleLink(Kelvo::Services::WebButtonLink *link);
    // The button's configured address, where the configuration sends it.
    Q_INVOKABLE void handleLink();
    Q_INVOKABLE static QString getTooltip(int errorCode);
    Q_INVOKABLE bool isLoginTokenRequired(const QString &url) const;

signals:
    void urlChanged();
    void unresolvedUrlChanged();
    void nimbraLinkClicked(const QString &url);
    void openLinkInTab(const QString &url);

public slots:
    void onLoginTokenReceived(int requestId, const QString &token);

private:
    void dispatch(const QString &url, Target target);
    void open(QString url, const QString &token, Target target);
    void openOutside(const QString &url);

    QPointer<Kelvo::Services::WebButtonHandler> m_Handler;
    QString m_Url;
    QString m_UnresolvedUrl;
    QMap<int, QPair<QString, Target>> m_PendingRequests;
};

} // namespace Utils
