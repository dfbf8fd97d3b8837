#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <random>

namespace QML {

// The single style object of QML: the named colour table every item asks by
// identifier, the font family, the login logo and the colour groups that the
// branded image provider recolours icons with. Branding (server colours, CSV
// files, the style view) changes the colours at run time.
class Style : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ getFontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(QString logoSource READ getLogoSource NOTIFY logoSourceChanged)
    Q_PROPERTY(QString segoeFont READ getSegoeFont CONSTANT)

public:
    // Editing depths; an operation given a level acts on every entry whose
    // level is at most that level.
    enum Level { Basic = 0, Standard = 1, Advanced = 2 };
    Q_ENUM(Level)

    // readImageColors: read the colour groups of the branded images.
    Style(bool readImageColors, QObject *parent);
    // Waits for the font registration it started, which must not outlive the application.
    ~Style() override;

    static Style *instance();
    // The style, or null where none was made (previews, tests of single views).
    static Style *current();

    QString getFontFamily() const;
    void setFontFamily(const QString &value, bool force = false);
    QString getLogoSource() const;
    QString getSegoeFont() const;

    QColor getImageColor(const QString &imagePath) const;
    QString getOriginalImagePath(const QString &imagePath) const;
    bool isBrandedImage(const QString &imagePath) const;
    static QString getImageBase(const QString &imagePath);

    // Every identifier with the #rrggbb name of its colour.
    QMap<QString, QString> getColors() const;
    void resetOnTheFlyBranding();

    void setColor(const QString &id, const QString &value, int level, bool notify);
    void applyColor(const QString &to, const QString &from, double alpha);

    Q_INVOKABLE void changeColor(const QString &colorId, const QString &color);
    Q_INVOKABLE void invertAll(int level);
    Q_INVOKABLE void randomizeAll(int level);
    Q_INVOKABLE void setDefaults(int level, bool signalChange = true);
    Q_INVOKABLE void importCsv(const QUrl &filename, int level);
    Q_INVOKABLE void exportCsv(const QUrl &filename, bool exportFont, int level);
    Q_INVOKABLE QColor getColor(const QString &id) const;
    Q_INVOKABLE QStringList colorNames(int level) const;

signals:
    void colorsChanged();
    void fontFamilyChanged();
    void logoSourceChanged();

public slots:
    void colorsCsvFilePathChanged(const QUrl &filename);
    void setOnTheFlyBrandingColors(const QMap<QString, QString> &colors);

private:
    struct ColorEntry
    {
        QColor color;
        QString defaultValue;
        int level = Advanced;
    };

    struct ImageColorGroup
    {
        QString colorNormal;
        QString colorActive;
        QString colorHover;
        QString colorActiveHover;
        QString originalPath;
    };

    void applyDefaultColors();
    void updateDerivedColors(bool signalChange);
    void notifyColorsChanged();
    void readImageColors();
    int entryLevel(const QString &id) const;
    bool isAcceptedValue(const QString &value) const;

    static QMap<QString, QString> parseCsv(const QString &text);
    static bool writeCsv(const QString &path, const QMap<QString, QString> &records);

    static QPointer<Style> m_self;

    QMap<QString, ColorEntry> m_Colors;
    QString m_FontFamily;
    bool m_Initializing = true;
    QMap<QString, ImageColorGroup> m_ImageColors;
    std::minstd_rand m_Random;
};

} // namespace QML
