/*
 * Turns a page type and the run situation into the list of sections a settings page shows.
 * configure takes the candidates from sectionTypes, lets the content provider fill each one,
 * deletes those left empty and lists the rest. In a signed-in session it also gathers the values
 * of cacheable items into a map, while later changes go straight to the API controller. Once
 * listed, a section that reports it has become empty is dropped again. The page also resolves the
 * focused control to a help context and passes activation on to its provider and sections.
 */
#include "settings_page.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/configuration/config.h>
#include <kelvo/utils/system_info.h>
#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtCore/QMetaEnum>
#include <QtGui/QGuiApplication>

using Kelvo::Configuration::ConfigItem;

namespace Utils {
namespace Settings {

namespace {

// Invalid gives an empty name without a failed check; getIconBase relies on that to return an
// empty string instead of a bare path prefix.
QString iconName(SettingsPageType::Value type)
{
    switch (type) {
    case SettingsPageType::General:
        return QStringLiteral("windows/MainWindow/settings_general");
    case SettingsPageType::Media:
        return QStringLiteral("windows/MainWindow/settings_media");
    case SettingsPageType::IncomingCalls:
        return QStringLiteral("windows/MainWindow/settings_incomingcalls");
    case SettingsPageType::OutgoingCalls:
        return QStringLiteral("windows/MainWindow/settings_outgoingcalls");
    case SettingsPageType::Voicemail:
        return QStringLiteral("windows/MainWindow/settings_voicemail");
    case SettingsPageType::Services:
        return QStringLiteral("windows/MainWindow/settings_services");
    case SettingsPageType::Extensions:
        return QStringLiteral("windows/MainWindow/settings_extensions");
    case SettingsPageType::Advanced:
        return QStringLiteral("windows/MainWindow/settings_advanced");
    case SettingsPageType::Invalid:
        break;
    }
    return QString();
}

QString pageHelpContext(SettingsPageType::Value type)
{
    switch (type) {
    case SettingsPageType::General:
        return QStringLiteral("general");
    case SettingsPageType::Media:
        return QStringLiteral("media");
    case SettingsPageType::IncomingCalls:
        return QStringLiteral("incomingcalls");
    case SettingsPageType::OutgoingCalls:
        return QStringLiteral("outgoingcalls");
    case SettingsPageType::Voicemail:
        return QStringLiteral("voicemail");
    case SettingsPageType::Services:
        return QStringLiteral("services");
    case SettingsPageType::Extensions:
        return QStringLiteral("extensions");
    case SettingsPageType::Advanced:
        return QStringLiteral("advanced");
    case SettingsPageType::Invalid:
        break;
    }
    // Reached for Invalid, or for a number cast to the enum that matches no case. A new page type
    // needs a case here as well as in iconName, getTitle and sectionTypes.
    CHECK(false);
    return QString();
}

// Text ids that no help context table lists: asking for them is a mistake.
bool isUnlistedHelpId(int textId)
{
    using Id = SettingsItemTextId;
    // The bounds compare enum numbers, so the result depends on the order in which
    // SettingsItemTextId declares its ids. An id added inside one of these ranges becomes unlisted
    // without any change here.
    return textId < Id::Languages || textId > Id::UpdateChannels
        || (textId >= Id::EnableSpellChecker && textId <= Id::SpeakerInputDevices)
        || textId == Id::StartCallWithVideoOn || textId == Id::RegisterNow
        || textId == Id::VoicemailServiceOff || textId == Id::LinkPlexaDesc
        || textId == Id::LinkPlexa
        || (textId >= Id::MeetingMethodMyRoom && textId <= Id::MeetingMethodVyzioUrlInput)
        || textId == Id::SendAnalytics || textId == Id::ClearAllCookies;
}

// Must match the property name that controls declare; findFocusItemSettingsTextId looks it up by
// this string.
const char KSettingsTextIdProperty[] = "settingsTextId";

// Configuration item n of the record; false without configuration.
bool itemOn(const SettingsConfig &config, int n)
{
    // Without a configuration every item reads as off. A negated test such as !itemOn(...) is then
    // true, so it needs a positive test beside it.
    return config.configuration && config.configuration->value(n).toBool();
}

QList<SettingsSectionType::Value> generalSections(const SettingsConfig &config, bool showLogin)
{
    QList<SettingsSectionType::Value> types{SettingsSectionType::Language};
    if (showLogin)
        types << SettingsSectionType::Login;
    if (config.kind == SettingsConfig::SignedIn)
        types << SettingsSectionType::Notifications << SettingsSectionType::Accessibility;
    // Updates must be allowed, and the user must be an admin unless installing needs none. With
    // both items on, a non-admin gets no Software Update section; with InstallNeedsAdmin off, the
    // same user gets it. Without configuration the first test already fails.
    if (itemOn(config, ConfigItem::CheckForUpdatesAllowed)
        && (Kelvo::Utils::SystemInfo::isUserAdmin()
            || !itemOn(config, ConfigItem::InstallNeedsAdmin)))
        types << SettingsSectionType::SoftwareUpdate;
    return types;
}

QList<SettingsSectionType::Value> mediaSections(const SettingsConfig &config)
{
    QList<SettingsSectionType::Value> types;
    // Without a session the page ends up with no sections, and the model does not list such a
    // page.
    if (config.kind == SettingsConfig::NoSession)
        return types;
    types << SettingsSectionType::Audio;
    if (itemOn(config, ConfigItem::VideoCalls))
        types << SettingsSectionType::Video;
    // The test call depends on two items: TestCall alone, without AudioCalls, adds nothing.
    if (itemOn(config, ConfigItem::AudioCalls) && itemOn(config, ConfigItem::TestCall))
        types << SettingsSectionType::TestCall;
    return types;
}

QList<SettingsSectionType::Value> outgoingCallsSections(const SettingsConfig &config)
{
    QList<SettingsSectionType::Value> types;
    // Any one of the three items is enough for the first section, while RegisterCall depends on
    // AudioCalls alone. So AudioCalls on its own gives both sections, and JaskCalls on its own
    // gives just the first.
    if (itemOn(config, ConfigItem::JaskCallSettings) || itemOn(config, ConfigItem::AudioCalls)
        || itemOn(config, ConfigItem::JaskCalls))
        types << SettingsSectionType::SupplementaryServicesAndHighlightCall;
    if (itemOn(config, ConfigItem::AudioCalls))
        types << SettingsSectionType::RegisterCall;
    return types;
}

QList<SettingsSectionType::Value> servicesSections(const SettingsConfig &config)
{
    // Each pair holds a section and the number of the configuration item that switches it on. The
    // order of the pairs is the order on the page: with only 177 and 471 on, the result is
    // TeamTelephony, then Queues.
    const QList<QPair<SettingsSectionType::Value, int>> candidates{
        {SettingsSectionType::Plexa, 446},
        {SettingsSectionType::TeamTelephony, 177},
        {SettingsSectionType::PresenceRules, 14},
        {SettingsSectionType::Queues, 471},
        {SettingsSectionType::MeetingMethod, 492}};
    QList<SettingsSectionType::Value> types;
    for (const auto &candidate : candidates) {
        if (itemOn(config, candidate.second))
            types << candidate.first;
    }
    return types;
}

QList<SettingsSectionType::Value> extensionsSections(const SettingsConfig &config)
{
    QList<SettingsSectionType::Value> types;
    if (config.kind == SettingsConfig::SignedIn)
        types << SettingsSectionType::ContactsAndCalendars;
    // These two are candidates in every run situation; whether they appear depends on the provider
    // putting items into them.
    return types << SettingsSectionType::ExtensionSettings << SettingsSectionType::ManageExtensions;
}

QList<SettingsSectionType::Value> advancedSections(const SettingsConfig &config)
{
    // Worked through by kind: CallControllerOnly gives Troubleshoot alone, NoSession gives
    // Troubleshoot and Proxy, and SignedIn gives Troubleshoot, Proxy, Credentials and Cookies, in
    // that order.
    QList<SettingsSectionType::Value> types{SettingsSectionType::Troubleshoot};
    if (config.kind != SettingsConfig::CallControllerOnly)
        types << SettingsSectionType::Proxy;
    if (config.kind == SettingsConfig::SignedIn)
        types << SettingsSectionType::Credentials << SettingsSectionType::Cookies;
    return types;
}

// The sections a page of that type gets, in the order they are shown.
QList<SettingsSectionType::Value> sectionTypes(SettingsPageType::Value page,
                                               const SettingsConfig &config, bool showLogin)
{
    // The result is a list of candidates, not the final content: configure still removes each
    // section that receives no items. An empty list is a normal answer, for example for
    // IncomingCalls when JaskCallSettings is off.
    switch (page) {
    case SettingsPageType::General:
        return generalSections(config, showLogin);
    case SettingsPageType::Media:
        return mediaSections(config);
    case SettingsPageType::IncomingCalls:
        return itemOn(config, ConfigItem::JaskCallSettings)
            ? QList<SettingsSectionType::Value>{SettingsSectionType::IncomingCalls}
            : QList<SettingsSectionType::Value>();
    case SettingsPageType::OutgoingCalls:
        return outgoingCallsSections(config);
    case SettingsPageType::Voicemail:
        return itemOn(config, ConfigItem::VoiceMailSettings)
            ? QList<SettingsSectionType::Value>{SettingsSectionType::Voicemail}
            : QList<SettingsSectionType::Value>();
    case SettingsPageType::Services:
        return servicesSections(config);
    case SettingsPageType::Extensions:
        return extensionsSections(config);
    case SettingsPageType::Advanced:
        return advancedSections(config);
    case SettingsPageType::Invalid:
        break;
    }
    CHECK(false);
    return QList<SettingsSectionType::Value>();
}

// Drop-downs and switches with column are what the core library caches.
bool isCachedKind(SettingsItemType::Value type)
{
    return type == SettingsItemType::DropDown || type == SettingsItemType::SwitchWithColumn;
}

} // namespace

SettingsPage::SettingsPage(SettingsPageType::Value type, PageContentProvider *contentProvider,
                           QObject *parent, Kelvo::ApiProvider::Controller *apiController)
    : QObject(parent)
    , m_TraceScope("SettingsPage", __FILE__, __LINE__)
    , m_Type(type)
    , m_ContentProvider(contentProvider)
    , m_ApiController(apiController)
{
    // Parenting hands the provider over to the page: the QObject base destructor deletes it, after
    // the body of ~SettingsPage has run. Callers must not delete it themselves.
    if (m_ContentProvider)
        m_ContentProvider->setParent(this);
    // Goes together with event(), which answers a LanguageChange event by announcing the title in
    // the new language.
    QObjectLanguageChange::Subscribe(this);
}

// The sections go first: their items may still ask the handler for texts.
SettingsPage::~SettingsPage()
{
    // Leaving this to QObject would reverse the order: children are deleted in the order they were
    // added, and the provider was parented in the constructor, before any section existed.
    deleteSections();
}

SettingsPageType::Value SettingsPage::getType() const
{
    return m_Type;
}

QString SettingsPage::getTitle() const
{
    // The texts are translated at each call and not stored, so a read after a language change
    // returns the new language.
    switch (m_Type) {
    case SettingsPageType::General:
        return tr("General");
    case SettingsPageType::Media:
        return tr("Audio/Video");
    case SettingsPageType::IncomingCalls:
        return tr("Incoming Calls");
    case SettingsPageType::OutgoingCalls:
        return tr("Outgoing Calls");
    case SettingsPageType::Voicemail:
        return tr("Voicemail");
    case SettingsPageType::Services:
        return tr("Services");
    case SettingsPageType::Extensions:
        return tr("Extensions");
    case SettingsPageType::Advanced:
        return tr("Advanced");
    case SettingsPageType::Invalid:
        break;
    }
    return QString();
}

// The prefix is taken at every read so the icon follows colour changes;
// QML appends the state suffix and ".png".
QString SettingsPage::getIconBase() const
{
    const QString name = iconName(m_Type);
    if (name.isEmpty())
        return QString();
    return Providers::BrandedImageProvider::instance()->pathPrefix() + name;
}

PageContentProvider *SettingsPage::getContentProvider() const
{
    return m_ContentProvider;
}

QList<SettingsSection *> SettingsPage::getSections() const
{
    // The caller gets its own copy of the list, which stays unchanged when the page drops a
    // section. The section objects still belong to the page, so the pointers should not be kept
    // across a configure.
    return m_Sections;
}

bool SettingsPage::hasNoSections() const
{
    return m_Sections.isEmpty();
}

void SettingsPage::appendSection(SettingsSection *section)
{
    // Null and empty sections are refused. An empty one would stay listed until its next
    // itemsChanged, because that signal is the page's only cue to drop a section.
    CHECK_RETURN(section && !section->isEmpty());
    section->setParent(this);
    // Connected after the section has been filled, so the signals emitted for each item during
    // filling do not reach the page.
    CONNECT(section, &SettingsSection::itemsChanged, this, &SettingsPage::sectionItemsChanged);
    m_Sections.append(section);
}

// configure emits no sectionsChanged: the model configures a page before it lists it.
void SettingsPage::configure(const SettingsConfig &config, bool showLogin)
{
    // The old sections and their items are gone from here on, so pointers taken from an earlier
    // getSections are dangling after this call.
    deleteSections();
    for (SettingsSectionType::Value type : sectionTypes(m_Type, config, showLogin)) {
        auto *section = new SettingsSection(type, this);
        // Without a provider every new section stays empty and is deleted below, which leaves the
        // page without sections.
        if (m_ContentProvider)
            section->configure(m_ContentProvider, config);
        // Deleting directly is fine here: the section is not listed yet and the page has no
        // connection to it.
        if (section->isEmpty()) {
            delete section;
            continue;
        }
        // Both conditions count: a Language section is collected when signed in but not otherwise,
        // and a Proxy section is not collected in either case.
        if (config.kind == SettingsConfig::SignedIn && isCacheableSection(type))
            collectItems(section);
        appendSection(section);
    }
}

QMap<QString, QString> SettingsPage::getCollectedItems() const
{
    return m_CollectedItems;
}

void SettingsPage::clearCollectedItems()
{
    m_CollectedItems.clear();
}

QString SettingsPage::getHelpContext() const
{
    // The search starts at the control with keyboard focus and may end at one of its parents, so
    // focus on an inner part of a setting still finds that setting. With no focus object the
    // result is Invalid and the page's own context is used.
    const int textId = findFocusItemSettingsTextId(QGuiApplication::focusObject());
    if (textId != SettingsItemTextId::Invalid) {
        const QString itemContext
            = getHelpContextForItem(static_cast<SettingsItemTextId::Value>(textId));
        // Empty means that the setting has no context of its own, so the page context below is the
        // answer.
        if (!itemContext.isEmpty())
            return itemContext;
    }
    return pageHelpContext(m_Type);
}

// There are three outcomes: an unlisted id fails the check and gives an empty string, an id
// matched below gives its context, and a listed id that nothing matches gives an empty string
// without a failed check. The range tests rely on related ids being declared next to each other:
// an id inserted between CallForwarding and CallForwardingWhenUnreachable would get
// "callForwarding".
QString SettingsPage::getHelpContextForItem(SettingsItemTextId::Value textId)
{
    using Id = SettingsItemTextId;
    if (isUnlistedHelpId(textId)) {
        CHECK(false);
        return QString();
    }
    if (textId == Id::DoNotDisturb)
        return QStringLiteral("doNotDisturb");
    if (textId == Id::AnonymousCallRejection)
        return QStringLiteral("anonymousCallRejection");
    if (textId >= Id::CallForwarding && textId <= Id::CallForwardingWhenUnreachable)
        return QStringLiteral("callForwarding");
    if (textId >= Id::SimultaneousRing && textId <= Id::SimultaneousRingDetail)
        return QStringLiteral("simultaneousRingPersonal");
    if (textId >= Id::RemoteOffice && textId <= Id::RemoteOfficeNumber)
        return QStringLiteral("remoteOffice");
    if (textId == Id::CallWaiting)
        return QStringLiteral("callWaiting");
    if (textId >= Id::QuillonAnywhere && textId <= Id::QuillonAnywhereLocation)
        return QStringLiteral("quillonAnywhere");
    if (textId == Id::AutomaticCallback)
        return QStringLiteral("automaticCallback");
    if (textId >= Id::HighlightCall && textId <= Id::HighlightCallServicesLinkText)
        return QStringLiteral("highlightToCall");
    if (textId == Id::HideNumber)
        return QStringLiteral("hideNumber");
    if (textId == Id::RegisterCallHelpText)
        return QStringLiteral("registerToCall");
    if (textId == Id::ReviewBeforeDialing || textId == Id::ReviewBeforeDialingHelpText)
        return QStringLiteral("reviewBeforeDialing");
    return QString();
}

// Walks up the QObject parent chain by recursion and stops at the first usable id, or at the null
// parent of the topmost object.
int SettingsPage::findFocusItemSettingsTextId(const QObject *object)
{
    if (!object) {
        LOG_TRACE << "object is NULL, returning "
                  << enumText<SettingsItemTextId>(SettingsItemTextId::Invalid);
        return SettingsItemTextId::Invalid;
    }
    // indexOfProperty gives -1 for a missing property, and index 0 is QObject's own objectName, so
    // a declared settingsTextId is above 0. Properties added at run time with setProperty are not
    // in the meta-object and are not found.
    if (object->metaObject()->indexOfProperty(KSettingsTextIdProperty) > 0) {
        bool isInt = false;
        const int textId = object->property(KSettingsTextIdProperty).toInt(&isInt);
        // A value that is not a number, not a known id or Invalid does not end the search; the
        // parent is asked next. This also makes it correct for getHelpContext to cast the result
        // to the enum.
        if (isInt && SettingsItemTextId::isValid(textId) && textId != SettingsItemTextId::Invalid)
            return textId;
    }
    const int parentTextId = findFocusItemSettingsTextId(object->parent());
    // Each level logs as the recursion unwinds: a chain of three objects without an id gives one
    // line for the null parent and three of these.
    if (parentTextId == SettingsItemTextId::Invalid)
        LOG_TRACE << "wasn't able to find " << KSettingsTextIdProperty << " from "
                  << QString::fromLatin1(object->metaObject()->className())
                  << " or any of it's parents";
    return parentTextId;
}

bool SettingsPage::isCacheableSection(SettingsSectionType::Value type)
{
    switch (type) {
    case SettingsSectionType::Language:
    case SettingsSectionType::Audio:
    case SettingsSectionType::Video:
    case SettingsSectionType::ContactsAndCalendars:
    case SettingsSectionType::Troubleshoot:
        return true;
    // A new section type is not cached until it is added to the list above.
    default:
        return false;
    }
}

void SettingsPage::pageChanged(QObject *activePage)
{
    CHECK_RETURN(m_ContentProvider);
    // The comparison is by identity, so the provider becomes inactive for any other page and for
    // null, which stands for no page shown.
    m_ContentProvider->setActive(activePage == this);
}

void SettingsPage::activateSection(SettingsSectionType::Value sectionType,
                                   SettingsItemTextId::Value itemTextId)
{
    // Invalid means that the page alone was asked for, without a particular section.
    if (sectionType == SettingsSectionType::Invalid)
        return;
    // The first section of the type is activated. If the page has none, for example because it was
    // left out as empty, nothing happens.
    for (SettingsSection *section : qAsConst(m_Sections)) {
        if (section->getType() == sectionType) {
            section->activate(itemTextId);
            return;
        }
    }
}

bool SettingsPage::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        emit titleChanged(getTitle());
    // The event still goes to QObject, so its normal handling is not cut short.
    return QObject::event(event);
}

void SettingsPage::sectionItemsChanged()
{
    auto *section = qobject_cast<SettingsSection *>(sender());
    // sender() is null when the slot is called directly, and a section that still has items stays.
    // removeOne also makes a repeated signal harmless: the second time the section is no longer
    // listed, so it is neither announced nor scheduled for deletion again.
    if (!section || !section->isEmpty() || !m_Sections.removeOne(section))
        return;
    // Announced after the removal, so readers see the shorter list, and before the deletion, so
    // views can let go of the section while it still exists.
    emit sectionsChanged();
    // The section is still inside its own itemsChanged emission at this point; deleting it
    // directly would destroy the object whose code is running.
    section->deleteLater();
}

void SettingsPage::deleteSections()
{
    // The member is cleared before anything is deleted, so code that runs during the deletions and
    // reads the list finds it empty rather than holding dangling pointers.
    const QList<SettingsSection *> sections = m_Sections;
    m_Sections.clear();
    qDeleteAll(sections);
}

// Only the section's own items count; their children are not cached.
void SettingsPage::collectItems(const SettingsSection *section)
{
    for (SettingsItem *item : section->getItems()) {
        if (!isCachedKind(item->getType()))
            continue;
        // The enum key, not its number, identifies the setting in the map, so renaming an
        // enumerator changes the key under which its value is reported.
        const char *key
            = QMetaEnum::fromType<SettingsItemTextId::Value>().valueToKey(item->getTextId());
        // The map holds the value as it is now. Later changes do not update it; they reach the
        // controller through the connection below, which ends when the item is deleted.
        m_CollectedItems.insert(QString::fromLatin1(key), item->settingsReportValue());
        CONNECT(item, &SettingsItem::settingsChanged, m_ApiController.data(),
                &Kelvo::ApiProvider::Controller::settingChanged);
    }
}

QQmlListProperty<SettingsSection> SettingsPage::sectionsProperty()
{
    // Only count and at functions are given, so QML can read the list but not append to it or
    // clear it.
    return QQmlListProperty<SettingsSection>(this, nullptr, &SettingsPage::sectionCount,
                                             &SettingsPage::sectionAt);
}

int SettingsPage::sectionCount(QQmlListProperty<SettingsSection> *list)
{
    return static_cast<SettingsPage *>(list->object)->m_Sections.size();
}

SettingsSection *SettingsPage::sectionAt(QQmlListProperty<SettingsSection> *list, int index)
{
    // An index outside the list gives null instead of an out-of-range access.
    return static_cast<SettingsPage *>(list->object)->m_Sections.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
