#pragma once

#include "Utils/ContextMenus/contact_actions_handler.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {
class SourceComposite;
}
} // namespace Kelvo

namespace Utils {

// The contact rows of the menu bar's Contacts menu, which act on what is
// selected in the main window, and the menu's title row naming the
// selection ("Lars Berg", "%1 and %2 others", "No contact(s) selected").
class SelectionActionsHandler : public ContactActionsHandler
{
    Q_OBJECT
    Q_PROPERTY(QString selectionAsString READ getSelectionAsString NOTIFY selectionAsStringChanged)

public:
    SelectionActionsHandler(MenuActionStore &store, const MenuBarLayout &layout, QObject *parent);

    static ContactActionsHandler *create(MenuActionStore &store, const MenuBarLayout &layout,
                                         QObject *parent);

    QString getSelectionAsString() const;
    void setUpMenuItems(bool groupsOnly) override;

signals:
    void selectionAsStringChanged();

public slots:
    // The main window's contact selection while it is the store's window,
    // none for another window; a message box changes nothing.
    void onWindowChanged(const QObject *window);

protected:
    bool event(QEvent *event) override;
    bool handleContext(const Context &context) override;

private:
    void bindTitleRow(MenuActionStore &store);
    // The names of the selection, or none for a mixed one, with its kind.
    int selectionKind() const;

    QPointer<Kelvo::Actions::SourceComposite> m_ActiveCommsSource;
    // One entry per registered contact (null for a context without one),
    // with the kind of the context it came from.
    QList<QPair<QPointer<Kelvo::Contacts::IContact>, int>> m_Names;
};

} // namespace Utils
