/*
 * Hosts the style design tool. The constructor registers the view as the open instance, before any
 * content exists; loadContent() then loads the QML separately and reports whether that worked. A
 * keyboard shortcut flips the flag that the QML reads for its font row, and Escape closes the
 * window.
 */
#include "style_view.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "libqml/utils/style.h"

#include <QtGui/QKeyEvent>

namespace QML {

namespace {

const QString KStyleViewQml = QStringLiteral("qrc:/windows/StyleView.qml");

} // namespace

QPointer<StyleView> StyleView::s_Instance;

StyleView::StyleView(QWindow *parent)
    : Window(false, false, true, parent)
{
    setTitle(QStringLiteral("Style view"));
    s_Instance = this;
    CONNECT(Style::instance(), &Style::fontFamilyChanged, this, &StyleView::onFontFamilyChanged);
    addShortcut(Utils::KeyboardShortcuts::getShortcut(
                    Utils::KeyboardShortcuts::sStyleViewToggleFontSelector),
                new Utils::Functor([this] { toggleFontSelectorVisibility(); }, this));
}

StyleView::~StyleView()
{
    // A view built later has taken over s_Instance, so an older one must not clear it when it
    // goes.
    if (s_Instance == this)
        s_Instance = nullptr;
}

StyleView *StyleView::instance()
{
    return s_Instance;
}

bool StyleView::loadContent()
{
    return loadQML(KStyleViewQml, true);
}

QSize StyleView::minimumSize() const
{
    return QSize(375, 400);
}

void StyleView::toggleFontSelectorVisibility()
{
    m_FontSelectorVisible = !m_FontSelectorVisible;
    emit fontSelectorVisibleChanged(m_FontSelectorVisible);
}

void StyleView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
    }
    Window::keyPressEvent(event);
}

} // namespace QML
