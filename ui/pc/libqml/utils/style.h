#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>

namespace QML {

// The single style object of QML: colours by identifier, fonts and the logo,
// overridable by branding.
class Style : public QObject
{
    Q_OBJECT

public:
    // styleId picks the style family; the desktop client has the one style 1.
    Style(int styleId, QObject *parent);
    ~Style() override;

    static Style *instance();

    Q_INVOKABLE QString getColor(const QString &id) const;

signals:
    void logoSourceChanged();
    void colorsChanged();

public slots:
    void setOnTheFlyBrandingColors(const QMap<QString, QString> &colors);

private:
    static Style *s_Instance;
    QMap<QString, QString> m_BrandingColors;
};

} // namespace QML
