/*
 * Exercises a tree of settings items inside sections inside pages, plus the model that lists the
 * pages, through public calls and the signals they raise. Most tests build a small tree by hand,
 * often with a TestPageContentProvider holding the texts, then act on one object and compare
 * getters, signal counts and captured log lines. Changes travel in both directions: items read
 * texts from the provider and write values to it, while the deletion of an item can empty its
 * section and take a whole page out of the model. Objects are made afresh in each test, but the
 * stored proxy choice and the image provider singleton outlive the objects that use them.
 */
#include "test_page_content_provider.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Settings/PageContentProviders/proxy_selection_item.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Utils::Settings;

// A control as QML builds it: the text id of its item as a property.
class TextIdControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int settingsTextId MEMBER m_TextId CONSTANT)

public:
    explicit TextIdControl(int textId)
        : m_TextId(textId)
    { }

private:
    // Fixed at construction, as the CONSTANT property demands: there is no notify signal, so a QML
    // binding would miss a later change.
    int m_TextId;
};

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot it is named after. There is no init or cleanup slot, so whatever a test
// needs it must build itself.
class TstSettingsTree : public QObject
{
    Q_OBJECT

private slots:
    void itemTextsComeFromTheProvider();
    void setValue_data();
    void setValue();
    void switchWithColumnReportsBeforeOnChanged();
    void errorTextOfNoErrorIsEmptyAndSignalled();
    void sectionActivatesFirstItemDepthFirst();
    void sectionRefusesDuplicateItems();
    void removeAllChildItemsEmptiesTheList();
    void activatePage();
    void neighbourPages();
    void addPageReplacesInPlace();
    void pageLosingLastSectionIsRemoved();
    void proxyTextsAreStoredAndReadBack();
    void helpContextOfItem_data();
    void helpContextOfItem();
    void settingsTextIdComesFromTheNearestParent();
    void languageChangeRefreshesTexts();
    void iconBaseFollowsTheBrandedPrefix();
    void plexaSectionHeaderIsTheTranslatedName();

private:
    // Kept out of the slots section so that Qt Test does not run it as a test. The optional
    // pointer receives the page's single item, which lets a caller delete it and so empty the
    // page.
    SettingsPage *pageWith(SettingsPageType::Value type, SettingsItem **item = nullptr);
};

void TstSettingsTree::itemTextsComeFromTheProvider()
{
    // On the heap because the test deletes it while the item is still alive.
    auto *provider = new TestPageContentProvider;
    SettingsItem item(SettingsItemType::DropDown, provider, SettingsItemTextId::Languages, nullptr);
    provider->setDescription(&item, QStringLiteral("Language"));
    provider->setStoredText(&item, QStringLiteral("English"));
    provider->setStoredValues(&item, {QStringLiteral("English"), QStringLiteral("Deutsch")});
    QCOMPARE(item.getDescription(), QStringLiteral("Language"));
    QCOMPARE(item.getValue(), QStringLiteral("English"));
    QCOMPARE(item.getValues().size(), 2);

    // An item may outlive its provider. It must then answer with empty texts and a null provider
    // instead of following a stale pointer.
    delete provider;
    QVERIFY(item.getDescription().isEmpty());
    QVERIFY(item.getValues().isEmpty());
    QVERIFY(item.getProvider() == nullptr);
}

