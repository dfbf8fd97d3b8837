#pragma once

#include "Utils/ContextMenus/executive_handler_base.h"

namespace Kelvo {
namespace Utils {
class PropertyNotifier;
}
} // namespace Kelvo

namespace Utils {

// The "Call As:" menu: the label row, then one checkable row per executive
// the user serves; the checked row is the executive on whose behalf the
// user's calls go out. The menu shows only with two executives or more.
class ExecutiveHandler : public ExecutiveHandlerBase
{
    Q_OBJECT

public:
    // execContactNotifier: follows the main window's "executiveCallContact".
    ExecutiveHandler(MenuActionStore *store, QAbstractItemModel *model,
                     Kelvo::Utils::PropertyNotifier *execContactNotifier, Menu::MenuModel *menu,
                     QObject *parent);
    ~ExecutiveHandler() override;

protected:
    Menu::MenuItem *createMenuItem(QObject *contact, int index) override;
    void modelUpdated() override;
    bool event(QEvent *event) override;

protected slots:
    void onModelReset() override;

private slots:
    void onExecutiveContactChanged(QObject *contact);

private:
    void setExecutiveLabelText();
    void checkCurrentExecutive();

    QPointer<Kelvo::Utils::PropertyNotifier> m_ExecContactNotifier;
};

} // namespace Utils
