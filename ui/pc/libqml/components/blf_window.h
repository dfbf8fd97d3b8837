#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Dialogs {
class TeamTelephonyCloseDialog;
}

namespace Kelvo {
namespace Actions {
class Action;
class ActionData;
class Provider;
class Source;
} // namespace Actions
namespace Contacts {
class IContact;
}
namespace Models {
class ContactGroupSortProxy;
class SelectionHandler;
} // namespace Models
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {
class BlfCallAlertHandler;
class BlfContactsDragDropHandler;
class BlfSelectionHandler;
class CommunicationsWindowManager;
class MenuHandler;
} // namespace Utils

namespace QML {

// The "Team Telephony" window: the colleagues whose lines the user monitors
// (the busy lamp field), each with the state of the line. Closing it only
// hides it; user setting 23 keeps whether it is shown, setting 24 whether
// it stays on top.
class BlfWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *menuHandler READ getMenuHandler CONSTANT)
    Q_PROPERTY(bool allowPickup READ isPickupAllowed CONSTANT)
    Q_PROPERTY(bool bringToFrontWhenLineRings READ bringToFrontWhenLineRings CONSTANT)
    Q_PROPERTY(QString ringingAccessibleText READ ringingAccessibleText NOTIFY ringingStateChanged)
    // The monitored lines as the list shows them, its selection and its drops.
    Q_PROPERTY(Kelvo::Models::SelectionHandler *blfSelectionModel READ selectionModel CONSTANT)
    Q_PROPERTY(Utils::BlfSelectionHandler *blfSelectionHandler READ selectionHandler CONSTANT)
    Q_PROPERTY(
        Utils::BlfContactsDragDropHandler *blfContactsDragDropHandler READ dragDropHandler CONSTANT)

public:
    static constexpr int s_Width = 250;

    // model: the monitored contacts (role 326); alwaysOnTop: user setting 24;
    // dropToTransfer: configuration item CallTransfer.
    BlfWindow(QAbstractItemModel *model, Kelvo::Sessions::SessionManagerBase *session,
              Utils::MenuHandler *menuHandler, Providers::Factory *factory,
              Utils::CommunicationsWindowManager *commsWindowManager, bool alwaysOnTop,
              bool dropToTransfer, QWindow *parent = nullptr);
    ~BlfWindow() override;

    QObject *getMenuHandler() const;
    bool isPickupAllowed() const { return m_AllowPickup; }
    bool isDropToTransfer() const { return m_DropToTransfer; }
    // User setting 27, read anew each time.
    bool bringToFrontWhenLineRings() const;
    // "<caller> is calling to <colleague> " for every ringing line with a
    // known caller, when the caller's name may be shown (item 178).
    QString ringingAccessibleText() const;
    Utils::BlfCallAlertHandler *alertHandler() const { return m_AlertHandler; }
    Utils::BlfSelectionHandler *selectionHandler() const { return m_SelectionHandler; }
    Kelvo::Models::SelectionHandler *selectionModel() const { return m_ListProxy; }
    Utils::BlfContactsDragDropHandler *dragDropHandler() const { return m_DragDropHandler; }

    // Beside the main window's frame, while hidden: at its right edge, or
    // left of it when the desktop ends there; at its top.
    void placeBeside(const QRect &mainFrame);
    // Shown or hidden as user setting 23 says.
    void applyPreferences();
    // field: 0 first name, 1 last name; the list sorts again.
    void changePrimarySortField(int field);

    QSize minimumSize() const override;

    // The QML changed its "minimumHeight": the window takes it and stays on its screen.
    Q_INVOKABLE void resizeWindow();
    Q_INVOKABLE void moveSelection(bool up);
    // Answers the ringing line of contact: over the client's own line
    // (sipCall), else through the desk phone.
    Q_INVOKABLE void pickupBlfCall(QObject *contact, bool sipCall = true);
    // "Who rings the line of contactId", when the name may be shown.
    Q_INVOKABLE QString getBlfAlertedContactTooltip(int contactId) const;

signals:
    void ringingStateChanged();

public slots:
    // Hides the window and remembers that in user setting 23.
    void hideWindow();
    void showWindowSettingChanged(bool on);
    void onRowsInserted();
    // alert: some monitored line rings; the window pops up or comes to the
    // front as user settings 25 and 27 say.
    void onAlertWindow(bool alert);
    // The screens changed: the window stays inside the available area.
    void repositionOnDesktopResized();
    // Answer (1) and answer from the desk phone (2) of a contact's menu.
    void onActionTriggered(const Kelvo::Actions::ActionData &data, Kelvo::Actions::Source *source);
    // While the session goes on, closing only hides the window (after
    // asking, when user setting 30 says so).
    bool handleClose() override;

protected:
    bool event(QEvent *event) override;

private:
    bool isSessionGoing() const;
    bool userSetting(int key) const;
    void connectSession(Kelvo::Sessions::SessionManagerBase *session);
    void connectScreens();
    void askBeforeClosing();
    Kelvo::Actions::Action *pickupAction(bool sipCall) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::MenuHandler> m_MenuHandler;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_SortProxy = nullptr;
    Kelvo::Models::SelectionHandler *m_ListProxy = nullptr;
    QItemSelectionModel *m_SelectionModel = nullptr;
    Utils::BlfSelectionHandler *m_SelectionHandler = nullptr;
    Utils::BlfContactsDragDropHandler *m_DragDropHandler = nullptr;
    Utils::BlfCallAlertHandler *m_AlertHandler = nullptr;
    QPointer<Dialogs::TeamTelephonyCloseDialog> m_CloseDialog;
    // The stand-in contact a pick-up dials; the listed contact keeps its addresses.
    QPointer<Kelvo::Contacts::IContact> m_PickupContact;
    Kelvo::Utils::SettingsValueBool *m_ShownSetting = nullptr;
    Kelvo::Utils::SettingsValueBool *m_OnTopSetting = nullptr;
    const bool m_DropToTransfer;
    bool m_AllowPickup = false;
    bool m_SessionStopping = false;
};

} // namespace QML