// Each row stores a text in the provider and then sets a value on the item. setTextCalls is the
// number of writes the provider should see; report is the key and value expected from
// settingsChanged, where an empty list means that no report is expected.
void TstSettingsTree::setValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("textId");
    QTest::addColumn<QString>("stored");
    // The text the provider keeps instead of the one given; "-" keeps an empty text.
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("setTextCalls");
    QTest::addColumn<QStringList>("report");

    const int dropDown = SettingsItemType::DropDown;
    const int field = SettingsItemType::InputField;
    const int languages = SettingsItemTextId::Languages;
    const int ringSignals = SettingsItemTextId::RingSignals;
    // Bell is stored and Bell is set, so the write is skipped. The report and valueChanged are
    // still expected, because the item itself had not been given this value before.
    QTest::newRow("provider already holds it") << dropDown << ringSignals << "Bell"
                                               << ""
                                               << "Bell" << 0 << QStringList{"RingSignals", "Bell"};
    // The provider is handed Chime but keeps "Chime (default)". The report carries the kept text,
    // so it has to be read back after the write.
    QTest::newRow("drop-down reports the provider's text")
        << dropDown << ringSignals << "Bell"
        << "Chime (default)"
        << "Chime" << 1 << QStringList{"RingSignals", "Chime (default)"};
    // The item is set to Deutsch, yet the report says "de": for this id the code goes out in place
    // of the display name.
    QTest::newRow("languages report the code") << dropDown << languages << "English"
                                               << ""
                                               << "Deutsch" << 1 << QStringList{"Languages", "de"};
    // The write happens and valueChanged fires, but with an empty text left in the provider there
    // is nothing to report.
    QTest::newRow("empty provider text reports nothing") << dropDown << ringSignals << "Bell"
                                                         << "-"
                                                         << "Chime" << 1 << QStringList();
    // Same text id as the drop-down rows above, so it is the item type alone that suppresses the
    // report.
    QTest::newRow("fields are not cached") << field << ringSignals << "a"
                                           << ""
                                           << "b" << 1 << QStringList();
}

void TstSettingsTree::setValue()
{
    QFETCH(int, type);
    QFETCH(int, textId);
    QFETCH(QString, stored);
    QFETCH(QString, override);
    QFETCH(QString, value);
    QFETCH(int, setTextCalls);
    QFETCH(QStringList, report);

    TestPageContentProvider provider;
    SettingsItem item(static_cast<SettingsItemType::Value>(type), &provider,
                      static_cast<SettingsItemTextId::Value>(textId), nullptr);
    provider.setStoredText(&item, stored);
    // An empty column installs no override at all, which is why an override that is itself empty
    // needs the "-" mark.
    if (!override.isEmpty())
        provider.setTextOverride(&item, override == QLatin1String("-") ? QString() : override);
    QSignalSpy reported(&item, &SettingsItem::settingsChanged);
    QSignalSpy changed(&item, &SettingsItem::valueChanged);

    item.setValue(value);
    QCOMPARE(provider.setTextCalls(), setTextCalls);
    // Holds for every row, including the one where the provider is not written.
    QCOMPARE(changed.count(), 1);
    // The count is checked first: QCOMPARE leaves the test on a mismatch, so first() below is
    // reached only when a signal was recorded.
    QCOMPARE(reported.count(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty())
        QCOMPARE(reported.first(), (QVariantList{report.at(0), report.at(1)}));

    // The same value again changes nothing, even when the provider differs.
    provider.setStoredText(&item, QStringLiteral("elsewhere"));
    // The provider now holds "elsewhere", so comparing the value with the provider's text would
    // lead to another write. Unchanged counts show that the comparison is made with the value last
    // given to the item.
    item.setValue(value);
    QCOMPARE(provider.setTextCalls(), setTextCalls);
    QCOMPARE(changed.count(), 1);
}

void TstSettingsTree::switchWithColumnReportsBeforeOnChanged()
{
    SettingsItem column(SettingsItemType::SwitchWithColumn, nullptr,
                        SettingsItemTextId::EnableBasicLogging, nullptr);
    SettingsItem plain(SettingsItemType::Switch, nullptr, SettingsItemTextId::EnableBasicLogging,
                       nullptr);
    // One list filled by both handlers records the relative order of the two signals, which
    // separate spies would not show. The connections are direct, so the list is complete when
    // setOn returns.
    QStringList order;
    connect(&column, &SettingsItem::settingsChanged, this,
            [&](const QString &key, const QString &value) { order << key + '=' + value; });
    connect(&column, &SettingsItem::onChanged, this,
            [&](bool on) { order << QString::number(on); });
    QSignalSpy plainReported(&plain, &SettingsItem::settingsChanged);

    column.setOn(true);
    plain.setOn(true);
    // The report names the setting by its text id and spells the value "true"; the "1" is the bool
    // of onChanged passed through QString::number.
    QCOMPARE(order, (QStringList{"EnableBasicLogging=true", "1"}));
    // Same id and same change, but a plain switch does not report through settingsChanged.
    QCOMPARE(plainReported.count(), 0);
}

void TstSettingsTree::errorTextOfNoErrorIsEmptyAndSignalled()
{
    TestPageContentProvider provider;
    SettingsItem item(SettingsItemType::CallForwarding, &provider,
                      SettingsItemTextId::CallForwardingAlways, nullptr);
    // The provider has an error text ready, but as long as the item has no error id set the item
    // must not show it.
    provider.setErrorText(&item, QStringLiteral("Busy server"));
    QVERIFY(item.getErrorText().isEmpty());

    QSignalSpy spy(&item, &SettingsItem::errorTextChanged);
    // The text was empty before and stays empty, yet the signal is expected: setting the id
    // announces the text without checking for a difference.
    item.setErrorTextId(SettingsItemTextId::NoError);
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.first().first().toString().isEmpty());

    item.setErrorTextId(SettingsItemTextId::CallForwardingAlwaysError);
    // last() is needed because the spy still holds the empty text from the NoError step.
    QCOMPARE(spy.last().first().toString(), QStringLiteral("Busy server"));
}

