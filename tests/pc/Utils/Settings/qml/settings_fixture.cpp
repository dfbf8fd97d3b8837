/*
 * Builds live settings objects for the QML tests and keeps a record of console output. The
 * single-item builders create an item with this fixture as QObject parent and with the fixture's
 * one test provider, which holds texts by item address. model() puts such items into pages and
 * creates a further provider for each page. The console record is static and separate from the
 * items: it starts with clearConsoleMessages(), which installs the handler, and grows through
 * recordMessage().
 */
#include "settings_fixture.h"

#include "../test_page_content_provider.h"

#include "Utils/Settings/PageContentProviders/number_of_rings_before_greeting_combo_item.h"
#include "Utils/Settings/PageContentProviders/proxy_selection_item.h"
#include "Utils/Settings/PageContentProviders/quillon_anywhere_location_item.h"
#include "Utils/Settings/PageContentProviders/settings_credential_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <QtGui/QGuiApplication>

using namespace Utils::Settings;

// Static because a Qt message handler is a plain function without an object, so all fixtures in
// the process share one record.
QStringList SettingsFixture::s_Messages;
QStringList SettingsFixture::s_Warnings;
QtMessageHandler SettingsFixture::s_NextHandler = nullptr;

SettingsFixture::SettingsFixture(QObject *parent)
    : QObject(parent)
    , m_Provider(new TestPageContentProvider(this))
{ }

SettingsFixture::~SettingsFixture() = default;

// Texts can be stored only once the item exists, because its address is the key; a lookup during
// its construction gives an empty string. The concrete type is returned so that credentialItem()
// can go on to call its own setters.
template<typename Item>
Item *SettingsFixture::described(Item *item, const QString &description, const QString &value)
{
    m_Provider->setDescription(item, description);
    m_Provider->setStoredText(item, value);
    return item;
}

QObject *SettingsFixture::item(int type, int textId, const QString &description,
                               const QString &value)
{
    return described(new SettingsItem(static_cast<SettingsItemType::Value>(type), m_Provider,
                                      static_cast<SettingsItemTextId::Value>(textId), this),
                     description, value);
}

QObject *SettingsFixture::credentialItem(const QString &description, const QString &username,
                                         const QString &password)
{
    auto *item = described(
        new SettingsCredentialItem(m_Provider, SettingsItemTextId::LDAPCredentials, this),
        description);
    // The user name and password are kept on the item itself, while its description comes from the
    // provider.
    item->setUsername(username);
    item->setPassword(password);
    return item;
}

QObject *SettingsFixture::ringCountItem(const QString &description, int rangeMax,
                                        const QString &value)
{
    return described(new NumberOfRingsBeforeGreetingComboItem(
                         SettingsItemType::NumberOfRingsDropDown, m_Provider,
                         SettingsItemTextId::NumberOfRingsBeforeGreeting, rangeMax, this),
                     description, value);
}

QObject *SettingsFixture::locationItem(const QString &phoneNumber, const QString &description)
{
    // This item bypasses described(): number and location are set on it directly, so the provider
    // has no text for it.
    auto *item = new QuillonAnywhereLocationItem(
        m_Provider, SettingsItemTextId::QuillonAnywhereLocation, nullptr, this);
    item->setPhoneNumber(phoneNumber);
    item->setLocationDescription(description);
    return item;
}

QObject *SettingsFixture::proxyItem(const QString &description)
{
    return described(new ProxySelectionItem(m_Provider, SettingsItemTextId::ProxyRestartText, this),
                     description);
}

void SettingsFixture::setValues(QObject *item, const QStringList &values)
{
    // An object that is not a settings item casts to null; its values are then filed under the
    // null key, which no item's lookup uses.
    m_Provider->setStoredValues(qobject_cast<SettingsItem *>(item), values);
}

void SettingsFixture::showError(QObject *item, const QString &text)
{
    auto *settingsItem = qobject_cast<SettingsItem *>(item);
    if (!settingsItem)
        return;
    // The text goes in before the id, so whatever reads it once the id is set already finds it.
    // The fixed id doesn't select the text, as the test provider looks it up by item alone.
    m_Provider->setErrorText(settingsItem, text);
    settingsItem->setErrorTextId(SettingsItemTextId::CallForwardingAlwaysError);
}

void SettingsFixture::addChild(QObject *parentItem, QObject *child)
{
    auto *parent = qobject_cast<SettingsItem *>(parentItem);
    auto *item = qobject_cast<SettingsItem *>(child);
    if (parent && item)
        parent->addChildItem(item);
}

// The two lists pair up by index. With two page types and one item list, value(1) is an invalid
// variant, toList() makes it empty, and the second page gets the placeholder label.
QObject *SettingsFixture::model(const QVariantList &pageTypes, const QVariantList &sectionItems)
{
    auto *model = new SettingsModel(nullptr, this);
    for (int i = 0; i < pageTypes.size(); ++i) {
        auto *provider = new TestPageContentProvider;
        auto *page = new SettingsPage(static_cast<SettingsPageType::Value>(pageTypes.at(i).toInt()),
                                      provider, nullptr);
        auto *section = new SettingsSection(SettingsSectionType::Language, page);
        const QVariantList items = sectionItems.value(i).toList();
        for (const QVariant &entry : items) {
            if (auto *item = qobject_cast<SettingsItem *>(entry.value<QObject *>()))
                section->addItem(item);
        }
        // The placeholder depends on the list given, not on what was added: a list holding only
        // objects that are no settings items leaves the section empty.
        if (items.isEmpty())
            section->addItem(new SettingsItem(SettingsItemType::Label, provider,
                                              SettingsItemTextId::None, section));
        page->appendSection(section);
        model->addPage(page);
    }
    return model;
}

int SettingsFixture::focusedTextId() const
{
    return SettingsPage::findFocusItemSettingsTextId(QGuiApplication::focusObject());
}

QString SettingsFixture::screenshotPath() const
{
    return qEnvironmentVariable("SETTINGS_SCREENSHOT");
}

QStringList SettingsFixture::consoleMessages() const
{
    return s_Messages;
}

QStringList SettingsFixture::warnings() const
{
    return s_Warnings;
}

void SettingsFixture::clearConsoleMessages()
{
    s_Messages.clear();
    s_Warnings.clear();
    // From the second call on, the handler replaced is recordMessage itself. Saving that as the
    // next handler would make it call itself without end, so the first one found is kept.
    const QtMessageHandler previous = qInstallMessageHandler(&SettingsFixture::recordMessage);
    if (previous != &SettingsFixture::recordMessage)
        s_NextHandler = previous;
}

void SettingsFixture::recordMessage(QtMsgType type, const QMessageLogContext &context,
                                    const QString &message)
{
    s_Messages.append(message);
    // Warning, critical and fatal messages count as warnings; debug and info messages go to the
    // full record only.
    if (type != QtDebugMsg && type != QtInfoMsg)
        s_Warnings.append(message);
    if (s_NextHandler)
        s_NextHandler(type, context, message);
}
