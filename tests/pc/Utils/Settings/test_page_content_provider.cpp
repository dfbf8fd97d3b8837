/*
 * Answers the settings items' questions from hash tables that the test fills beforehand. The
 * setters file a text, value list or error under the item's address, and the getters look it up
 * there, giving an empty result for an item nothing was set for. Writes go the other way:
 * setText() changes the table that getText() reads, and both write methods count their calls.
 */
#include "test_page_content_provider.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"

using namespace Utils::Settings;

TestPageContentProvider::TestPageContentProvider(QObject *parent)
    : PageContentProvider(parent)
{ }

void TestPageContentProvider::setDescription(const SettingsItem *item, const QString &text)
{
    m_Descriptions.insert(item, text);
}

void TestPageContentProvider::setStoredText(const SettingsItem *item, const QString &text)
{
    m_Texts.insert(item, text);
}

void TestPageContentProvider::setStoredValues(const SettingsItem *item, const QStringList &values)
{
    m_Values.insert(item, values);
}

void TestPageContentProvider::setErrorText(const SettingsItem *item, const QString &text)
{
    m_ErrorTexts.insert(item, text);
}

void TestPageContentProvider::setTextOverride(const SettingsItem *item, const QString &text)
{
    m_TextOverrides.insert(item, text);
}

void TestPageContentProvider::setSectionItems(int sectionType, const QList<SettingsItem *> &items)
{
    m_SectionItems.insert(sectionType, items);
}

// take() removes the list as it hands it out, so a second section of the same type gets nothing
// until setSectionItems() is called again.
void TestPageContentProvider::populateSection(SettingsSection *section,
                                              const SettingsConfig &config, QObject *itemParent)
{
    Q_UNUSED(config)
    for (SettingsItem *item : m_SectionItems.take(section->getType())) {
        item->setParent(itemParent);
        section->addItem(item);
    }
}

QString TestPageContentProvider::getDescriptionText(const SettingsItem &item, bool quiet) const
{
    Q_UNUSED(quiet)
    return m_Descriptions.value(&item);
}

QString TestPageContentProvider::getErrorText(const SettingsItem &item, bool quiet) const
{
    Q_UNUSED(quiet)
    return m_ErrorTexts.value(&item);
}

QString TestPageContentProvider::getText(const SettingsItem &item, bool quiet) const
{
    Q_UNUSED(quiet)
    return m_Texts.value(&item);
}

bool TestPageContentProvider::setText(const SettingsItem &item, const QString &text)
{
    ++m_SetTextCalls;
    // With an override "A", writing "B" stores "A", and getText() then returns "A".
    m_Texts.insert(&item, m_TextOverrides.value(&item, text));
    return true;
}

// The index is accepted and counted but not kept, so the item's stored text stays as it was.
bool TestPageContentProvider::setIndex(const SettingsItem &item, int index)
{
    Q_UNUSED(item)
    Q_UNUSED(index)
    ++m_SetIndexCalls;
    return true;
}

QStringList TestPageContentProvider::getValues(const SettingsItem &item, bool quiet) const
{
    Q_UNUSED(quiet)
    return m_Values.value(&item);
}

// "Deutsch" gives "de"; every other name, "English" included, gives an empty code.
QString TestPageContentProvider::getLanguageCode(const QString &languageText) const
{
    return languageText == QStringLiteral("Deutsch") ? QStringLiteral("de") : QString();
}