// The tree is section [column [nested], later], where nested and later share one text id. A search
// that looked at the section's direct items first would find later; going down into the column
// before moving on finds nested.
void TstSettingsTree::sectionActivatesFirstItemDepthFirst()
{
    SettingsSection section(SettingsSectionType::Audio, nullptr);
    auto *column
        = new SettingsItem(SettingsItemType::Column, nullptr, SettingsItemTextId::None, &section);
    auto *nested = new SettingsItem(SettingsItemType::DropDown, nullptr,
                                    SettingsItemTextId::OutputDevices, column);
    auto *later = new SettingsItem(SettingsItemType::DropDown, nullptr,
                                   SettingsItemTextId::OutputDevices, &section);
    column->addChildItem(nested);
    section.addItem(column);
    section.addItem(later);
    QSignalSpy sectionSpy(&section, &SettingsSection::activated);
    QSignalSpy nestedSpy(nested, &SettingsItem::activated);
    QSignalSpy laterSpy(later, &SettingsItem::activated);

    section.activate(SettingsItemTextId::OutputDevices);
    // Nothing is emitted within activate() itself; the signals arrive through the event loop. A
    // caller therefore cannot rely on the activation having happened when the call returns.
    QCOMPARE(sectionSpy.count(), 0);
    // wait() succeeds only if a new signal arrives while it runs, so this also shows that the
    // nested item's activation is deferred.
    QVERIFY(nestedSpy.wait());
    QCOMPARE(sectionSpy.count(), 1);
    QCOMPARE(laterSpy.count(), 0);

    // The item dropped its connection: a later activation without an id reaches only the section.
    section.activate(SettingsItemTextId::None);
    QVERIFY(sectionSpy.wait());
    // Delivers whatever is still queued before the count is read; otherwise a stray activation of
    // the nested item could arrive after the check and go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(nestedSpy.count(), 1);
}

void TstSettingsTree::sectionRefusesDuplicateItems()
{
    SettingsSection section(SettingsSectionType::Audio, nullptr);
    auto *item
        = new SettingsItem(SettingsItemType::Label, nullptr, SettingsItemTextId::None, &section);
    section.addItem(item);
    // Started after the first, valid addition, so the log searched below belongs to the second
    // one.
    Quor::Core::Logging::LogCapture capture;
    section.addItem(item);
    QCOMPARE(section.getItems().size(), 1);
    // The failed assertion logs and returns instead of stopping the program. The text contains the
    // condition as written in the source, spacing included, so rewording that condition means
    // changing this string too.
    QVERIFY(capture.contains(
        QStringLiteral("!m_Items.contains( item ) failed. Returning from failed assertion")));

    // No remove call is made: the section must notice the deletion and drop the entry, or it would
    // be left with a dangling pointer.
    delete item;
    QVERIFY(section.isEmpty());
}

