#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;

namespace Kelvo {
namespace Actions {
class Action;
class ActionData;
class Provider;
} // namespace Actions
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

// Turns the core actions of a provider into widget actions and popup menus:
// which actions a kind of menu offers, their texts, a sub-menu per number of
// the contact, the editing actions of a contact group and the separators.
class ActionsHelper : public QObject
{
    Q_OBJECT

public:
    // Bits of the display mode given to createAction and the menu builders.
    enum DisplayMode {
        EContact = 2,
        EHistoryEntry = 4,
        EBlfContact = 8,
        EActiveComms = 16,
        ECommunicationOnly = 32,
        EMixed = EActiveComms | EContact
    };

    ActionsHelper(Kelvo::Contacts::Contacts *contactsManager,
                  Kelvo::Controllers::CommsSessionController *commsController,
                  Providers::Factory *providersFactory);
    // Without a session controller nothing counts as being in an active call.
    ActionsHelper(Kelvo::Contacts::Contacts *contactsManager, Providers::Factory *providersFactory);

    // Null when the action is not offered; otherwise owned by parent.
    QAction *createAction(Kelvo::Actions::Action *action, Kelvo::Actions::Provider *provider,
                          QObject *parent, int displayMode);
    void createSubActions(QAction *qAction, Kelvo::Actions::Action *action,
                          Kelvo::Actions::Provider *provider);
    QList<QAction *> createGroupActions(Kelvo::Contacts::IGroup *group, QObject *parent,
                                        bool withNames);

    // The menus are parentless; the caller owns them. firstContactIndex, when
    // given and holding -1, receives the entry where the contact part begins.
    QMenu *getMenu(Kelvo::Actions::Provider *provider, QAction *extraAction, int displayMode,
                   int *firstContactIndex);
    QMenu *getGroupMenu(Kelvo::Actions::Provider *provider);
    QMenu *getMixedMenu(Kelvo::Actions::Provider *provider, int displayMode);

    static QString getActionText(int actionId, Kelvo::Actions::Provider *provider, bool addMode);
    static QString getContactSubActionText(const Kelvo::Actions::ActionData &subAction,
                                           const Kelvo::Contacts::IContact *contact,
                                           bool withHotKey);
    // Checks checked and unchecks the other actions of the list.
    static void setCheckedExclusive(const QList<QAction *> &actions, const QAction *checked);

private:
    bool isOffered(Kelvo::Actions::Action *action, Kelvo::Actions::Provider *provider,
                   int displayMode) const;
    bool isInActiveCall(int actionId, QObject *source) const;
    bool isSkipped(const Kelvo::Actions::Action *action, int displayMode) const;

    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsController;
    QPointer<Providers::Factory> m_ProvidersFactory;
};

} // namespace Utils
