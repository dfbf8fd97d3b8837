/*
 * Lays a window out as nested layouts with one inner area for exchangeable content. The main
 * constructor builds the layouts, and the second one delegates to it before it sets the title and
 * content. setContent empties the inner area and refills it, leaving the surrounding layouts as
 * they are.
 */
#include "popup_window.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSpacerItem>

namespace {

// The width hint of 0 is also the maximum, so the spacer takes no width, while its 20 pixels of
// height are a minimum for the row it stands in.
QSpacerItem *sideSpacer()
{
    return new QSpacerItem(0, 20, QSizePolicy::Maximum, QSizePolicy::Minimum);
}

} // namespace

void PopupWindow::Form::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("PopupWindow"));
    window->resize(106, 64);

    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    popupControlLayout = new QHBoxLayout();
    popupControlLayout->setObjectName(QStringLiteral("popupControlLayout"));
    popupControlLayout->setSpacing(0);
    popupControlLayout->addItem(sideSpacer());

    popupContentsLayout = new QVBoxLayout();
    popupContentsLayout->setObjectName(QStringLiteral("popupContentsLayout"));
    popupContentsLayout->setSpacing(0);
    popupContentsLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // The -1 leaves the top margin at the layout's default; the other three sides get 5 pixels.
    popupContentsLayout->setContentsMargins(5, -1, 5, 5);
    popupControlLayout->addLayout(popupContentsLayout);

    popupControlLayout->addItem(sideSpacer());
    verticalLayout->addLayout(popupControlLayout, 1);

    QMetaObject::connectSlotsByName(window);
}

PopupWindow::PopupWindow(bool alwaysOnTop, bool registerWithWindowManager, QWidget *parent)
    : Widgets::Window(parent, alwaysOnTop, registerWithWindowManager)
{
    // Named before the form is set up, because setupUi gives its own name to a window that has
    // none.
    setObjectName(QStringLiteral("popupWindow"));
    m_Form.setupUi(this);
}

PopupWindow::PopupWindow(const QString &title, QWidget *content, bool alwaysOnTop,
                         bool registerWithWindowManager, QWidget *parent)
    : PopupWindow(alwaysOnTop, registerWithWindowManager, parent)
{
    // The delegated constructor has already created the layouts that setContent fills.
    setTitle(title);
    setContent(content, 0);
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::setContent(QWidget *content, int spacing)
{
    // Deleting a layout item leaves the widget it held alone.
    while (QLayoutItem *item = m_Form.popupContentsLayout->takeAt(0))
        delete item;
    // Adding the widget to the layout makes it a child of this window, which then owns it. A
    // widget replaced earlier stays a child too, so its visibility and lifetime remain the
    // caller's business.
    m_Form.popupContentsLayout->addWidget(content);
    if (spacing >= 1)
        m_Form.popupContentsLayout->addItem(
            new QSpacerItem(1, spacing, QSizePolicy::Fixed, QSizePolicy::Fixed));
}
