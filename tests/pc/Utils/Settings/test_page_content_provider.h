#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QtCore/QHash>

// A page handler whose texts and values the test sets per item; it records
// what the items write.
class TestPageContentProvider : public Utils::Settings::PageContentProvider
{
    Q_OBJECT

public:
    explicit TestPageContentProvider(QObject *parent = nullptr);

    // The setters replace an earlier entry for the same item and send no signal, so set the texts
    // before something displays them.
    void setDescription(const Utils::Settings::SettingsItem *item, const QString &text);
    void setStoredText(const Utils::Settings::SettingsItem *item, const QString &text);
    void setStoredValues(const Utils::Settings::SettingsItem *item, const QStringList &values);
    void setErrorText(const Utils::Settings::SettingsItem *item, const QString &text);
    // Makes setText store a different text than the one it was given.
    void setTextOverride(const Utils::Settings::SettingsItem *item, const QString &text);
    // Items that populateSection adds to a section of that type.
    void setSectionItems(int sectionType, const QList<Utils::Settings::SettingsItem *> &items);

    // The counts start at zero and are never reset; to check one action, compare the count before
    // and after it.
    int setTextCalls() const { return m_SetTextCalls; }
    int setIndexCalls() const { return m_SetIndexCalls; }

    void populateSection(Utils::Settings::SettingsSection *section,
                         const Utils::Settings::SettingsConfig &config,
                         QObject *itemParent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem &item,
                               bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem &item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem &item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem &item, const QString &text) override;
    bool setIndex(const Utils::Settings::SettingsItem &item, int index) override;
    QStringList getValues(const Utils::Settings::SettingsItem &item, bool quiet) const override;
    QString getLanguageCode(const QString &languageText) const override;

private:
    // The keys are compared as addresses and never followed. Entries stay until overwritten or
    // until the provider is destroyed.
    QHash<const Utils::Settings::SettingsItem *, QString> m_Descriptions;
    QHash<const Utils::Settings::SettingsItem *, QString> m_Texts;
    QHash<const Utils::Settings::SettingsItem *, QString> m_TextOverrides;
    QHash<const Utils::Settings::SettingsItem *, QStringList> m_Values;
    QHash<const Utils::Settings::SettingsItem *, QString> m_ErrorTexts;
    // Keyed by section type, unlike the tables above; populateSection() empties an entry when it
    // uses it.
    QHash<int, QList<Utils::Settings::SettingsItem *>> m_SectionItems;
    int m_SetTextCalls = 0;
    int m_SetIndexCalls = 0;
};
