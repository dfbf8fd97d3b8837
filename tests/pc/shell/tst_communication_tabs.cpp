// The main window's communication tabs in the full client, on an X server of
// its own: calls the server reports in progress become tabs, newest first;
// the bar shares its width among the tabs that fit and lists the others
// behind "More"; keys typed in a call's tab reach the call as tones; at most
// ten tabs keep their user interface loaded.
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/communications_drag_drop_handler.h"
#include "Utils/Communications/tab_data.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLineF>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using namespace FullClientSession;

namespace {

// Peers of the built-in world and numbers, one per call.
const QStringList kPeers{
    QStringLiteral("lars.berg"), QStringLiteral("ines.kowalski"), QStringLiteral("oskar.haugen"),
    QStringLiteral("frontdesk"), QStringLiteral("maja.lind"),     QStringLiteral("sofia.amundsen"),
    QStringLiteral("5550100"),   QStringLiteral("5550101"),       QStringLiteral("5550102"),
    QStringLiteral("5550103"),   QStringLiteral("5550104")};

// How many of that many tabs show in a bar of that width: 136 pixels or
// more each, beside the 36-pixel "More" when not all fit.
int expectedShown(int count, int barWidth)
{
    const bool more = count > barWidth / 136;
    return std::min(count, (barWidth - (more ? 36 : 0)) / 136);
}

void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

// Whether a session view's notice queue shows one of its notices, or its
// bubble is still on the window: the queue ends a notice a little before the
// bubble's own time-out, after which the bubble fades out.
bool noticeShowing(QQuickItem *root)
{
    QList<QQuickItem *> items;
    collectItems(root, items);
    return std::any_of(items.cbegin(), items.cend(), [](const QQuickItem *item) {
        if (item->objectName() == QLatin1String("noticeBubble"))
            return item->isVisible() && item->opacity() > 0;
        return QByteArray(item->metaObject()->className()).startsWith("NoticeQueue")
            && item->property("showing").toBool();
    });
}

} // namespace

class tst_CommunicationTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void tabsShareTheBar_data();
    void tabsShareTheBar();
    void newestCallFirstAndCurrent();
    void peersNamedAsTheDirectoryKnowsThem_data();
    void peersNamedAsTheDirectoryKnowsThem();
    void callFromANationalNumberIsNamedInItsTab();
    void closeButtonTexts();
    void selectNextTabWraps();
    void hiddenTabChosenFromMoreComesFirst();
    void keysSendTones_data();
    void keysSendTones();
    void atMostTenTabsKeepTheirUi();
    void contactDropsTakeKnownIdsOnly_data();
    void contactDropsTakeKnownIdsOnly();
    void callControlTooltipShowsByThePointer();
    void hiddenVideoTabGetsNoFrames();

private:
    QML::MainWindow *window() const { return application()->getMainWindow(); }
    Models::TabbedCommunicationsModel *tabs() const;
    QList<QQuickItem *> items(const QString &objectName, bool visibleOnly = true) const;
    QQuickItem *item(const QString &objectName) const;
    QQuickItem *tabBar() const { return item(QStringLiteral("communicationTabBar")); }
    // The tab items of the bar that show, left to right.
    QList<QQuickItem *> shownTabs() const;
    Utils::TabData *tabAt(int row) const;
    // The texts the main window's "Active" rows show.
    QStringList activeRowTexts() const;
    int currentRow() const;
    void openCalls(int count);
    void click(QQuickItem *target);
    void saveScreenshot(const QString &name);
    // Waits until the tab in front shows its view, made in full.
    bool waitForTabUiShown();
    bool waitForNoticesGone();
    // The frames the main window draws in that many milliseconds, and the
    // ticks of the calls' once-a-second duration texts meanwhile.
    struct Frames
    {
        int frames = 0;
        int ticks = 0;
    };
    Frames framesIn(int milliseconds);

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_CommunicationTabs::initTestCase()
{
    startAndSignIn(m_Scenario);
    QVERIFY(tabs());
}

