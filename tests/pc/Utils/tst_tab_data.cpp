/*
 * Checks what a tab announces when its title, show mode, active state or window changes. Signal
 * spies record the announcements; for titles and show modes they are attached after the starting
 * state is set, so that only the change under test is counted. The window test follows the pointer
 * a tab keeps to its window through closing, disconnecting and deletion, where the order of calls
 * matters.
 */
#include "Utils/Communications/tab_data.h"
#include "libqml/window/window.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::CommsUIDefs;

namespace {

// A tab with a fixed icon path, which the last test reads back through the "iconPath" property.
class PlainTab : public Utils::TabData
{
public:
    PlainTab()
        : Utils::TabData(nullptr)
    { }
    QString iconPath() const override { return QStringLiteral("qrc:/plain.png"); }
};

} // namespace

class tst_TabData : public QObject
{
    Q_OBJECT

private slots:
    void identifiersAreStableAndDistinct();
    void onlyTheShownTitleIsAnnounced_data();
    void onlyTheShownTitleIsAnnounced();
    void showModeChangesAreAnnounced_data();
    void showModeChangesAreAnnounced();
    void activeTabChangesOnce();
    void windowIsForgottenWhenDestroyedAndClosedOnRequest();
    void closeUiAsksForTheTabToClose();
};

void tst_TabData::identifiersAreStableAndDistinct()
{
    PlainTab first;
    PlainTab second;
    QVERIFY(first.getId() != second.getId());
    QCOMPARE(first.getId(), first.getUuid().toString());
    QCOMPARE(first.property("id").toString(), first.getId());
    first.setTitle(QStringLiteral("Renamed"));
    // The id comes from the UUID and not from the title, so renaming must leave it as it was.
    QCOMPARE(first.getId(), first.getUuid().toString());
    // QUuid::toString() puts braces around the id by default, and they are part of the text that
    // getId() returns.
    QVERIFY(first.getId().startsWith(QLatin1Char('{')));
}

// Each row starts from title and override and then makes one change.
void tst_TabData::onlyTheShownTitleIsAnnounced_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleOverride");
    // Selects which of the two texts is replaced by newText.
    QTest::addColumn<bool>("changeOverride");
    QTest::addColumn<QString>("newText");
    // The texts carried by titleChanged, in order; an empty list means that no signal may be sent.
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain title") << ""
                                 << "" << false << "Ann" << QStringList{"Ann"} << "Ann";
    QTest::newRow("same title") << "Ann"
                                << "" << false << "Ann" << QStringList{} << "Ann";
    // The new title is stored without a signal, because the override is what is shown.
    QTest::newRow("title under an override")
        << "Ann"
        << "Web page" << false << "Bob" << QStringList{} << "Web page";
    QTest::newRow("override set") << "Ann"
                                  << "" << true << "Web page" << QStringList{"Web page"}
                                  << "Web page";
    // An empty override means none, so the title shows again and is announced although it did not
    // change itself.
    QTest::newRow("override cleared") << "Ann"
                                      << "Web page" << true << "" << QStringList{"Ann"} << "Ann";
    // The shown text is "Same" before and after, so clearing the override announces nothing.
    QTest::newRow("override cleared, equal title")
        << "Same"
        << "Same" << true << "" << QStringList{} << "Same";
}

void tst_TabData::onlyTheShownTitleIsAnnounced()
{
    QFETCH(QString, title);
    QFETCH(QString, titleOverride);
    QFETCH(bool, changeOverride);
    QFETCH(QString, newText);
    QFETCH(QStringList, announced);
    QFETCH(QString, shown);

    PlainTab tab;
    tab.setTitle(title);
    tab.setTitleOverride(titleOverride);
    QSignalSpy changed(&tab, &Utils::TabData::titleChanged);
    // The title is written by property name, which tests the property's write path, the one QML
    // uses; the override goes through its C++ setter.
    if (changeOverride)
        tab.setTitleOverride(newText);
    else
        tab.setProperty("title", newText);
    QStringList seen;
    for (const QList<QVariant> &arguments : qAsConst(changed))
        seen.append(arguments.at(0).toString());
    QCOMPARE(seen, announced);
    QCOMPARE(tab.getTitle(), shown);
}

