/*
 * Checks the counters BadgeHandler derives from a Timeline and the badge pictures it serves as an
 * image provider. The badge count is the sum of missed calls, missed chats and voice mails, and it
 * is followed from the loaded history through change signals to clearing the calls. Further tests
 * run the handler without a timeline, which must leave the count at zero while pictures still
 * work.
 */
#include "../Providers/session_fixture.h"
#include "Utils/Windows/badge_handler.h"
#include "libqml/utils/style.h"

#include <kelvo/models/timeline.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Models::Timeline;
using Utils::BadgeHandler;

namespace {

// Only the kind and the age vary between entries; the other party, direction and length are the
// same for all.
QJsonObject entry(const QString &kind, int minutesAgo)
{
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("with"), QStringLiteral("+4930123456")},
            {QStringLiteral("direction"), QStringLiteral("in")},
            {QStringLiteral("minutesAgo"), minutesAgo},
            {QStringLiteral("seconds"), 30}};
}

} // namespace

class tst_BadgeHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsFollowTheHistory();
    void withoutHistoryEverythingIsZero();
    void foreignSendersAreIgnored();
    void badgeImages_data();
    void badgeImages();

private:
    QTemporaryDir m_Dir;
};

void tst_BadgeHandler::initTestCase()
{
    // The picture test reads its colour through QML::Style::instance(), so the style must exist
    // before any test runs; as a child of the test object it lasts for all of them.
    new QML::Style(true, this);
}

// Two missed calls and one unheard voice mail in the world's history.
void tst_BadgeHandler::countsFollowTheHistory()
{
    // The answered call is there as a contrast and must not be counted: the four entries give 2
    // missed calls, 1 voice mail and a badge of 3.
    const QJsonArray history{entry(QStringLiteral("missed"), 5), entry(QStringLiteral("missed"), 9),
                             entry(QStringLiteral("call"), 20),
                             entry(QStringLiteral("voicemail"), 30)};
    SessionFixture fixture(m_Dir.path(), {{142, true}}, QJsonArray(), QStringLiteral("Team"),
                           QJsonObject(), {{QStringLiteral("history"), history}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    Timeline timeline(fixture.session(), fixture.session()->contactsManager(),
                      Timeline::AudioVoiceMail, true);
    BadgeHandler handler(&timeline, QQuickImageProvider::Pixmap, nullptr);
    QSignalSpy calls(&handler, &BadgeHandler::missedCallCountChanged);
    QSignalSpy voiceMails(&handler, &BadgeHandler::voiceMailCountChanged);
    QSignalSpy badge(&handler, &BadgeHandler::badgeCountChanged);
    // The history loads through the event loop, so the first two counts are polled; the sums after
    // them can then be read directly.
    QTRY_COMPARE(handler.getMissedCallCount(), 2);
    QTRY_COMPARE(handler.getVoicemailCount(), 1);
    QCOMPARE(handler.getMissedChatCount(), 0);
    QCOMPARE(handler.getBadgeCount(), 3);
    QCOMPARE(handler.property("badgeCount").toInt(), 3);

    // A handler made later reads chats and calls at once; voice mails wait
    // for the history's next report.
    BadgeHandler late(&timeline, QQuickImageProvider::Pixmap, nullptr);
    QCOMPARE(late.getMissedCallCount(), 2);
    QCOMPARE(late.getVoicemailCount(), 0);

    // The same voice-mail count again is no change; the call count always notifies.
    calls.clear();
    voiceMails.clear();
    badge.clear();
    emit timeline.newVoiceMailsCountChanged();
    QCOMPARE(voiceMails.count(), 0);
    QCOMPARE(badge.count(), 0);
    emit timeline.newCallsCountChanged();
    emit timeline.newCallsCountChanged();
    // Both reports carry an unchanged number, yet each is passed on, and the badge signal follows
    // each time.
    QCOMPARE(calls.count(), 2);
    QCOMPARE(badge.count(), 2);

    timeline.clearMissedCalls();
    QTRY_COMPARE(handler.getMissedCallCount(), 0);
    // Only the calls are cleared; the voice mail remains, so the badge drops from 3 to 1.
    QCOMPARE(handler.getBadgeCount(), 1);
}

void tst_BadgeHandler::withoutHistoryEverythingIsZero()
{
    auto handler = std::make_unique<BadgeHandler>(nullptr, QQuickImageProvider::Pixmap, nullptr);
    QCOMPARE(handler->getBadgeCount(), 0);
    QSignalSpy badge(handler.get(), &BadgeHandler::badgeCountChanged);
    // Held on the heap so that it can be destroyed while the spy still listens: the destructor
    // emits one last badge change.
    handler.reset();
    QCOMPARE(badge.count(), 1);
}

void tst_BadgeHandler::foreignSendersAreIgnored()
{
    BadgeHandler handler(nullptr, QQuickImageProvider::Pixmap, nullptr);
    QObject other;
    // The slot looks at who sent the signal. An object that is not its timeline has no effect,
    // even though the connection itself is valid.
    connect(&other, &QObject::objectNameChanged, &handler, &BadgeHandler::onMissedCallCountChanged);
    QSignalSpy calls(&handler, &BadgeHandler::missedCallCountChanged);
    other.setObjectName(QStringLiteral("x"));
    QCOMPARE(calls.count(), 0);
    QCOMPARE(BadgeHandler::providerId, QStringLiteral("badge"));
}

void tst_BadgeHandler::badgeImages_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("info") << "infoBadge";
    QTest::newRow("info, active") << "infoBadgeActive";
}

// A red triangle: apex at the top middle, base along the bottom.
void tst_BadgeHandler::badgeImages()
{
    QFETCH(QString, id);
    BadgeHandler handler(nullptr, QQuickImageProvider::Pixmap, nullptr);
    QSize size;
    const QImage image = handler.requestPixmap(id, &size, QSize(18, 18)).toImage();
    QCOMPARE(size, QSize(18, 18));
    const QColor red = QML::Style::instance()->getColor(QStringLiteral("SymbolicRed"));
    // Column 9 is the middle of the 18 pixel width and row 15 lies near the base, so this point is
    // inside the triangle. The points in row 1 near the left and right edges lie outside its
    // slanted sides and stay transparent.
    QCOMPARE(image.pixelColor(9, 15).rgb(), red.rgb());
    QCOMPARE(image.pixelColor(9, 15).alpha(), 255);
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    QCOMPARE(image.pixelColor(16, 1).alpha(), 0);

    // Without a valid size: an empty pixmap.
    QVERIFY(handler.requestPixmap(id, &size, QSize()).isNull());
    // A default QSize is invalid. The reported size is overwritten with 0 by 0 rather than left at
    // the 18 by 18 of the earlier request.
    QCOMPARE(size, QSize(0, 0));
}

QTEST_MAIN(tst_BadgeHandler)

#include "tst_badge_handler.moc"
