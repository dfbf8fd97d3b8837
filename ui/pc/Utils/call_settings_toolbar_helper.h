#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class MediaAudioHelper;
}

namespace Utils {

class AggregationEnabler;
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The quick menu of the account's server-side call services, with
// shortcuts into the incoming and outgoing calls settings pages. Every row
// it makes is disabled while the session is down or reconnecting. The
// service rows stay hidden until the server reports the services.
class CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sessionOffline READ isSessionOffline NOTIFY sessionOfflineChanged)
    Q_PROPERTY(bool toolbarEnabled READ isToolbarEnabled CONSTANT)
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)

public:
    // The main instance, one per main window.
    CallSettingsToolbarHelper(Kelvo::Sessions::SessionManagerBase *session,
                              Providers::MediaAudioHelper *audioHelper, QObject *parent);
    // The light instance of a communication session: the audio-device row only.
    CallSettingsToolbarHelper(Providers::MediaAudioHelper *audioHelper, QObject *parent);

    bool isSessionOffline() const;
    bool isToolbarEnabled() const;
    Menu::MenuModel *getMenuModel() const;

    // Appends every row of this menu to model (the same rows, shown in both).
    void insertMenuItems(Menu::MenuModel *model) const;
    // Sets the texts of all rows again.
    void retranslate();

signals:
    void openCallSettings(Utils::Settings::SettingsPageType::Value page,
                          Utils::Settings::SettingsSectionType::Value section,
                          Utils::Settings::SettingsItemTextId::Value item
                          = Utils::Settings::SettingsItemTextId::Invalid);
    void sessionOfflineChanged(bool offline);

public slots:
    void cbReconnectionStateChanged(bool reconnecting);

private:
    void buildRows();
    Menu::MenuItem *addRow(bool checkable, bool hidden);
    Menu::MenuItem *addPageRow(Settings::SettingsPageType::Value page,
                               Settings::SettingsSectionType::Value section);
    bool isConfigItemOn(int item) const;
    static void setRowText(Menu::MenuItem *row, const QString &text);

    AggregationEnabler *m_SessionEnabler = nullptr;
    Menu::MenuModel *m_MenuModel;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Menu::MenuItem> m_DoNotDisturbItem;
    QPointer<Menu::MenuItem> m_CallForwardingItem;
    QPointer<Menu::MenuItem> m_QuillonAnywhereItem;
    QPointer<Menu::MenuItem> m_RemoteOfficeItem;
    QPointer<Menu::MenuItem> m_SimultaneousRingItem;
    QPointer<Menu::MenuItem> m_HideNumberItem;
    QPointer<Menu::MenuItem> m_IncomingCallsItem;
    QPointer<Menu::MenuItem> m_OutgoingCallsItem;
    QPointer<Providers::MediaAudioHelper> m_AudioHelper;
    QList<int> m_ForwardingTypes;
    bool m_SessionOffline = false;
    bool m_ToolbarEnabled = false;
    bool m_ShowPageRows = false;
};

} // namespace Utils
