#pragma once

#include "Utils/Communications/tab_data.h"

namespace Utils {

// The data of a web page shown as a tab of the communications area.
class WebTabData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl NOTIFY urlChanged)

public:
    WebTabData(const QString &url, QObject *parent);

    QString getUrl() const;
    void setUrl(const QString &url);

    // A web tab has no icon.
    QString iconPath() const override;

signals:
    void urlChanged(const QString &url);

private:
    QString m_Url;
};

} // namespace Utils
