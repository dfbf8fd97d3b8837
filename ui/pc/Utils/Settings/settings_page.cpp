#include "settings_page.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/checked_connect.h"
#include "Utils/qobject_language_change.h"

#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>

namespace Utils {
namespace Settings {

namespace {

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
    CHECK(false);
    return QString();
}

// Text ids that no help context table lists: asking for them is a mistake.
bool isUnlistedHelpId(int textId)
{
    using Id = SettingsItemTextId;
    return textId < Id::Languages || textId > Id::UpdateChannels
        || (textId >= Id::EnableSpellChecker && textId <= Id::SpeakerInputDevices)
        || textId == Id::StartCallWithVideoOn || textId == Id::RegisterNow
        || textId == Id::VoicemailServiceOff || textId == Id::LinkPlexaDesc
        || textId == Id::LinkPlexa
        || (textId >= Id::MeetingMethodMyRoom && textId <= Id::MeetingMethodVyzioUrlInput)
        || textId == Id::SendAnalytics || textId == Id::ClearAllCookies;
}

const char KSettingsTextIdProperty[] = "settingsTextId";

} // namespace

SettingsPage::SettingsPage(SettingsPageType::Value type, PageContentProvider *contentProvider,
                           QObject *parent)
    : QObject(parent)
    , m_TraceScope("SettingsPage", __FILE__, __LINE__)
    , m_Type(type)
    , m_ContentProvider(contentProvider)
{
    if (m_ContentProvider)
        m_ContentProvider->setParent(this);
    QObjectLanguageChange::Subscribe(this);
}

// The sections go first: their items may still ask the handler for texts.
SettingsPage::~SettingsPage()
{
    const QList<SettingsSection *> sections = m_Sections;
    m_Sections.clear();
    qDeleteAll(sections);
}

SettingsPageType::Value SettingsPage::getType() const
{
    return m_Type;
}

QString SettingsPage::getTitle() const
{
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
    return m_Sections;
}

bool SettingsPage::hasNoSections() const
{
    return m_Sections.isEmpty();
}

void SettingsPage::appendSection(SettingsSection *section)
{
    CHECK_RETURN(section && !section->isEmpty());
    section->setParent(this);
    CONNECT(section, &SettingsSection::itemsChanged, this, &SettingsPage::sectionItemsChanged);
    m_Sections.append(section);
}

QString SettingsPage::getHelpContext() const
{
    const int textId = findFocusItemSettingsTextId(QGuiApplication::focusObject());
    if (textId != SettingsItemTextId::Invalid) {
        const QString itemContext
            = getHelpContextForItem(static_cast<SettingsItemTextId::Value>(textId));
        if (!itemContext.isEmpty())
            return itemContext;
    }
    return pageHelpContext(m_Type);
}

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

int SettingsPage::findFocusItemSettingsTextId(const QObject *object)
{
    if (!object) {
        LOG_TRACE << "object is NULL, returning "
                  << enumText<SettingsItemTextId>(SettingsItemTextId::Invalid);
        return SettingsItemTextId::Invalid;
    }
    if (object->metaObject()->indexOfProperty(KSettingsTextIdProperty) > 0) {
        bool isInt = false;
        const int textId = object->property(KSettingsTextIdProperty).toInt(&isInt);
        if (isInt && SettingsItemTextId::isValid(textId) && textId != SettingsItemTextId::Invalid)
            return textId;
    }
    const int parentTextId = findFocusItemSettingsTextId(object->parent());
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
    default:
        return false;
    }
}

void SettingsPage::pageChanged(QObject *activePage)
{
    CHECK_RETURN(m_ContentProvider);
    m_ContentProvider->setActive(activePage == this);
}

void SettingsPage::activateSection(SettingsSectionType::Value sectionType,
                                   SettingsItemTextId::Value itemTextId)
{
    if (sectionType == SettingsSectionType::Invalid)
        return;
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
    return QObject::event(event);
}

void SettingsPage::sectionItemsChanged()
{
    auto *section = qobject_cast<SettingsSection *>(sender());
    if (!section || !section->isEmpty() || !m_Sections.removeOne(section))
        return;
    emit sectionsChanged();
    section->deleteLater();
}

QQmlListProperty<SettingsSection> SettingsPage::sectionsProperty()
{
    return QQmlListProperty<SettingsSection>(this, nullptr, &SettingsPage::sectionCount,
                                             &SettingsPage::sectionAt);
}

int SettingsPage::sectionCount(QQmlListProperty<SettingsSection> *list)
{
    return static_cast<SettingsPage *>(list->object)->m_Sections.size();
}

SettingsSection *SettingsPage::sectionAt(QQmlListProperty<SettingsSection> *list, int index)
{
    return static_cast<SettingsPage *>(list->object)->m_Sections.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
