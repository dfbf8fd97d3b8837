#pragma once

#include "mainwindow_services.h"

#include <QtCore/QItemSelection>
#include <QtCore/QObject>

namespace Kelvo {
namespace Actions {
class ActiveCommsSourceComposite;
class ContactSourceComposite;
class Provider;
} // namespace Actions
namespace Contacts {
class IContact;
}
} // namespace Kelvo

namespace Utils {
class SelectionHandlerBase;
}

namespace QML {

class MainWindowActiveComms;
class MainWindowContacts;
class MainWindowHistory;

// One selection over the main window's lists: contacts, active
// communications, active meetings and history entries. What is selected is
// the source of the actions the window offers; a typed or dialled number
// joins it as an ad-hoc contact.
class MainWindowSelection : public QObject
{
    Q_OBJECT

public:
    MainWindowSelection(const MainWindowServices &services, MainWindowContacts &contacts,
                        MainWindowActiveComms &activeComms, MainWindowHistory &history,
                        QObject *parent);
    ~MainWindowSelection() override;

    Kelvo::Actions::ContactSourceComposite *contactSource() const;
    Kelvo::Actions::ActiveCommsSourceComposite *activeCommsSource() const;
    // The actions on the selection; null without a providers factory.
    Kelvo::Actions::Provider *actions() const;
    // Whether a selected active communication has its own default action.
    bool triggerActiveCommsDefault();
    bool hasDialSource() const;
    // A number makes the dial source one of the actions' sources; no number
    // takes it out.
    void setDialNumber(const QString &number);
    // The selections belong to a view that is gone.
    void clearViewSelections();
    void moveSelection(bool up, bool contact, bool timeline);
    void selectFirst(bool contact, bool timeline);
    void clearActiveSelections();

    void contactsChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void activeCommsChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void activeMeetingsChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void historyChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    void createProviders();
    Utils::SelectionHandlerBase *handlerFor(bool contact, bool timeline) const;
    void updateActiveCommsSources(bool meetings, const QItemSelection &selected,
                                  const QItemSelection &deselected);

    MainWindowServices m_Services;
    MainWindowContacts &m_Contacts;
    MainWindowActiveComms &m_ActiveComms;
    MainWindowHistory &m_History;
    Kelvo::Actions::ActiveCommsSourceComposite *m_ActiveCommsSource = nullptr;
    Kelvo::Actions::ContactSourceComposite *m_ContactSource = nullptr;
    Kelvo::Actions::Provider *m_Actions = nullptr;
    Kelvo::Actions::Provider *m_ActiveCommsActions = nullptr;
    Kelvo::Contacts::IContact *m_DialSource = nullptr;
};

} // namespace QML
