#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Actions {
class Provider;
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

public:
    static constexpr int s_Width = 250;

    // model: the monitored contacts (role 326); alwaysOnTop: user setting 24;
    // dropToTransfer: configuration item CallTransfer.
    BlfWindow(QAbstractItemModel *model, Kelvo::Sessions::SessionManagerBase *session,
              Utils::MenuHandler *menuHandler, Providers::Factory *factory,
              Utils::CommunicationsWindowManager *commsWindowManager, bool alwaysOnTop,
              bool dropToTransfer, QWindow *parent = nullptr);

    QObject *getMenuHandler() const;
    bool isPickupAllowed() const { return m_AllowPickup; }
    bool isDropToTransfer() const { return m_DropToTransfer; }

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

public slots:
    // Hides the window and remembers that in user setting 23.
    void hideWindow();
    void showWindowSettingChanged(bool on);
    void onRowsInserted();
    // While the session goes on, closing only hides the window.
    bool handleClose() override;

private:
    bool isSessionGoing() const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::MenuHandler> m_MenuHandler;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_SortProxy = nullptr;
    Kelvo::Models::SelectionHandler *m_ListProxy = nullptr;
    Kelvo::Utils::SettingsValueBool *m_ShownSetting = nullptr;
    Kelvo::Utils::SettingsValueBool *m_OnTopSetting = nullptr;
    const bool m_DropToTransfer;
    bool m_AllowPickup = false;
    bool m_SessionStopping = false;
};

} // namespace QML