// Every call ends; the tabs go with them.
void tst_CommunicationTabs::cleanup()
{
    QStringList calls;
    for (int row = 0; row < tabs()->rowCount(); ++row) {
        const auto *uiData = qobject_cast<Utils::CommunicationSessionUiData *>(tabAt(row));
        if (uiData && uiData->getSession() && uiData->getSession()->getCall())
            calls << uiData->getSession()->getCall()->getCallId();
    }
    for (const QString &call : qAsConst(calls))
        m_Scenario->callEnded(call);
    QTRY_COMPARE(tabs()->rowCount(), 0);
}

Models::TabbedCommunicationsModel *tst_CommunicationTabs::tabs() const
{
    return qobject_cast<Models::TabbedCommunicationsModel *>(
        window()->getTabbedCommunicationsModel());
}

QList<QQuickItem *> tst_CommunicationTabs::items(const QString &objectName, bool visibleOnly) const
{
    QList<QQuickItem *> all;
    collectItems(window()->contentItem(), all);
    QList<QQuickItem *> found;
    for (QQuickItem *candidate : qAsConst(all))
        if (candidate->objectName().startsWith(objectName)
            && (!visibleOnly || candidate->isVisible()))
            found.append(candidate);
    return found;
}

QQuickItem *tst_CommunicationTabs::item(const QString &objectName) const
{
    const QList<QQuickItem *> found = items(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> tst_CommunicationTabs::shownTabs() const
{
    QList<QQuickItem *> found = items(QStringLiteral("tab: "));
    std::sort(found.begin(), found.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    return found;
}

Utils::TabData *tst_CommunicationTabs::tabAt(int row) const
{
    return tabs()
        ->data(tabs()->index(row), Models::TabbedCommunicationsModel::TabDataRole)
        .value<Utils::TabData *>();
}

QStringList tst_CommunicationTabs::activeRowTexts() const
{
    QStringList texts;
    for (QQuickItem *row : items(QStringLiteral("activeCommunicationDelegate"), false)) {
        QList<QQuickItem *> parts;
        collectItems(row, parts);
        for (const QQuickItem *part : qAsConst(parts))
            if (part->inherits("QQuickText"))
                texts << part->property("text").toString();
    }
    return texts;
}

int tst_CommunicationTabs::currentRow() const
{
    for (int row = 0; row < tabs()->rowCount(); ++row)
        if (tabAt(row)->isActiveTab())
            return row;
    return -1;
}

void tst_CommunicationTabs::openCalls(int count)
{
    for (int i = 0; i < count; ++i) {
        m_Scenario->activeCall(kPeers.at(i));
        QTRY_COMPARE(tabs()->rowCount(), i + 1);
    }
    QTRY_VERIFY(tabBar());
    // The bar lays its tabs out after a short pause.
    QTRY_COMPARE(shownTabs().size(), expectedShown(count, int(tabBar()->width())));
}

void tst_CommunicationTabs::click(QQuickItem *target)
{
    QVERIFY(target);
    QTest::mouseClick(
        window(), Qt::LeftButton, Qt::NoModifier,
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

void tst_CommunicationTabs::saveScreenshot(const QString &name)
{
    QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
    window()->update();
    QVERIFY(frames.wait(5000));
    const QImage shot = window()->screen()->grabWindow(window()->winId()).toImage();
    const QString path
        = QStringLiteral(PELLAM_SCREENSHOT_DIR "/communication_tabs_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

bool tst_CommunicationTabs::waitForTabUiShown()
{
    return QTest::qWaitFor(
        [this] {
            const int row = currentRow();
            const QQuickItem *loader
                = row < 0 ? nullptr : item(QStringLiteral("tabUi: ") + tabAt(row)->getId());
            return loader && loader->property("item").value<QObject *>();
        },
        20000);
}

// Waits until no session view shows a notice (each fades out a few seconds
// after it shows) and nothing else on the window moves any more.
bool tst_CommunicationTabs::waitForNoticesGone()
{
    return QTest::qWaitFor([this] { return !noticeShowing(window()->contentItem()); }, 20000)
        && waitUntilStill(window(), 20000);
}

tst_CommunicationTabs::Frames tst_CommunicationTabs::framesIn(int milliseconds)
{
    // Every duration text ticks, shown or not: each tick may ask for a frame.
    std::vector<std::unique_ptr<QSignalSpy>> ticks;
    for (QQuickItem *text : items(QStringLiteral("callInfoText"), false))
        ticks.push_back(std::make_unique<QSignalSpy>(text, SIGNAL(textChanged(QString))));
    QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
    // A rate is measured over time itself: the frames of a fixed while count.
    QTest::qWait(milliseconds);
    Frames counted;
    counted.frames = frames.size();
    for (const auto &spy : ticks)
        counted.ticks += spy->size();
    return counted;
}

void tst_CommunicationTabs::tabsShareTheBar_data()
{
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("more");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("eleven") << 11 << true;
}

void tst_CommunicationTabs::tabsShareTheBar()
{
    QFETCH(int, calls);
    QFETCH(bool, more);
    openCalls(calls);
    const QList<QQuickItem *> shown = shownTabs();
    const int barWidth = int(tabBar()->width());
    QQuickItem *overflow = item(QStringLiteral("tabOverflowButton"));
    QCOMPARE(overflow != nullptr, more);
    if (calls == 1) {
        QCOMPARE(int(shown.first()->width()), qRound(barWidth / 2.0));
    } else {
        int used = more ? int(overflow->width()) : 0;
        for (const QQuickItem *tab : shown) {
            QVERIFY2(tab->width() >= 136, qPrintable(tab->objectName()));
            used += int(tab->width());
        }
        QCOMPARE(used, barWidth);
        QCOMPARE(shown.size(), expectedShown(calls, barWidth));
    }
    if (more)
        QCOMPARE(overflow->property("description").toString(), QStringLiteral("More"));
    saveScreenshot(QString::number(calls));
}

void tst_CommunicationTabs::newestCallFirstAndCurrent()
{
    openCalls(3);
    const QStringList expected{QStringLiteral("tab: Oskar Haugen"),
                               QStringLiteral("tab: Ines Kowalski"),
                               QStringLiteral("tab: Lars Berg")};
    const auto names = [this] {
        QStringList found;
        for (const QQuickItem *tab : shownTabs())
            found << tab->objectName();
        return found;
    };
    // The titles follow the peers' names as the server gives them.
    QTRY_COMPARE(names().join(","), expected.join(","));
    QCOMPARE(currentRow(), 0);
    QVERIFY(shownTabs().first()->property("isCurrentTab").toBool());
}

void tst_CommunicationTabs::peersNamedAsTheDirectoryKnowsThem_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("name");
    QTest::newRow("contact lars.berg") << "lars.berg"
                                       << "Lars Berg";
    QTest::newRow("contact maja.lind") << "maja.lind"
                                       << "Maja Lind";
    QTest::newRow("contact oskar.haugen") << "oskar.haugen"
                                          << "Oskar Haugen";
    QTest::newRow("directory only tomas.nyberg") << "tomas.nyberg"
                                                 << "Tomas Nyberg";
    QTest::newRow("directory only erik.dahl") << "erik.dahl"
                                              << "Erik Dahl";
}

// Peers in the user's contacts and peers only the directory knows alike: the
// tab and the "Active" row carry the directory's name.
void tst_CommunicationTabs::peersNamedAsTheDirectoryKnowsThem()
{
    QFETCH(QString, peer);
    QFETCH(QString, name);
    m_Scenario->activeCall(peer);
    QTRY_COMPARE(tabs()->rowCount(), 1);
    QTRY_COMPARE(tabAt(0)->getTitle(), name);
    QTRY_COMPARE(shownTabs().size(), 1);
    QCOMPARE(shownTabs().first()->objectName(), QStringLiteral("tab: ") + name);
    QTRY_VERIFY2(activeRowTexts().contains(name), qPrintable(activeRowTexts().join(",")));
    QVERIFY(!activeRowTexts().contains(QStringLiteral("Unknown")));
}

// The company is in Norway: the answered call from a colleague's national
// number has the directory's name on its tab.
void tst_CommunicationTabs::callFromANationalNumberIsNamedInItsTab()
{
    Kelvo::Controllers::CommsSessionController *controller
        = application()->getClient()->currentSession()->commsSessionController();
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    m_Scenario->incomingCall(QStringLiteral("22 40 10 02"));
    QTRY_VERIFY(!created.isEmpty());
    auto *session = created.first().first().value<Kelvo::Controllers::CommunicationSession *>();
    QVERIFY(session && session->getCall());
    session->getCall()->accept();
    QTRY_COMPARE(tabs()->rowCount(), 1);
    QTRY_COMPARE(tabAt(0)->getTitle(), QStringLiteral("Lars Berg"));
    QTRY_COMPARE(shownTabs().size(), 1);
    QCOMPARE(shownTabs().first()->objectName(), QStringLiteral("tab: Lars Berg"));
}

void tst_CommunicationTabs::closeButtonTexts()
{
    openCalls(1);
    QQuickItem *close = item(QStringLiteral("tabCloseButton"));
    QVERIFY(close);
    QCOMPARE(close->property("tooltipText").toString(), QStringLiteral("Close"));
    QCOMPARE(close->property("description").toString(), QStringLiteral("Close Lars Berg"));
}

void tst_CommunicationTabs::selectNextTabWraps()
{
    openCalls(3);
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        emit tabs()->selectNextTab();
        QTRY_COMPARE(currentRow(), (i + 1) % 3);
        rows << currentRow();
    }
    QCOMPARE(rows, (QList<int>{1, 2, 0}));
    emit tabs()->selectPreviousTab();
    QTRY_COMPARE(currentRow(), 2);
}

void tst_CommunicationTabs::hiddenTabChosenFromMoreComesFirst()
{
    openCalls(11);
    click(item(QStringLiteral("tabOverflowButton")));
    QTRY_VERIFY(item(QStringLiteral("tabOverflowMenu")));
    const int fitting = shownTabs().size();
    const QList<QQuickItem *> entries = items(QStringLiteral("overflowEntry: "));
    QCOMPARE(entries.size(), 11 - fitting);
    saveScreenshot(QStringLiteral("overflow_menu"));
    // The oldest call, Lars Berg, sits last, behind "More".
    Utils::TabData *oldest = tabAt(10);
    QCOMPARE(oldest->getTitle(), QStringLiteral("Lars Berg"));
    click(item(QStringLiteral("overflowEntry: Lars Berg")));
    QTRY_COMPARE(tabAt(0), oldest);
    QTRY_VERIFY(oldest->isActiveTab());
    QTRY_VERIFY(!item(QStringLiteral("tabOverflowMenu")));
    QTRY_COMPARE(shownTabs().first()->objectName(), QStringLiteral("tab: Lars Berg"));
}

void tst_CommunicationTabs::keysSendTones_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("value");
    QTest::newRow("5") << int(Qt::Key_5) << int(Qt::NoModifier) << 5;
    QTest::newRow("0") << int(Qt::Key_0) << int(Qt::NoModifier) << 0;
    QTest::newRow("*") << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << 10;
    QTest::newRow("#") << int(Qt::Key_NumberSign) << int(Qt::ShiftModifier) << 11;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 11;
}

void tst_CommunicationTabs::keysSendTones()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, value);
    openCalls(1);
    QTRY_VERIFY(item(QStringLiteral("communicationUi")));
    click(item(QStringLiteral("mediaArea")));
    const int before = requestArguments(*m_Scenario, QStringLiteral("sendDtmf")).size();
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(key));
    QTest::sendKeyEvent(QTest::KeyAction::Click, window(), Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("sendDtmf")).size(), before + 1);
    QCOMPARE(
        requestArguments(*m_Scenario, QStringLiteral("sendDtmf")).last().value("value").toInt(),
        value);
}

