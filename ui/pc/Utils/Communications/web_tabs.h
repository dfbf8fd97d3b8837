#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace Models {
class TabbedCommunicationsModel;
}

namespace Utils {

class WebTabData;

namespace Communications {

// The web tabs of the main window's communication area: opened by the user
// (a web link whose target is a tab) or by an add-in through the local API,
// which may also rename, move and close them; only web pages (http, https)
// open. A tab that closes itself leaves the tab list.
class WebTabs : public QObject
{
    Q_OBJECT

public:
    WebTabs(Models::TabbedCommunicationsModel *tabs, QObject *parent);

    // A new web tab of the address, first and current.
    WebTabData *openTabWebView(const QString &url);
    // tabId: the tab's uuid as QUuid::toString writes it.
    void onOpenWebTab(const QString &clientId, const QString &url, const QString &name);
    void onUpdateWebTab(const QString &tabId, const QString &url, const QString &name);
    void onCloseWebTab(const QString &tabId);

signals:
    // An add-in's web tab opened.
    void webTabOpened(const QString &clientId, const QUuid &tab, const QString &url);

private:
    WebTabData *findWebTab(const QString &tabId) const;
    void closeWebTab(WebTabData *tab);

    Models::TabbedCommunicationsModel *const m_TabbedCommsModel;
};

} // namespace Communications
} // namespace Utils