void TstSettingsTree::removeAllChildItemsEmptiesTheList()
{
    SettingsItem parent(SettingsItemType::Column, nullptr, SettingsItemTextId::None, nullptr);
    // More than one child, so that a loop which steps forward while the list shrinks is caught:
    // after index 0 is removed, index 1 is already the third child and the second would be left
    // behind.
    for (int i = 0; i < 3; ++i)
        parent.addChildItem(
            new SettingsItem(SettingsItemType::Label, nullptr, SettingsItemTextId::None, nullptr));
    QSignalSpy spy(&parent, &SettingsItem::childItemsChanged);
    parent.removeAllChildItems();
    QVERIFY(parent.getChildItems().isEmpty());
    // One signal for each child removed, not one for the whole call.
    QCOMPARE(spy.count(), 3);
}

// Builds a small page that the model will list: one section with one label. A page without
// sections would get no row, so the model tests depend on this content.
SettingsPage *TstSettingsTree::pageWith(SettingsPageType::Value type, SettingsItem **item)
{
    auto *page = new SettingsPage(type, new TestPageContentProvider, nullptr);
    auto *section = new SettingsSection(SettingsSectionType::Language, page);
    // Takes the provider back from the page, so that the label and the page share one.
    auto *label = new SettingsItem(SettingsItemType::Label, page->getContentProvider(),
                                   SettingsItemTextId::None, section);
    section->addItem(label);
    page->appendSection(section);
    if (item)
        *item = label;
    return page;
}

void TstSettingsTree::activatePage()
{
    SettingsModel model(nullptr, nullptr);
    model.addPage(pageWith(SettingsPageType::General));
    model.addPage(pageWith(SettingsPageType::Advanced));
    QSignalSpy spy(&model, &SettingsModel::activePageChanged);

    Quor::Core::Logging::LogCapture capture;
    // Neither page added above has this type. The request is refused with a log line and leaves
    // the active page signal silent.
    model.activatePage(8);
    QCOMPARE(spy.count(), 0);
    QVERIFY(capture.contains(QStringLiteral(
        "trying to activate unknown page: Utils::Settings::SettingsPageType::Value(8)")));

    model.activatePage(SettingsPageType::Advanced);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(model.getActivePage()->getType(), SettingsPageType::Advanced);
    QVERIFY(model.getActivePage()->getContentProvider()->isActive());
    // The page is already active, so naming a section as well does not announce the page a second
    // time.
    model.activatePage(SettingsPageType::Advanced, SettingsSectionType::Language);
    QCOMPARE(spy.count(), 1);

    // Invalid ends the activity without forgetting the page: the signal carries null and the
    // provider goes inactive, but getActivePage() still returns Advanced. Code that needs to know
    // whether a page is in use cannot tell from getActivePage() alone.
    model.activatePage(SettingsPageType::Invalid);
    QCOMPARE(spy.count(), 2);
    QVERIFY(spy.last().first().value<QObject *>() == nullptr);
    QCOMPARE(model.getActivePage()->getType(), SettingsPageType::Advanced);
    QVERIFY(!model.getActivePage()->getContentProvider()->isActive());
}

void TstSettingsTree::neighbourPages()
{
    SettingsModel model(nullptr, nullptr);
    // The neighbours expected below follow the order of this list.
    for (auto type :
         {SettingsPageType::General, SettingsPageType::Media, SettingsPageType::Advanced})
        model.addPage(pageWith(type));

    model.activatePage(SettingsPageType::General);
    // The ends do not wrap round: the first page has Invalid before it and the last has Invalid
    // after it. The casts give QCOMPARE the same type on both sides.
    QCOMPARE(model.prevPageType(), int(SettingsPageType::Invalid));
    QCOMPARE(model.nextPageType(), int(SettingsPageType::Media));
    model.activatePage(SettingsPageType::Advanced);
    QCOMPARE(model.prevPageType(), int(SettingsPageType::Media));
    QCOMPARE(model.nextPageType(), int(SettingsPageType::Invalid));
}