void tst_CommunicationTabs::atMostTenTabsKeepTheirUi()
{
    openCalls(11);
    const auto loaded = [this] {
        int count = 0;
        for (QQuickItem *loader : items(QStringLiteral("tabUi: "), false))
            count += loader->property("item").value<QObject *>() ? 1 : 0;
        return count;
    };
    QTRY_COMPARE(loaded(), 10);
    // The first call's tab, the oldest, lost its UI; showing it loads it again.
    Utils::TabData *oldest = tabAt(10);
    QQuickItem *oldestUi = item(QStringLiteral("tabUi: ") + oldest->getId());
    QVERIFY(!oldestUi || !oldestUi->property("item").value<QObject *>());
    tabs()->setCurrentTab(oldest, true);
    QTRY_VERIFY(item(QStringLiteral("tabUi: ") + oldest->getId()));
    QTRY_VERIFY(
        item(QStringLiteral("tabUi: ") + oldest->getId())->property("item").value<QObject *>());
    QTRY_COMPARE(loaded(), 10);
}

void tst_CommunicationTabs::contactDropsTakeKnownIdsOnly_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one contact") << QStringLiteral("%1") << true;
    QTest::newRow("two contacts") << QStringLiteral("%1,%2") << true;
    QTest::newRow("own contact") << QStringLiteral("0") << false;
    QTest::newRow("unknown id") << QStringLiteral("987654") << false;
    QTest::newRow("text") << QStringLiteral("lars.berg") << false;
    QTest::newRow("negative") << QStringLiteral("-%1") << false;
    QTest::newRow("empty entry") << QStringLiteral("%1,,%2") << false;
    QTest::newRow("trailing text") << QStringLiteral("%1 OR 1=1") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_CommunicationTabs::contactDropsTakeKnownIdsOnly()
{
    QFETCH(QString, ids);
    QFETCH(bool, accepted);
    Kelvo::Sessions::SessionManagerBase *session = application()->getClient()->currentSession();
    QList<int> known;
    for (int id = 1; id < 1000 && known.size() < 2; ++id)
        if (session->contactsManager()->getContact(id))
            known << id;
    QCOMPARE(known.size(), 2);
    Utils::CommunicationsDragDropHandler handler(session, false, nullptr, nullptr);
    const QString text = ids.contains(QLatin1String("%2")) ? ids.arg(known[0]).arg(known[1])
        : ids.contains(QLatin1String("%1"))                ? ids.arg(known[0])
                                                           : ids;
    QCOMPARE(handler.areKnownContactIds(text), accepted);
}

