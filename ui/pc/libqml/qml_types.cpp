/*
 * Puts the program's C++ classes into one QML module, so that QML files can create them, name them
 * as types or call them as singletons. registerQmlTypes is the way in and runs three groups in
 * turn: types QML may create, types it may only refer to, and singletons made by the provider
 * functions at the end. Two small templates hold the module name and version, so a new class
 * normally needs its header and one line in the right group. All of this has to run before an
 * engine loads a file that imports the module, or the import fails.
 */
#include "qml_types.h"

#include "Models/Chat/message_model.h"
#include "Models/creation_ui_modes.h"
#include "Models/field_data.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/menu_action_id.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/comms_ui_defs.h"
#include "Utils/Communications/conference_room_size_helper.h"
#include "Utils/Communications/notice_queue_rules.h"
#include "Utils/Communications/tab_data.h"
#include "Utils/Menu/item_type.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Selection/blf_selection_handler.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_item_type.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/TeamTelephony/blf_contacts_drag_drop_handler.h"
#include "Utils/Web/url_loader.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/mainwindow_context.h"
#include "libqml/items/centered_flow.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/items/futureimage.h"
#include "libqml/items/media_frame_output.h"
#include "libqml/items/outside_item_press_area.h"
#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/space_remover_reg_exp_validator.h"
#include "libqml/items/text_selection_focus_item.h"
#include "libqml/items/video_item.h"
#include "libqml/items/viewsharebrisk.h"
#include "libqml/utils/application_adapter.h"
#include "libqml/utils/config_xml.h"
#include "libqml/utils/logger.h"
#include "libqml/utils/qml_clipboard_adapter.h"
#include "libqml/utils/qml_helper.h"
#include "libqml/utils/style_colors.h"
#include "libqml/utils/style_singleton.h"
#include "libqml/window/window.h"

#include <brisk/scraping_object.h>
#include <brisk/window_information_object.h>
#include <kelvo/actions/action.h>
#include <kelvo/api_provider/connector_data.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/history_link_items.h>
#include <kelvo/controllers/room_approval_state.h>
#include <kelvo/controllers/wrell_location.h>
#include <kelvo/data/comms.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/data/ft_adapter.h>
#include <kelvo/login_handler.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/webrtc/call_debug_info.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/chat_rooms_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/id_p_list_model.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/models/web_button_groups.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_duration.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/services/presence_rules_handler.h>
#include <kelvo/services/web_button_link.h>
#include <kelvo/sessions/live_meeting.h>
#include <kelvo/sessions/live_meeting_session.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/utils/conference_room_helper.h>
#include <kelvo/utils/contact_card_modes.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QXmppLogger.h>

#include <QtQml/QQmlEngine>
#include <QtWidgets/QMenu>

#include <type_traits>