void TstSettingsTree::addPageReplacesInPlace()
{
    SettingsModel model(nullptr, nullptr);
    model.addPage(pageWith(SettingsPageType::Media));
    model.addPage(pageWith(SettingsPageType::General));
    model.addPage(pageWith(SettingsPageType::Advanced));
    // A QPointer turns null when its object is destroyed, so it can prove the deletion of the old
    // page without touching freed memory.
    QPointer<SettingsPage> old = model.getPage(SettingsPageType::General);

    model.addPage(pageWith(SettingsPageType::General));
    // The event loop has not run since addPage(), so the old page is destroyed within that call.
    // Raw pointers to a page must not be kept across adding another of the same type.
    QVERIFY(old.isNull());
    QCOMPARE(model.rowCount(), 3);
    // General keeps row 1, between Media in row 0 and Advanced in row 2, instead of moving to the
    // end.
    QCOMPARE(model.data(model.index(1), SettingsModel::TypeRole).toInt(),
             int(SettingsPageType::General));
    QCOMPARE(model.data(model.index(1), SettingsModel::TitleRole).toString(),
             QStringLiteral("General"));

    // A page without sections gets no row.
    model.addPage(new SettingsPage(SettingsPageType::Voicemail, nullptr, nullptr));
    QCOMPARE(model.rowCount(), 3);
}

void TstSettingsTree::pageLosingLastSectionIsRemoved()
{
    SettingsModel model(nullptr, nullptr);
    model.addPage(pageWith(SettingsPageType::General));
    SettingsItem *lastItem = nullptr;
    model.addPage(pageWith(SettingsPageType::Media, &lastItem));
    model.activatePage(SettingsPageType::Media);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // One deletion runs up the whole tree: the section loses its only item, the page its only
    // section, and the model removes the row. All of it is finished when delete returns, as no
    // events are processed before the checks.
    delete lastItem;
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    // The removed page was the active one, so the model has to fall back to a page that is still
    // there.
    QCOMPARE(model.getActivePage()->getType(), SettingsPageType::General);
}

void TstSettingsTree::proxyTextsAreStoredAndReadBack()
{
    ProxySelectionItem item(nullptr, SettingsItemTextId::ProxyRestartText, nullptr);
    QSignalSpy spy(&item, &ProxySelectionItem::serverChanged);
    item.setServer(QStringLiteral("proxy.example"));
    item.setServer(QStringLiteral("proxy.example"));
    // Setting the same server twice signals twice; the setter does not filter out equal values.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(item.getServer(), QStringLiteral("proxy.example"));

    item.setClientProxy(true);
    // Switching one choice off must not disturb the one switched on just before.
    item.setNoProxy(false);
    QVERIFY(item.isClientProxy());
    // A second item with no link to the first sees the choice, so it is stored outside the item
    // and remains after this test's objects are gone.
    ProxySelectionItem reread(nullptr, SettingsItemTextId::ProxyRestartText, nullptr);
    QVERIFY(reread.isClientProxy());
}

void TstSettingsTree::helpContextOfItem_data()
{
    QTest::addColumn<int>("textId");
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("logged");
    QTest::newRow("forwarding condition")
        << int(SettingsItemTextId::CallForwardingWhenBusy) << "callForwarding" << false;
    QTest::newRow("review help text")
        << int(SettingsItemTextId::ReviewBeforeDialingHelpText) << "reviewBeforeDialing" << false;
    // This row and the next two all give an empty context. The log tells them apart: an id known
    // to have no help stays quiet, while one the lookup does not handle fails an assertion.
    QTest::newRow("no help of its own") << int(SettingsItemTextId::Languages) << "" << false;
    QTest::newRow("unlisted id") << int(SettingsItemTextId::LinkPlexa) << "" << true;
    QTest::newRow("error id") << int(SettingsItemTextId::NoError) << "" << true;
}

