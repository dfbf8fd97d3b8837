#pragma once

#include "libqml/window/window.h"

#include <QtCore/QUrl>

namespace QML {

// One web page in an embedded web view, sized to the page. With a data path
// the page's storage lives in "<data path>/WebCache"; without one nothing is
// stored. Whoever creates it shows it and owns it.
class BrowserWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString webCachePath READ webCachePath CONSTANT)

public:
    BrowserWindow(const QString &dataPath, const QUrl &url, QWindow *parent = nullptr);

    QUrl url() const { return m_Url; }
    QString webCachePath() const { return m_WebCachePath; }

    QSize minimumSize() const override;

private:
    QUrl m_Url;
    QString m_WebCachePath;
};

} // namespace QML
