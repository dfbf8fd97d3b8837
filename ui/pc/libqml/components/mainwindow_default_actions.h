#pragma once

#include "mainwindow_services.h"

#include <kelvo/actions/action.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Dialogs {
class MessageWindow;
}

namespace QML {

class MainWindowContacts;
class MainWindowSearch;
class MainWindowSelection;

// What the main window does on Enter, a double click or the global dial
// shortcut: the default action on the selection or on the typed address,
// with the confirmations some calls ask for.
class MainWindowDefaultActions : public QObject
{
    Q_OBJECT

public:
    MainWindowDefaultActions(const MainWindowServices &services, MainWindowSelection &selection,
                             MainWindowSearch &search, MainWindowContacts &contacts,
                             QObject *parent);

    void handleDefaultAction();
    // Enter acts on exactly what was typed, without waiting for the pause.
    void triggerDefaultAction(const QString &text, bool setText);
    // accepted is true whatever follows: the address reached its window.
    void shortcutCall(const QString &address, bool &accepted, bool confirmationRequired);
    void dialShortcut(const QString &address);
    void setDefaultAction(Kelvo::Actions::Action::Id id);
    void setDefaultCallAction(Kelvo::Actions::Action::Id id);
    // The selection the confirmation asked about changed.
    void dismissConfirmation();

private:
    void showCallConfirmation(Kelvo::Actions::Action *action);
    void showShortcutCallConfirmation(const QString &address);

    MainWindowServices m_Services;
    MainWindowSelection &m_Selection;
    MainWindowSearch &m_Search;
    MainWindowContacts &m_Contacts;
    // The user's kind of call (the dialing service) for a contact's own gesture.
    Kelvo::Actions::Action::Id m_DefaultCallAction = Kelvo::Actions::Action::Call;
    QPointer<Dialogs::MessageWindow> m_CallConfirmation;
};

} // namespace QML
