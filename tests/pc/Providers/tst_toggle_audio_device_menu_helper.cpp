// The two-entry audio-device menu: its texts, its check marks following the
// media engine's device, the rule that the device in use cannot be
// unchecked, its votes, and its place in the call-settings menus.
#include "Providers/media_audio_helper.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using Kelvo::MediaEngine::IMediaHandlerAudio;
using Providers::MediaAudioHelper;
using Providers::ToggleAudioDeviceMenuHelper;
using Utils::Menu::MenuItem;

namespace {

// Lists the entries of the row's sub-menu, not the row's own text. The row must have a menu model.
QStringList texts(const MenuItem *row)
{
    QStringList result;
    for (const MenuItem *entry : row->getMenuModel()->getItems())
        result << entry->getText();
    return result;
}

// Gives the marks in entry order, headset first and speakers second, so {true, false} means that
// the headset is in use.
QList<bool> checks(const MenuItem *row)
{
    QList<bool> result;
    for (const MenuItem *entry : row->getMenuModel()->getItems())
        result << entry->isChecked();
    return result;
}

// Index 0 is the headset and 1 the speakers. QList::value() gives null for an index outside the
// list.
MenuItem *entry(const MenuItem *row, int index)
{
    return row->getMenuModel()->getItems().value(index);
}

} // namespace

// The tests need no session: each builds an audio handler, a MediaAudioHelper over it and the menu
// helper over that. Declared in this order, each object is destroyed before the one it was given.
class tst_ToggleAudioDeviceMenuHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsStartFromTheDeviceInUse_data();
    void rowsStartFromTheDeviceInUse();
    void checkingMovesTheDeviceAndUncheckingKeepsIt_data();
    void checkingMovesTheDeviceAndUncheckingKeepsIt();
    void marksFollowADeviceChangedElsewhere();
    void languageChangeSetsTheTextsAgain();
    void votesOnTheEnablerReachEveryRow();
    void callSettingsMenusStartWithTheAudioDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_ToggleAudioDeviceMenuHelper::initTestCase()
{
    // Done once before the tests, so that the application settings are read and written in the
    // temporary folder and not in the user's own.
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType,
                                      m_Dir.filePath(QStringLiteral("settings")));
}

void tst_ToggleAudioDeviceMenuHelper::rowsStartFromTheDeviceInUse_data()
{
    // "setText" goes to the constructor and picks the title: true gives "Set Audio Device", false
    // gives "Audio Device". It has no effect on the two entries.
    QTest::addColumn<bool>("setText");
    QTest::addColumn<bool>("headset");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<bool>>("checked");
    QTest::newRow("popup, speakers")
        << true << false << "Set Audio Device" << QList<bool>{false, true};
    QTest::newRow("toolbar, headset")
        << false << true << "Audio Device" << QList<bool>{true, false};
}

void tst_ToggleAudioDeviceMenuHelper::rowsStartFromTheDeviceInUse()
{
    QFETCH(bool, setText);
    QFETCH(bool, headset);
    QFETCH(QString, title);
    QFETCH(QList<bool>, checked);
    IMediaHandlerAudio audio;
    // The device is set before the helpers are made, so the marks must come from reading the
    // current state and not from a change signal.
    audio.setUsingHeadset(headset);
    MediaAudioHelper helper(&audio, nullptr);
    ToggleAudioDeviceMenuHelper toggle(setText, &helper, nullptr);
    MenuItem *row = toggle.getCreateToggleAudioDeviceMenu();
    // The row is made once: a second call returns the same object, which stays a child of the menu
    // helper and is not the caller's to delete.
    QCOMPARE(toggle.getCreateToggleAudioDeviceMenu(), row);
    QCOMPARE(row->parent(), &toggle);
    QCOMPARE(row->getText(), title);
    QCOMPARE(texts(row), (QStringList{QStringLiteral("Headset"), QStringLiteral("Speakers")}));
    QCOMPARE(checks(row), checked);
    QVERIFY(entry(row, 0)->isCheckable() && entry(row, 1)->isCheckable());
}

void tst_ToggleAudioDeviceMenuHelper::checkingMovesTheDeviceAndUncheckingKeepsIt_data()
{
    // "triggered" is the index of the entry the user picks. The first two rows pick the other
    // device, the last two the one already in use.
    QTest::addColumn<bool>("headsetBefore");
    QTest::addColumn<int>("triggered");
    QTest::addColumn<bool>("headsetAfter");
    QTest::addColumn<QList<bool>>("checked");
    QTest::newRow("headset chosen") << false << 0 << true << QList<bool>{true, false};
    QTest::newRow("speakers chosen") << true << 1 << false << QList<bool>{false, true};
    // The speakers are in use and their checked entry is triggered. That would leave neither entry
    // checked, so the mark has to be put back: the headset stays false and the marks stay {false,
    // true}.
    QTest::newRow("speakers unchecked") << false << 1 << false << QList<bool>{false, true};
    QTest::newRow("headset unchecked") << true << 0 << true << QList<bool>{true, false};
}