// A call tab's controls ask for their texts without naming their item: the
// text shows just below and right of the pointer, wherever it is.
void tst_CommunicationTabs::callControlTooltipShowsByThePointer()
{
    openCalls(1);
    QTRY_VERIFY(item(QStringLiteral("advancedCallFeaturesMenuButton")));
    QQuickItem *button = item(QStringLiteral("advancedCallFeaturesMenuButton"));
    const QPoint pointer
        = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // The real pointer moves: the window reads it from the display.
    QCursor::setPos(window()->mapToGlobal(pointer + QPoint(-3, 0)));
    QCursor::setPos(window()->mapToGlobal(pointer));
    QTest::mouseMove(window(), pointer);
    QTRY_VERIFY(item(QStringLiteral("mainWindowTooltip")));
    QQuickItem *tooltip = item(QStringLiteral("mainWindowTooltip"));
    QCOMPARE(tooltip->childItems().first()->property("text").toString(), QStringLiteral("More"));
    const QRectF shown = tooltip->mapRectToScene(tooltip->boundingRect());
    const QRectF buttonRect = button->mapRectToScene(button->boundingRect());
    QVERIFY2(!shown.contains(pointer) && !shown.intersects(buttonRect)
                 && QLineF(shown.topLeft(), pointer).length() < 30,
             qPrintable(QStringLiteral("tooltip %1,%2 pointer %3,%4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(pointer.x())
                            .arg(pointer.y())));
    saveScreenshot(QStringLiteral("tooltip_call_control"));
}

// An answered video call's picture reaches its tab only while the tab is in
// front: behind another call's tab the call keeps no renderer and the window
// draws no more than the call timers' ticks; in front again the picture
// comes back.
void tst_CommunicationTabs::hiddenVideoTabGetsNoFrames()
{
    QString error;
    QVERIFY2(m_Scenario->dispatch({{"kind", "videoDevice"}, {"available", true}}, &error),
             qPrintable(error));
    Kelvo::Controllers::CommsSessionController *controller
        = application()->getClient()->currentSession()->commsSessionController();
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    m_Scenario->incomingCall(kPeers.at(0), QString(), true);
    QTRY_VERIFY(!created.isEmpty());
    auto *session = created.first().first().value<Kelvo::Controllers::CommunicationSession *>();
    QVERIFY(session && session->getCall());
    Kelvo::MediaEngine::CallBasePtr *call = session->getCall();
    QCOMPARE(call->getCallType(), Kelvo::MediaEngine::CallBasePtr::Video);
    call->accept();
    QTRY_COMPARE(call->getCallState(), Kelvo::MediaEngine::CallBasePtr::InACall);
    QTRY_COMPARE(tabs()->rowCount(), 1);
    QTRY_VERIFY(tabAt(0)->isActiveTab());
    QTRY_VERIFY(call->getRemoteRenderer());
    // Past the fade of the connected call's notice.
    QVERIFY(waitForTabUiShown());
    QVERIFY(waitForNoticesGone());
    const Frames shown = framesIn(2000);
    saveScreenshot(QStringLiteral("video_tab_in_front"));

    m_Scenario->activeCall(kPeers.at(1));
    QTRY_COMPARE(tabs()->rowCount(), 2);
    QTRY_COMPARE(call->getRemoteRenderer(), nullptr);
    // The second call's tab, in front now, makes its view a piece per frame:
    // those frames are no frames of the hidden tab.
    QVERIFY(waitForTabUiShown());
    QVERIFY(waitForNoticesGone());
    const Frames hidden = framesIn(2000);
    const QString counts = QStringLiteral("frames in two seconds: in front %1 (%2 ticks), "
                                          "behind %3 (%4 ticks)")
                               .arg(shown.frames)
                               .arg(shown.ticks)
                               .arg(hidden.frames)
                               .arg(hidden.ticks);
    qInfo("%s", qPrintable(counts));
    // Behind, the window draws for the duration ticks only, each in one frame
    // at most (a tick just before the count may draw just inside it); in
    // front the picture comes at its own rate, ten a second, besides them.
    QVERIFY2(hidden.frames <= hidden.ticks + 1 && shown.frames >= shown.ticks + 8,
             qPrintable(counts));

    int videoRow = -1;
    for (int row = 0; row < tabs()->rowCount(); ++row) {
        const auto *uiData = qobject_cast<Utils::CommunicationSessionUiData *>(tabAt(row));
        if (uiData && uiData->getSession() == session)
            videoRow = row;
    }
    QVERIFY(videoRow >= 0 && !tabAt(videoRow)->isActiveTab());
    const QList<QQuickItem *> bar = shownTabs();
    QVERIFY(bar.size() == 2);
    for (QQuickItem *tab : bar)
        if (tab->objectName().contains(QStringLiteral("Lars")))
            click(tab);
    QTRY_VERIFY(tabAt(videoRow)->isActiveTab());
    QTRY_VERIFY(call->getRemoteRenderer());
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    qunsetenv("KELVO_WORLD_FILE");
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_CommunicationTabs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_communication_tabs.moc"