namespace QML {

namespace {

// The module's name and version are shared by the registrations below and are repeated by the
// import line of QML files, "import Tarvent 2.0". Changing one of them here means changing those
// imports too.
const char KUri[] = "Tarvent";
const int KMajor = 2;
const int KMinor = 0;

// The engine makes such an object with no arguments, so T needs a public constructor that can be
// called that way; the items do it with a parent that defaults to null. T must also derive from
// QObject, and qmlName must start with a capital letter.
template<typename T>
void registerCreatable(const char *qmlName)
{
    qmlRegisterType<T>(KUri, KMajor, KMinor, qmlName);
}

// Enumeration holders without a QObject base are registered by their
// meta-object alone.
template<typename T>
void registerUncreatable(const char *qmlName)
{
    // This is the text QML reports when a file tries to create the type. For "Call" it reads "Call
    // cannot be created from QML".
    const QString reason
        = QString::fromLatin1(qmlName) + QStringLiteral(" cannot be created from QML");
    // The branch not taken is dropped at compile time, which is needed because
    // qmlRegisterUncreatableType does not accept a class without a QObject base. Such a class must
    // still have a staticMetaObject, as Q_GADGET gives it, and QML then reads its enumerations
    // through the registered name. The test needs the complete class, so a forward declaration of
    // T is not enough and its header has to be included.
    if constexpr (std::is_base_of_v<QObject, T>)
        qmlRegisterUncreatableType<T>(KUri, KMajor, KMinor, qmlName, reason);
    else
        qmlRegisterUncreatableMetaObject(T::staticMetaObject, KUri, KMajor, KMinor, qmlName,
                                         reason);
}

// The string is the name QML files use and may differ from the class name, as with VideoItem and
// "Video". Renaming a class in C++ therefore leaves QML alone, while changing a string breaks the
// files that use it.
void registerCreatableTypes()
{
    // Qt Quick Controls has a ToolTip of its own, so a QML file that imports both modules and
    // needs both types has to qualify the names.
    registerCreatable<QmlToolTip>("ToolTip");
    registerCreatable<DeclarativeDragArea>("DragArea");
    registerCreatable<CenteredFlow>("CenteredFlow");
    registerCreatable<QmlClipboardAdapter>("QmlClipboardAdapter");
    // Each Video element in QML makes its own renderer and deletes it when the element goes.
    registerCreatable<VideoItem>("Video");
    // Its webcollab property accepts a plain QObject but keeps it only if it is a WebcollabNew, a
    // type QML cannot create and must get from C++.
    registerCreatable<ViewShareBrisk>("ViewShareBrisk");
    registerCreatable<Kelvo::Controllers::WrellLocation>("Location");
    registerCreatable<FullScreenVideo>("FullScreenVideo");
    registerCreatable<MediaFrameOutput>("MediaFrameOutput");
    registerCreatable<FutureImage>("FutureImage");
    registerCreatable<TextSelectionFocusItem>("TextSelectionFocusItem");
    registerCreatable<Utils::Communications::NoticeQueueRules>("NoticeQueueRules");
    registerCreatable<OutsideItemPressArea>("OutsideItemPressArea");
    registerCreatable<SpaceRemoverRegExpValidator>("SpaceRemoverRegExpValidator");
    // The name differs from the Window type of Qt Quick, so a file can import both modules without
    // a clash.
    registerCreatable<Window>("QmlWindow");
    // The base of Tarvent.Styles' singleton Style, made once per engine.
    registerCreatable<StyleSingleton>("StyleSingleton");
}

// What the windows without a context property of their own hand their QML
// as typed properties of the window.
void registerWindowObjectTypes()
{
    // A QML file that declares a property with a type name the engine does not know fails to load,
    // so a new object type handed over this way needs its own line here.
    registerUncreatable<Utils::PresenceHelper>("PresenceHelper");
    registerUncreatable<Kelvo::Models::SelectionHandler>("SelectionHandlerModel");
    registerUncreatable<Utils::BlfSelectionHandler>("BlfSelectionHandler");
    registerUncreatable<Utils::BlfContactsDragDropHandler>("BlfContactsDragDropHandler");
    registerUncreatable<Kelvo::MediaEngine::WebRTC::CallDebugInfo>("CallDebugInfo");
}

// Objects of these types are made in C++ and only handed to QML. Registering them lets QML use the
// name for a property's type and for reading enumeration values. A type moved to the creatable
// group would also need a constructor without arguments.
void registerUncreatableTypes()
{
    registerUncreatable<QXmppLogger>("QXmppLogger");
    registerUncreatable<CommunicationNotification>("CommsNotification");
    registerUncreatable<Utils::Actions::CommunicationsWindowMenuActions>(
        "CommunicationsWindowMenuActions");
    registerUncreatable<Kelvo::MediaEngine::CallBasePtr>("Call");
    registerUncreatable<Kelvo::Models::ChatModel>("ChatModel");
    // The class is abstract, so it could not be registered as creatable. The name gives QML its
    // enumeration: ConfigXML.BlindCT is 2, to be compared with the number in callTransferType.
    registerUncreatable<ConfigXML>("ConfigXML");
    registerUncreatable<StyleColors>("StyleColors");
    // This and QMenu below are Qt's own classes, registered so that QML can name them through this
    // module as well.
    registerUncreatable<QAbstractItemModel>("QAbstractItemModel");
    registerUncreatable<QMenu>("QMenu");
    registerUncreatable<Kelvo::Data::Comms>("Communication");
    registerUncreatable<Kelvo::Data::FTAdapter>("FileTransfer");
    registerUncreatable<Kelvo::Actions::Action>("Action");
    registerUncreatable<Kelvo::Presence::PresenceData>("Presence");
    registerUncreatable<Kelvo::Presence::PresenceDuration>("PresenceDuration");
    // The QML name does not follow the class name here, so a search for uses in QML must look for
    // IMPState.
    registerUncreatable<Kelvo::Presence::PresenceState>("IMPState");
    registerUncreatable<Kelvo::Models::Groups>("GroupsModel");
    registerUncreatable<Kelvo::Webcollab::WebcollabNew>("WebcollabNew");
    registerUncreatable<Kelvo::Controllers::CommunicationSession>("CommunicationSession");
    registerUncreatable<Kelvo::LoginHandler>("LoginHandler");
    registerUncreatable<Kelvo::Models::ChatRoomsModel>("ChatRoomsModel");
    registerUncreatable<Kelvo::Data::CommsSessionParticipant>("CommsSessionParticipant");
    registerUncreatable<Models::Chat::MessageModel>("MessageModel");
    registerUncreatable<Models::CreationUiModes>("CreationUiModes");
    registerUncreatable<Models::LeftPaneButtonsModel>("LeftPaneButtonsModel");
    registerUncreatable<Kelvo::Models::TimelineEntry>("TimelineEntry");
    registerUncreatable<Kelvo::Models::TimelineEntryVoiceMail>("TimelineEntryVoiceMail");
    registerUncreatable<Kelvo::Models::TimelineFilter>("TimelineFilter");
    registerUncreatable<Kelvo::Models::IdPListModel>("IdPListModel");
    registerUncreatable<Models::FieldData>("FieldData");
    registerUncreatable<Kelvo::ApiProvider::ConnectorData>("ConnectorData");
    registerUncreatable<Kelvo::Contacts::IContact>("Contact");
    registerUncreatable<Kelvo::Contacts::Properties>("ContactProperties");
    registerUncreatable<Kelvo::Sessions::SubSession>("SubSession");
    registerUncreatable<Kelvo::Models::WebButtonGroups>("WebGroupsModel");
    registerUncreatable<Kelvo::Services::WebButtonLink>("WebButtonLink");
    registerUncreatable<Kelvo::Services::PresenceRulesHandler>("PresenceRulesHandler");
    registerUncreatable<BriskClient::ScrapingObject>("ScrapingObject");
    // QML type names must start with a capital letter, so Qt refuses the name
    // "windowInformation"; QML reaches these objects through their pointer
    // type only.
    qRegisterMetaType<BriskClient::WindowInformationObject *>();
    // Not to be confused with the next line: SizeHelper is the ConferenceRoomSizeHelper class,
    // while ConferenceRoomHelper is a separate class from another namespace.
    registerUncreatable<Utils::ConferenceRoomSizeHelper>("SizeHelper");
    registerUncreatable<Kelvo::Utils::ConferenceRoomHelper>("ConferenceRoomHelper");
    registerUncreatable<Kelvo::Utils::ContactCardModes>("ContactCardModes");
    registerUncreatable<Kelvo::Utils::SettingsValueBool>("SettingsValueBool");
    registerUncreatable<Utils::CommsUIDefs>("CommsUIDefs");
    registerUncreatable<Models::TabbedCommunicationsModel>("TabbedCommunicationsModel");
    // The tab bar hands tabs to the model's setCurrentTab by this pointer type.
    qRegisterMetaType<Utils::TabData *>();
    registerUncreatable<Kelvo::Controllers::RoomApprovalState>("RoomApprovalState");
    registerUncreatable<Kelvo::Controllers::HistoryLinkItems>("HistoryLinkItems");
    registerUncreatable<Utils::UrlLoader>("UrlLoader");
    registerUncreatable<Utils::MenuBarHandler>("MenuBarHandler");
    // The main window's content reaches its views' lists through it.
    registerUncreatable<MainWindowContext>("MainWindowContext");
    registerUncreatable<MainWindowLayout>("MainWindowLayout");
    registerUncreatable<MainWindowPortal>("MainWindowPortal");
    registerUncreatable<MainWindowRooms>("MainWindowRooms");
    registerUncreatable<Utils::MenuBar::WindowContext>("WindowContext");
    // C++ namespaces do not reach QML, where all these names share one module. The MenuBar prefix
    // keeps Utils::MenuBar::ActionId, here "MenuBarActionId", apart from Providers::MenuActionId,
    // registered below as "MenuActionId".
    registerUncreatable<Utils::MenuBar::MenuId>("MenuBarMenuId");
    registerUncreatable<Utils::MenuBar::ActionId>("MenuBarActionId");
    registerUncreatable<Utils::MenuBar::TextId>("MenuBarTextId");
    registerUncreatable<Utils::Menu::MenuItem>("MenuItem");
    registerUncreatable<Utils::Menu::MenuModel>("MenuModel");
    registerUncreatable<Utils::Menu::ItemType>("ItemType");
    registerUncreatable<Providers::MenuActionId>("MenuActionId");
    registerUncreatable<Utils::Settings::SettingsPageType>("SettingsPageType");
    registerUncreatable<Utils::Settings::SettingsSectionType>("SettingsSectionType");
    registerUncreatable<Utils::Settings::SettingsItemType>("SettingsItemType");
    registerUncreatable<Utils::Settings::SettingsItemTextId>("SettingsItemTextId");
    registerUncreatable<Utils::Settings::SettingsItem>("SettingsItem");
    registerUncreatable<Utils::Settings::SettingsSection>("SettingsSection");
    registerUncreatable<Kelvo::Sessions::LiveMeeting>("LiveMeeting");
    registerUncreatable<Kelvo::Sessions::LiveMeetingSession>("LiveMeetingSession");
    // Called from here so that registerQmlTypes covers the window object types without a step of
    // its own.
    registerWindowObjectTypes();
}

// Only the provider functions are handed over now. An engine calls a provider when its QML first
// uses the singleton and keeps the result, so two engines that both use AppInfo hold two separate
// objects.
void registerSingletons()
{
    // The template argument tells QML which properties, signals and invokable methods to expect,
    // so it must match the class the provider really returns.
    qmlRegisterSingletonType<ApplicationAdapter>(KUri, KMajor, KMinor, "AppInfo",
                                                 appInfoSingletonProvider);
    qmlRegisterSingletonType<Logger>(KUri, KMajor, KMinor, "Logger", loggerSingletonProvider);
    qmlRegisterSingletonType<QmlHelper>(KUri, KMajor, KMinor, "QmlHelper",
                                        qmlHelperSingletonProvider);
}

} // namespace

void registerQmlTypes()
{
    // Type registrations belong to the process and not to one engine, so code that sets up a
    // further engine can call this again and nothing is registered twice. The flag is a plain bool
    // without a lock, so first calls must not come from two threads at once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerCreatableTypes();
    registerUncreatableTypes();
    registerSingletons();
}

// A new object per call matters because each engine deletes its own singleton. If one static
// object were returned instead, the first engine to go would destroy it while another still used
// it.
QObject *appInfoSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new ApplicationAdapter();
}

// Each engine that uses it gets its own Logger, so values kept in its members would not be shared
// between engines.
QObject *loggerSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new Logger();
}

// Both parameters must stay although they are unused, since qmlRegisterSingletonType accepts only
// a callback with this signature.
QObject *qmlHelperSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new QmlHelper();
}

} // namespace QML
