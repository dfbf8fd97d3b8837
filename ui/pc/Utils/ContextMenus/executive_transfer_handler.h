#pragma once

#include "Utils/ContextMenus/executive_handler_base.h"

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Utils {

// The executive part of a communication's "Transfer To" menu: one row per
// executive the user serves; choosing one transfers the communication's
// call to that executive's number. The rows show only while the call is an
// executive call, and never for the executive the call was diverted from.
class ExecutiveTransferHandler : public ExecutiveHandlerBase
{
    Q_OBJECT

public:
    // session: the communication's Kelvo::Controllers::CommunicationSession.
    ExecutiveTransferHandler(MenuActionStore *store, QAbstractItemModel *model,
                             Kelvo::Contacts::Contacts *contacts, QObject *session,
                             Menu::MenuModel *menu, QObject *parent);
    ~ExecutiveTransferHandler() override;

protected:
    Menu::MenuItem *createMenuItem(QObject *contact, int index) override;

protected slots:
    void modelUpdated() override;

private:
    // Where the row of model position index goes in the menu.
    int placeOf(int index) const;
    bool isExecutiveCall() const;
    QObject *diversionContact() const;

    QPointer<QObject> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
};

} // namespace Utils
