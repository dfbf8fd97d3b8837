#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Services {
class CallSettingsObject;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class MediaAudioHelper;
class ToggleAudioDeviceMenuHelper;
} // namespace Providers

namespace Utils {

class AggregationEnabler;
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The quick menu of the account's server-side call services, with
// shortcuts into the incoming and outgoing calls settings pages. Every row
// it makes is disabled while the session is down or reconnecting. The
// service rows stay hidden until the server reports the services. Its
// properties tell the main window's call-settings button which services are
// active; their getters ask the session's service objects each time.
class CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sessionOffline READ isSessionOffline NOTIFY sessionOfflineChanged)
    Q_PROPERTY(bool toolbarEnabled READ isToolbarEnabled CONSTANT)
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(bool remoteOfficeActive READ isRemoteOfficeActive NOTIFY remoteOfficeActiveChanged)
    Q_PROPERTY(bool remoteOfficeNumberEmpty READ isRemoteOfficeNumberEmpty NOTIFY
                   remoteOfficeNumberChanged)
    Q_PROPERTY(bool callForwardAlwaysActive READ isCallForwardAlwaysActive NOTIFY
                   callForwardingAlwaysActiveChanged)
    Q_PROPERTY(bool doNotDisturbActive READ isDoNotDisturbActive NOTIFY doNotDisturbActiveChanged)
    Q_PROPERTY(bool hideNumberActive READ isHideNumberActive NOTIFY hideNumberActiveChanged)
    Q_PROPERTY(
        bool voiceMessagingActive READ isVoiceMessagingActive NOTIFY voiceMessagingActiveChanged)
    Q_PROPERTY(bool noAnswerNumberOfRingsAreInvalid READ areNoAnswerNumberOfRingsInvalid NOTIFY
                   noAnswerNumberOfRingsAreInvalidChanged)

public:
    // The main instance, one per main window.
    CallSettingsToolbarHelper(Kelvo::Sessions::SessionManagerBase *session,
                              Providers::MediaAudioHelper *audioHelper, QObject *parent);
    // The light instance of a communication session: the audio-device row only.
    CallSettingsToolbarHelper(Providers::MediaAudioHelper *audioHelper, QObject *parent);

    bool isSessionOffline() const;
    bool isToolbarEnabled() const;
    Menu::MenuModel *getMenuModel() const;
    bool isRemoteOfficeActive() const;
    bool isRemoteOfficeNumberEmpty() const;
    bool isCallForwardAlwaysActive() const;
    bool isDoNotDisturbActive() const;
    bool isHideNumberActive() const;
    // No voice-mail settings come from the server yet: false.
    bool isVoiceMessagingActive() const;
    bool areNoAnswerNumberOfRingsInvalid() const;

    // The active services, one a line, and a warning when calls cannot be
    // received; empty when nothing is active.
    Q_INVOKABLE QString getCallSettingsTooltip() const;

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
    void remoteOfficeActiveChanged(bool active);
    void remoteOfficeNumberChanged(const QString &value);
    void callForwardingAlwaysActiveChanged(bool active);
    void doNotDisturbActiveChanged(bool active);
    void hideNumberActiveChanged(bool active);
    void voiceMessagingActiveChanged(bool active);
    void noAnswerNumberOfRingsAreInvalidChanged();

public slots:
    void cbReconnectionStateChanged(bool reconnecting);
    // The server delivered the call services: the rows and properties follow them.
    void callSettingsHandlerReady();

private:
    void buildRows();
    // The audio-device menu heads the rows (with a separator after it when
    // more rows follow); nothing without an audio helper.
    void addAudioDeviceRow(bool separator);
    Menu::MenuItem *addRow(bool checkable, bool hidden);
    Menu::MenuItem *addPageRow(Settings::SettingsPageType::Value page,
                               Settings::SettingsSectionType::Value section);
    bool isConfigItemOn(int item) const;
    Kelvo::Services::CallSettingsObject *serviceObject(int type) const;
    bool isServiceActive(int type) const;
    // The row shows, checked while the service is active, and switches it.
    void bindToggleRow(Menu::MenuItem *row, Kelvo::Services::CallSettingsObject *object);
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
    Providers::ToggleAudioDeviceMenuHelper *m_AudioDeviceMenu = nullptr;
    QList<int> m_ForwardingTypes;
    bool m_SessionOffline = false;
    bool m_ToolbarEnabled = false;
    bool m_ShowPageRows = false;
};

} // namespace Utils
