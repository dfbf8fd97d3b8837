#pragma once

#include <kelvo/contacts/i_contact.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Models {
class ContactCardFieldsModel;
}

namespace Utils {

class ContactDirectorySync;
class FieldProxyModel;

// The data behind one contact card: the contact it shows, edits, adds or
// deletes, its mode, its field list and its actions. Changes reach the
// server through the contact list (save, add, remove).
class ContactCardData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode READ getMode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool addOrEditMode READ isAddOrEditMode NOTIFY modeChanged)
    Q_PROPERTY(bool xmppEnabled READ isXmppEnabled CONSTANT)
    Q_PROPERTY(bool syncingPossible READ isSyncingPossible NOTIFY syncingPossibleChanged)
    Q_PROPERTY(bool importFromDirectoryPossible READ isImportFromDirectoryPossible NOTIFY
                   importFromDirectoryPossibleChanged)
    Q_PROPERTY(QAbstractItemModel *actionsProvider READ getActionsProvider CONSTANT)
    Q_PROPERTY(QAbstractItemModel *fieldsModel READ getFieldsModel CONSTANT)
    Q_PROPERTY(Kelvo::Contacts::IContact *contact READ getContact NOTIFY contactChanged)
    Q_PROPERTY(bool ownContactCard READ isOwnContactCard CONSTANT)
    Q_PROPERTY(bool addAllowed READ isAddAllowed NOTIFY contactChanged)

public:
    // contact may be null (a new contact). A temporary contact or a search
    // result is shown through a copy of the card's own, or through the
    // user's similar contact when there is one.
    ContactCardData(Kelvo::Sessions::SessionManagerBase *session,
                    Kelvo::Contacts::Contacts *contacts, Kelvo::Contacts::IContact *contact,
                    const Kelvo::Configuration::Config *config, Providers::Factory *factory,
                    QObject *parent);
    ~ContactCardData() override;

    int getMode() const { return m_Mode; }
    void setMode(int mode);
    bool isAddOrEditMode() const;
    bool isXmppEnabled() const;
    bool isSyncingPossible() const;
    bool isImportFromDirectoryPossible() const;
    QAbstractItemModel *getActionsProvider() const;
    QAbstractItemModel *getFieldsModel() const;
    Kelvo::Contacts::IContact *getContact() const { return m_Contact; }
    bool isOwnContactCard() const { return m_OwnContactCard; }
    // A contact that is not the user's yet may be added.
    bool isAddAllowed() const;
    bool isReadOnly() const;
    // Sets the contact and the mode (the session's card follows its peer).
    void updateContact(Kelvo::Contacts::IContact *contact, int mode);

    Q_INVOKABLE bool checkIfContactExists();
    // The fields the card wrote into the contact go to the server.
    Q_INVOKABLE void saveContact();
    // Marks the contact a favourite, or no longer (the server's answer shows).
    Q_INVOKABLE void toggleFavourite();

public slots:
    // Waits for the directory first when it may complete the contact.
    void addContact();
    void deleteContact();
    // Asks whether the directory's match may overwrite the contact.
    void importFromDirectory();
    // A field of a new contact was left: the directory is asked by it.
    void trySyncing(int fieldType);

signals:
    void modeChanged();
    void syncingPossibleChanged();
    void importFromDirectoryPossibleChanged();
    void contactAdded();
    void contactChanged();
    void contactDataChanged(bool hasServiceName);
    void close();
    void saveDetails();
    void cancelEdit();

protected:
    bool event(QEvent *event) override;

private:
    void setContact(Kelvo::Contacts::IContact *contact);
    Kelvo::Contacts::IContact *cardContactFor(Kelvo::Contacts::IContact *given);
    void dropOwnedContact();
    void onContactRemoved(int id);
    void onSyncAnswered(int matches);
    void matchFoundDialogAnswered(bool accept);
    // closeCard: the card closes after the add (not after a match taken over at once).
    void addAtOnce(bool closeCard = true);
    bool isAutomaticSync() const;

    QPointer<Kelvo::Contacts::IContact> m_Contact;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<const Kelvo::Configuration::Config> m_Config;
    int m_Mode = 0;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    Models::ContactCardFieldsModel *m_FieldsModel = nullptr;
    FieldProxyModel *m_FieldProxy = nullptr;
    // The card made m_Owned itself (never a contact it was given) and
    // deletes it unless the contact list took it over.
    QPointer<Kelvo::Contacts::IContact> m_Owned;
    bool m_OwnContactCard = false;
    ContactDirectorySync *m_DirectorySync = nullptr;
    // Set once an add waited for the directory: later adds no longer wait.
    bool m_Adding = false;
    // The open "Error Adding Contact" box: leaving the IM address and pressing
    // "Save" find the same contact once, not twice.
    QPointer<QObject> m_ExistsBox;
};

} // namespace Utils