void TstSettingsTree::helpContextOfItem()
{
    QFETCH(int, textId);
    QFETCH(QString, context);
    QFETCH(bool, logged);
    // Must exist before the lookup, which writes to the log while it runs.
    Quor::Core::Logging::LogCapture capture;
    QCOMPARE(SettingsPage::getHelpContextForItem(static_cast<SettingsItemTextId::Value>(textId)),
             context);
    // A failed assertion logs its condition followed by "failed", so this fragment matches an
    // assertion on a literal false.
    QCOMPARE(capture.contains(QStringLiteral("false failed")), logged);
}

void TstSettingsTree::settingsTextIdComesFromTheNearestParent()
{
    TextIdControl control(SettingsItemTextId::DoNotDisturb);
    // Invalid counts as having no id, which sends the search on to the parent.
    TextIdControl part(SettingsItemTextId::Invalid);
    // Both objects are on the stack, so their order matters: part is declared last, is destroyed
    // first and takes itself off its parent. The other way round, control would try to delete a
    // stack object.
    part.setParent(&control);
    QCOMPARE(SettingsPage::findFocusItemSettingsTextId(&part),
             int(SettingsItemTextId::DoNotDisturb));
    QCOMPARE(SettingsPage::findFocusItemSettingsTextId(nullptr), int(SettingsItemTextId::Invalid));

    SettingsPage page(SettingsPageType::Voicemail, nullptr, nullptr);
    // With no sections and no provider, the context can come only from the page type.
    QCOMPARE(page.getHelpContext(), QStringLiteral("voicemail"));
}

void TstSettingsTree::languageChangeRefreshesTexts()
{
    TestPageContentProvider provider;
    SettingsItem item(SettingsItemType::DropDown, &provider, SettingsItemTextId::RingSignals,
                      nullptr);
    provider.setDescription(&item, QStringLiteral("Ring signal"));
    QStringList order;
    connect(&item, &SettingsItem::descriptionChanged, this, [&] { order << "description"; });
    connect(&item, &SettingsItem::inactiveTextChanged, this, [&] { order << "inactive"; });
    connect(&item, &SettingsItem::valuesChanged, this, [&] { order << "values"; });
    connect(&item, &SettingsItem::valueChanged, this, [&] { order << "value"; });
    connect(&item, &SettingsItem::errorTextChanged, this, [&] { order << "error"; });
    QSignalSpy description(&item, &SettingsItem::descriptionChanged);

    QEvent event(QEvent::LanguageChange);
    // sendEvent() delivers before it returns, so all five signals are already in the list when it
    // is compared.
    QCoreApplication::sendEvent(&item, &event);
    // The order is part of the contract: values is announced before value, so a handler of
    // valueChanged runs after the new list has been made known.
    QCOMPARE(order, (QStringList{"description", "inactive", "values", "value", "error"}));
    QCOMPARE(description.first().first().toString(), QStringLiteral("Ring signal"));
}

void TstSettingsTree::iconBaseFollowsTheBrandedPrefix()
{
    // No model takes this page over, so the scoped pointer has to delete it.
    QScopedPointer<SettingsPage> page(pageWith(SettingsPageType::General));
    auto *images = Providers::BrandedImageProvider::instance();
    const QString name = QStringLiteral("windows/MainWindow/settings_general");
    QCOMPARE(page->getIconBase(), images->pathPrefix() + name);

    const QString before = page->getIconBase();
    // Changes the prefix on the shared instance, and the change lasts for the rest of the process.
    // The page must pick it up on the next call, so a path remembered from before would fail here.
    images->updateNumber();
    QVERIFY(page->getIconBase() != before);
    QCOMPARE(page->getIconBase(), images->pathPrefix() + name);
}

void TstSettingsTree::plexaSectionHeaderIsTheTranslatedName()
{
    SettingsSection section(SettingsSectionType::Plexa, nullptr);
    QCOMPARE(section.getHeader(), Utils::StringHelper::plexaName(true));
    // The line above would also pass if the header and the helper were wrong in the same way; the
    // literal pins the actual text.
    QCOMPARE(section.getHeader(), QStringLiteral("Plexa"));
}

// Supplies main() with an application object, which the waits and event processing above need. The
// moc include follows because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TstSettingsTree)
#include "tst_settings_tree.moc"
