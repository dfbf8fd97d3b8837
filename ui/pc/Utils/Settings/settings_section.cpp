/*
 * Holds the items of one settings section and tells listeners when that list changes. configure
 * empties the section and has the content provider fill it, and an item destroyed later leaves the
 * list by itself. Each change is announced through itemsChanged, which SettingsPage uses to drop a
 * section that has become empty. Activation is delayed by a timer and can be aimed at an item at
 * any depth.
 */
#include "settings_section.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/destroyed_object.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_item.h"

#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtCore/QTimer>

namespace Utils {
namespace Settings {

namespace {

// Time between a call of activate and the activated signal.
const int KActivationDelayMs = 10;

} // namespace

SettingsSection::SettingsSection(SettingsSectionType::Value type, QObject *page)
    : QObject(page)
    , m_TraceScope("SettingsSection", __FILE__, __LINE__)
    , m_Type(type)
{
    QObjectLanguageChange::Subscribe(this);
}

SettingsSectionType::Value SettingsSection::getType() const
{
    return m_Type;
}

QString SettingsSection::getHeader() const
{
    switch (m_Type) {
    case SettingsSectionType::Language:
        return tr("Language");
    case SettingsSectionType::Login:
        return tr("Login");
    case SettingsSectionType::Notifications:
        return tr("Notifications");
    case SettingsSectionType::DeviceID:
        return tr("Device ID");
    case SettingsSectionType::Accessibility:
        return tr("Accessibility");
    case SettingsSectionType::SoftwareUpdate:
        return tr("Software Update");
    case SettingsSectionType::Audio:
        return tr("Audio");
    case SettingsSectionType::Video:
        return tr("Video");
    case SettingsSectionType::TestCall:
    case SettingsSectionType::IncomingCalls:
    case SettingsSectionType::SupplementaryServicesAndHighlightCall:
    case SettingsSectionType::Voicemail:
        // These sections are shown without a header, so an empty string is a proper answer here,
        // unlike for Invalid, which fails the check below.
        return QString();
    case SettingsSectionType::RegisterCall:
        return tr("Register to Call");
    case SettingsSectionType::Plexa:
        return StringHelper::plexaName(true);
    case SettingsSectionType::TeamTelephony:
        return tr("Team Telephony");
    case SettingsSectionType::PresenceRules:
        return tr("Availability Rules");
    case SettingsSectionType::Queues:
        return tr("Queues");
    case SettingsSectionType::MeetingMethod:
        return tr("Start meeting in:");
    case SettingsSectionType::ContactsAndCalendars:
        return tr("Contacts & Calendars");
    case SettingsSectionType::ExtensionSettings:
        return tr("Extension Settings");
    case SettingsSectionType::ManageExtensions:
        return tr("Manage Extensions");
    case SettingsSectionType::Troubleshoot:
        return tr("Troubleshooting");
    case SettingsSectionType::Proxy:
        return tr("Proxy");
    case SettingsSectionType::Credentials:
        return tr("Credentials");
    case SettingsSectionType::Cookies:
        return tr("Cookies");
    case SettingsSectionType::Invalid:
        break;
    }
    CHECK(false);
    return QString();
}

bool SettingsSection::isVisible() const
{
    return m_Visible;
}

bool SettingsSection::isEmpty() const
{
    return m_Items.isEmpty();
}

QList<SettingsItem *> SettingsSection::getItems() const
{
    return m_Items;
}

// The provider must not be null; SettingsPage tests that before the call. The page also calls this
// before it connects to itemsChanged, so the moment in which the list is empty does not make it
// drop the section.
void SettingsSection::configure(PageContentProvider *provider, const SettingsConfig &config)
{
    if (!m_Items.isEmpty()) {
        const QList<SettingsItem *> items = m_Items;
        m_Items.clear();
        for (SettingsItem *item : items) {
            // Without this each delete would call back into removeItemFromList. The list is
            // already cleared, and the one itemsChanged after the loop covers all the items.
            disconnect(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
            delete item;
        }
        emit itemsChanged();
    }
    provider->populateSection(this, config, this);
}

// An item can be listed once; a second add of the same one is refused, as it would be shown twice.
// Listed items are deleted by the next configure.
void SettingsSection::addItem(SettingsItem *item)
{
    // clang-format off
    CHECK_RETURN(!m_Items.contains( item ));
    // clang-format on
    m_Items.append(item);
    CONNECT(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
    emit itemsChanged();
}

void SettingsSection::activate(SettingsItemTextId::Value itemTextId)
{
    // The timer fires from the event loop, never inside this call, so the connection made below is
    // in place before activated is emitted.
    QTimer::singleShot(KActivationDelayMs, this, &SettingsSection::activated);
    if (itemTextId == SettingsItemTextId::Invalid || itemTextId == SettingsItemTextId::None)
        return;
    // An id that no item carries still activates the section, just without a target item. The
    // queued connection runs the item's activate on a later pass of the event loop, after the
    // directly connected receivers of activated.
    if (SettingsItem *item = findItem(itemTextId))
        CONNECT(this, &SettingsSection::activated, item, &SettingsItem::activate,
                Qt::QueuedConnection);
}

void SettingsSection::setVisible(bool visible)
{
    // Setting the same value again emits nothing, so bindings are not evaluated without need.
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    emit visibleChanged(visible);
}

// destroyed is emitted from the QObject destructor, when the SettingsItem part is already gone.
// The pointer may therefore serve only to find the list entry; no item method may be called on it.
void SettingsSection::removeItemFromList(QObject *item)
{
    if (Utils::removeDestroyedObject(m_Items, item))
        emit itemsChanged();
}

bool SettingsSection::event(QEvent *event)
{
    // getHeader translates at each call, so the signal already carries the text in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        emit headerChanged(getHeader());
    return QObject::event(event);
}

// Top-level items are tried in list order, each with its whole subtree before the next. If a child
// of the first item and the second item both carry the id, the child is returned. Despite its
// name, activateChildItem only searches; activate does the activation.
SettingsItem *SettingsSection::findItem(SettingsItemTextId::Value textId) const
{
    for (SettingsItem *item : m_Items) {
        if (SettingsItem *found = activateChildItem(item, textId))
            return found;
    }
    return nullptr;
}

// The item itself when it carries the text id, else the first match among its
// children, depth first.
SettingsItem *SettingsSection::activateChildItem(SettingsItem *item,
                                                 SettingsItemTextId::Value textId)
{
    if (item->getTextId() == textId)
        return item;
    for (SettingsItem *child : item->getChildItems()) {
        if (SettingsItem *found = activateChildItem(child, textId))
            return found;
    }
    return nullptr;
}

QQmlListProperty<SettingsItem> SettingsSection::itemsProperty()
{
    // QML gets a read-only view of the list, since no append or clear function is passed.
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsSection::itemCount,
                                          &SettingsSection::itemAt);
}

int SettingsSection::itemCount(QQmlListProperty<SettingsItem> *list)
{
    return static_cast<SettingsSection *>(list->object)->m_Items.size();
}

SettingsItem *SettingsSection::itemAt(QQmlListProperty<SettingsItem> *list, int index)
{
    // A stale index from a view gives null after the list has become shorter.
    return static_cast<SettingsSection *>(list->object)->m_Items.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