void tst_ToggleAudioDeviceMenuHelper::checkingMovesTheDeviceAndUncheckingKeepsIt()
{
    QFETCH(bool, headsetBefore);
    QFETCH(int, triggered);
    QFETCH(bool, headsetAfter);
    QFETCH(QList<bool>, checked);
    IMediaHandlerAudio audio;
    audio.setUsingHeadset(headsetBefore);
    MediaAudioHelper helper(&audio, nullptr);
    ToggleAudioDeviceMenuHelper toggle(false, &helper, nullptr);
    MenuItem *row = toggle.getCreateToggleAudioDeviceMenu();
    entry(row, triggered)->trigger();
    QCOMPARE(audio.isUsingHeadset(), headsetAfter);
    QCOMPARE(checks(row), checked);
}

void tst_ToggleAudioDeviceMenuHelper::marksFollowADeviceChangedElsewhere()
{
    IMediaHandlerAudio audio;
    MediaAudioHelper helper(&audio, nullptr);
    // Two menus share one MediaAudioHelper and have no link to each other, so a change can reach
    // both only through it.
    ToggleAudioDeviceMenuHelper popup(true, &helper, nullptr);
    ToggleAudioDeviceMenuHelper toolbar(false, &helper, nullptr);
    MenuItem *popupRow = popup.getCreateToggleAudioDeviceMenu();
    MenuItem *toolbarRow = toolbar.getCreateToggleAudioDeviceMenu();
    // The change comes from the helper and not from a menu entry, and both menus must follow.
    helper.setIsUsingHeadset(true);
    QCOMPARE(checks(popupRow), (QList<bool>{true, false}));
    QCOMPARE(checks(toolbarRow), (QList<bool>{true, false}));
    // The other direction: choosing the speakers in the toolbar reaches the media engine and also
    // moves the mark in the popup.
    entry(toolbarRow, 1)->trigger();
    QVERIFY(!audio.isUsingHeadset());
    QCOMPARE(checks(popupRow), (QList<bool>{false, true}));
}

void tst_ToggleAudioDeviceMenuHelper::languageChangeSetsTheTextsAgain()
{
    IMediaHandlerAudio audio;
    MediaAudioHelper helper(&audio, nullptr);
    ToggleAudioDeviceMenuHelper toggle(true, &helper, nullptr);
    // Sent before the row is made, so the event handler must cope with having no row or entries
    // yet.
    QEvent early(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&toggle, &early);
    MenuItem *row = toggle.getCreateToggleAudioDeviceMenu();
    // Spoiling the texts first makes the check meaningful: with no translator installed the right
    // texts are the same before and after, and only a fresh setting can replace "stale".
    row->setText(QStringLiteral("stale"));
    entry(row, 0)->setText(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&toggle, &change);
    QCOMPARE(row->getText(), QStringLiteral("Set Audio Device"));
    QCOMPARE(texts(row), (QStringList{QStringLiteral("Headset"), QStringLiteral("Speakers")}));
}

void tst_ToggleAudioDeviceMenuHelper::votesOnTheEnablerReachEveryRow()
{
    IMediaHandlerAudio audio;
    MediaAudioHelper helper(&audio, nullptr);
    ToggleAudioDeviceMenuHelper toggle(true, &helper, nullptr);
    MenuItem *row = toggle.getCreateToggleAudioDeviceMenu();
    QVERIFY(row->isEnabled() && entry(row, 0)->isEnabled());
    // The vote is kept under its sender, so the same sender has to withdraw it below. It must
    // reach the two entries as well as the row.
    toggle.getEnabler()->setEnabledBySender(false, this);
    QVERIFY(!row->isEnabled());
    QVERIFY(!entry(row, 0)->isEnabled() && !entry(row, 1)->isEnabled());
    toggle.getEnabler()->setEnabledBySender(true, this);
    QVERIFY(row->isEnabled() && entry(row, 1)->isEnabled());
    // The enabled vote has been given back by now, so this tests visibility by itself.
    toggle.getEnabler()->setVisibleBySender(false, this);
    QVERIFY(!row->isVisible());
    QVERIFY(!entry(row, 0)->isVisible() && !entry(row, 1)->isVisible());
}

void tst_ToggleAudioDeviceMenuHelper::callSettingsMenusStartWithTheAudioDevice()
{
    IMediaHandlerAudio audio;
    MediaAudioHelper helper(&audio, nullptr);
    // This form has the device row and nothing else. The one below, given null as its first
    // argument, adds a separator after that row.
    Utils::CallSettingsToolbarHelper light(&helper, nullptr);
    const QList<MenuItem *> lightRows = light.getMenuModel()->getItems();
    QCOMPARE(lightRows.size(), 1);
    QCOMPARE(lightRows.first()->getText(), QStringLiteral("Audio Device"));
    Utils::CallSettingsToolbarHelper main(nullptr, &helper, nullptr);
    const QList<MenuItem *> mainRows = main.getMenuModel()->getItems();
    QCOMPARE(mainRows.size(), 2);
    QCOMPARE(mainRows.first()->getText(), QStringLiteral("Audio Device"));
    QVERIFY(mainRows.at(1)->isSeparator());
    // Both menus stand on the same audio helper, so choosing the headset in one must also move the
    // mark in the other.
    entry(mainRows.first(), 0)->trigger();
    QVERIFY(audio.isUsingHeadset());
    QCOMPARE(checks(lightRows.first()), (QList<bool>{true, false}));
}

QTEST_MAIN(tst_ToggleAudioDeviceMenuHelper)
#include "tst_toggle_audio_device_menu_helper.moc"
