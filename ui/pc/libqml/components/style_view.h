#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace QML {

// A tool window for designing a brand: the style's colours of a level, typed
// over, randomised, inverted or reset, the font family, and the colour table
// imported from or exported to CSV. At most one exists; closing deletes it.
class StyleView : public Window
{
    Q_OBJECT
    // Whether the QML shows the font row.
    Q_PROPERTY(
        bool fontSelectorVisible READ isFontSelectorVisible NOTIFY fontSelectorVisibleChanged)

public:
    explicit StyleView(QWindow *parent);
    ~StyleView() override;

    // The open style view, or null.
    static StyleView *instance();

    bool loadContent();
    bool isFontSelectorVisible() const { return m_FontSelectorVisible; }
    QSize minimumSize() const override;

signals:
    void fontSelectorVisibleChanged(bool visible);

public slots:
    // The font row follows the style through its bindings; its visibility
    // stays with the shortcut alone.
    void onFontFamilyChanged() { }
    void toggleFontSelectorVisibility();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_FontSelectorVisible = false;

    static QPointer<StyleView> s_Instance;
};

} // namespace QML
