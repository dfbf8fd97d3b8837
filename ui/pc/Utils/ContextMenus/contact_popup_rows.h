#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPointer>

class QAction;
class QMenu;
class QObject;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

class MenuHandler;

// The rows of the contact popups that come from no core action: joining and
// leaving groups and deleting several contacts. Their clicks reach the
// factory's group actions or the menu handler's signals.
class ContactPopupRows
{
    Q_DECLARE_TR_FUNCTIONS(Utils::MenuHandler)

public:
    ContactPopupRows(MenuHandler &handler, Kelvo::Contacts::Contacts *contactsManager,
                     Providers::Factory *providersFactory);

    // The group and delete rows of the selected contacts, inserted before
    // before.
    void add(Kelvo::Actions::Provider *provider, QMenu *menu, QAction *before, int mode) const;

    // See MenuHandler::populateAddRemoveGroupMenus.
    static void populateAddRemoveGroupMenus(Kelvo::Contacts::Contacts *contactsManager,
                                            Providers::Factory *providersFactory,
                                            const QList<Kelvo::Contacts::IContact *> &contacts,
                                            QMenu *addMenu, QMenu *removeMenu);
    // The selected sources, or none when the provider acts on no contact
    // selection.
    static QList<QObject *> selectedSources(const Kelvo::Actions::Provider *provider);
    // A new row of the menu with the text, before before.
    static QAction *insertRow(QMenu *menu, QAction *before, const QString &text);

private:
    void addSingle(Kelvo::Contacts::IContact *contact, QMenu *menu, QAction *before) const;
    void addMultiple(const QList<QObject *> &contacts, QMenu *menu, QAction *before,
                     int mode) const;

    MenuHandler &m_Handler;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
};

} // namespace Utils
