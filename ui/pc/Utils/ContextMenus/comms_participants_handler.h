#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;
class QModelIndex;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;
namespace Actions {
class ParticipantMenuActions;
}
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One row per participant of a communication at the end of its
// Communication menu, in the order of the participants list, each with the
// participant's own sub-menu (mute, private chat, dismiss, moderator,
// profile) kept up to date like a contact's menu. Rows show only while the
// communication is a group.
class CommsParticipantsHandler : public QObject
{
    Q_OBJECT

public:
    // menu: the group being filled, also the parent; model: the participants
    // (role 327 a CommsSessionParticipant); actions: what the rows do.
    CommsParticipantsHandler(Menu::MenuModel *menu, QAbstractItemModel *model,
                             Kelvo::Contacts::Contacts *contacts, Providers::Factory *factory,
                             Kelvo::Controllers::CommunicationSession *session,
                             Actions::ParticipantMenuActions *actions);
    ~CommsParticipantsHandler() override;

    bool event(QEvent *event) override;

signals:
    void languageChanged();

private slots:
    void onRowsInserted(const QModelIndex &parent, int start, int end);
    void onRowsRemoved(const QModelIndex &parent, int start, int end);
    void onModelReset();
    void onStoreDestroyed(QObject *store);

private:
    // One model row: its menu row and, for a participant with a contact, its store.
    struct Entry
    {
        Menu::MenuItem *row = nullptr;
        MenuActionStore *store = nullptr;
        // The participant's id; -1 for a row without participant.
        int id = -1;
    };

    void addItem(Kelvo::Data::CommsSessionParticipant *participant, int index);
    bool moveItemWithId(int id, int toIndex);
    void setTextAndVisibility(Menu::MenuItem *row,
                              Kelvo::Data::CommsSessionParticipant *participant);
    void removeEntry(int index);
    int menuPosition(int index) const;

    MenuBarLayout m_Layout;
    Menu::MenuModel *m_Menu;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Actions::ParticipantMenuActions> m_Actions;
    QList<Entry> m_Entries;
};

} // namespace Utils
