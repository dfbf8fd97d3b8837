#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace QML {

class Style;
class StyleColors;

// The base of the QML singleton Tarvent.Styles' Style: one object per
// engine that every view reads its colours, font and branded icons from,
// instead of each view (and each list row) making a style object of its own.
// It follows the program's style when there is one; without it (previews,
// tests of single views) it draws with the fallback palette and the
// application font.
class StyleSingleton : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QML::StyleColors *colors READ colors CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontFamilyChanged)
    // Always empty; translated texts append it to follow the interface language.
    Q_PROPERTY(QString languageChange READ languageChange NOTIFY languageChanged)
    // What a branded icon's path is prefixed with; empty when the engine has
    // no branded image provider.
    Q_PROPERTY(QString imagePrefix READ imagePrefix NOTIFY imagesChanged)

public:
    // Made by QML: takes the program's style if one exists.
    explicit StyleSingleton(QObject *parent = nullptr);

    StyleColors *colors() const;
    QString fontFamily() const;
    QString languageChange() const;
    QString imagePrefix() const;

signals:
    void fontFamilyChanged();
    void languageChanged();
    void imagesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<Style> m_Style;
    StyleColors *m_Colors;
};

} // namespace QML