void tst_TabData::showModeChangesAreAnnounced_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("modeChanges");
    // The arguments of uiShowChanged in order, so both the number of signals and their values are
    // checked.
    QTest::addColumn<QVariantList>("shownChanges");

    // Moving from a window to a tab sends uiShowChanged too, although the UI is shown at both
    // ends.
    QTest::newRow("window to tab") << int(CommsUIDefs::ShownInWindow)
                                   << int(CommsUIDefs::ShownInTab) << 1 << QVariantList{true};
    QTest::newRow("tab to nowhere")
        << int(CommsUIDefs::ShownInTab) << int(CommsUIDefs::NoUiShown) << 1 << QVariantList{false};
    QTest::newRow("unchanged") << int(CommsUIDefs::ShownInTab) << int(CommsUIDefs::ShownInTab) << 0
                               << QVariantList{};
}

void tst_TabData::showModeChangesAreAnnounced()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, modeChanges);
    QFETCH(QVariantList, shownChanges);

    PlainTab tab;
    tab.setUiShowMode(CommsUIDefs::UiShowMode(from));
    QSignalSpy mode(&tab, &Utils::TabData::uiShowModeChanged);
    QSignalSpy shown(&tab, &Utils::TabData::uiShowChanged);
    tab.setUiShowMode(CommsUIDefs::UiShowMode(to));
    QCOMPARE(mode.count(), modeChanges);
    QVariantList seen;
    for (const QList<QVariant> &arguments : qAsConst(shown))
        seen.append(arguments.at(0));
    QCOMPARE(seen, shownChanges);
    QCOMPARE(int(tab.getUiShowMode()), to);
}

void tst_TabData::activeTabChangesOnce()
{
    PlainTab tab;
    QSignalSpy active(&tab, &Utils::TabData::isActiveTabChanged);
    tab.setIsActiveTab(true);
    // Setting the same value again must send nothing, so the count stays at 1.
    tab.setIsActiveTab(true);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), true);
    QVERIFY(tab.isActiveTab());
}

void tst_TabData::windowIsForgottenWhenDestroyedAndClosedOnRequest()
{
    PlainTab tab;
    // A window that closes is deleted; the tab then shows in none.
    auto *closing = new QML::Window(false, false, false, nullptr);
    closing->show();
    tab.connectWindowSpecificSignals(closing, true);
    QCOMPARE(tab.getWindow(), closing);
    emit tab.closeWindow();
    // The window is not deleted within the signal call, so this runs the event loop until the tab
    // has dropped its pointer.
    QTRY_COMPARE(tab.getWindow(), nullptr);

    // QPointer turns null when the window is deleted, so the check below can detect that without
    // touching freed memory.
    QPointer<QML::Window> kept = new QML::Window(false, false, false, nullptr);
    kept->show();
    tab.connectWindowSpecificSignals(kept, true);
    tab.disconnectWindowSpecificSignals();
    emit tab.closeWindow();
    // Carries out any deletion still queued; without it, a window wrongly marked for deletion
    // would still look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    QVERIFY(kept->isVisible());
    // The disconnected tab no longer closes this window, so the test deletes it. That happens at
    // once, and the check below needs no waiting.
    delete kept.data();
    QCOMPARE(tab.getWindow(), nullptr);

    // Without a window nothing is connected; the convention's line is logged.
    LogCapture capture;
    // Null is turned down with a log line, and the closeWindow signal that follows must then be
    // harmless.
    tab.connectWindowSpecificSignals(nullptr, true);
    QVERIFY(capture.messages().join('\n').contains(QStringLiteral("window failed. ")));
    emit tab.closeWindow();
}

void tst_TabData::closeUiAsksForTheTabToClose()
{
    PlainTab tab;
    QSignalSpy close(&tab, &Utils::TabData::closeTab);
    // Closing is a request: closeUi() sends closeTab once and returns true, and the tab object
    // stays usable, as the property read below shows.
    QVERIFY(tab.closeUi());
    QCOMPARE(close.count(), 1);
    QCOMPARE(tab.property("iconPath").toString(), QStringLiteral("qrc:/plain.png"));
}

QTEST_MAIN(tst_TabData)
#include "tst_tab_data.moc"
