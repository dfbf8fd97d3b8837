/*
 * Checks where toasts stand on the real screen and how they move when one of them goes. Each test
 * fills a TestManager through add(), works out the expected places from screenArea() and
 * stackBottom(), and compares them with the toasts' own positions. Placement is checked straight
 * after adding, while the slide needs the event loop to run. The tests end with
 * removeNotifications(), so that no toast stays on the screen for the next one.
 */
#include "libqml/components/communication_notification.h"
#include "notificationmanager.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>

using QML::CommunicationNotification;

namespace {

// Lets the test put toasts into the stack as the manager's own callers do.
class TestManager : public NotificationManager
{
public:
    // The size is set before the toast is handed over, because its place in the stack depends on
    // its height. The width of 300 is the one the expected x positions subtract.
    CommunicationNotification *add(CommunicationNotification::NotificationType type, int height)
    {
        auto *toast = new CommunicationNotification(type);
        toast->resize(300, height);
        addNotification(toast);
        return toast;
    }
};

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Bottom edge (exclusive) of the lowest toast: 5 px above the area's bottom and 2 px gap.
int stackBottom()
{
    // QRect::bottom() is the last row inside the area: for an area of rows 0 to 599 it is 599 and
    // the result 594. A toast 50 high then starts at 594 - 50 - 2 = 542.
    return screenArea().bottom() - 5;
}

} // namespace

class tst_NotificationManager : public QObject
{
    Q_OBJECT

private slots:
    void stackIsLaidOutFromTheCorner_data();
    void stackIsLaidOutFromTheCorner();
    void closedToastLetsTheOnesAboveSlideDown();
    void removeNotificationsClosesEveryToast();
    void unknownWindowCausesNoSlide();
};

void tst_NotificationManager::stackIsLaidOutFromTheCorner_data()
{
    QTest::addColumn<QList<int>>("types");
    // Holds indexes into types, from the bottom of the stack upwards: {1, 0, 2} means that the
    // toast added second is lowest and the one added third is on top.
    QTest::addColumn<QList<int>>("lowestFirst");
    QTest::newRow("chats keep their order") << QList<int>{1, 1} << QList<int>{0, 1};
    QTest::newRow("a later call goes to the bottom") << QList<int>{0, 0} << QList<int>{1, 0};
    QTest::newRow("a call below a chat") << QList<int>{1, 0, 3} << QList<int>{1, 0, 2};
}

void tst_NotificationManager::stackIsLaidOutFromTheCorner()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, lowestFirst);
    TestManager manager;
    QList<CommunicationNotification *> toasts;
    // Heights grow by one pixel with each toast (50, 51, 52), so two toasts in swapped places also
    // change the positions and cannot pass unnoticed.
    for (int i = 0; i < types.size(); ++i)
        toasts << manager.add(CommunicationNotification::NotificationType(types.at(i)), 50 + i);

    int bottom = stackBottom();
    for (int index : lowestFirst) {
        CommunicationNotification *toast = toasts.at(index);
        // With a stack bottom of 594 and the order {1, 0}, toast 1 (51 high) starts at 594 - 53 =
        // 541 and toast 0 (50 high) at 541 - 52 = 489.
        bottom -= toast->height() + 2;
        QCOMPARE(toast->position(), QPoint(screenArea().right() - 5 - 300, bottom));
        QVERIFY(toast->isVisible());
    }
    manager.removeNotifications();
}

void tst_NotificationManager::closedToastLetsTheOnesAboveSlideDown()
{
    TestManager manager;
    CommunicationNotification *lowest
        = manager.add(CommunicationNotification::ChatNotification, 80);
    CommunicationNotification *middle
        = manager.add(CommunicationNotification::ChatNotification, 60);
    CommunicationNotification *top = manager.add(CommunicationNotification::ChatNotification, 40);
    // Taken before the deletion, as the step below is measured from these places. Losing the
    // lowest toast frees 80 + 2 = 82 pixels, so a step of 30 ends in mid-slide.
    const int middleY = middle->y();
    const int topY = top->y();

    delete lowest;
    // Mid-slide the toasts move together by the same amount.
    manager.moveNotifications(30);
    QCOMPARE(middle->y(), middleY + 30);
    QCOMPARE(top->y(), topY + 30);
    // The first wait that lets the event loop run, and with it the rest of the slide. The toasts
    // move together, so the top one can be compared without another wait.
    QTRY_COMPARE(middle->y(), stackBottom() - 60 - 2);
    QCOMPARE(top->y(), stackBottom() - 60 - 2 - 40 - 2);
    manager.removeNotifications();
}

void tst_NotificationManager::removeNotificationsClosesEveryToast()
{
    TestManager manager;
    QList<QPointer<CommunicationNotification>> toasts;
    toasts << manager.add(CommunicationNotification::CallNotification, 50)
           << manager.add(CommunicationNotification::GuestNotification, 50)
           << manager.add(CommunicationNotification::ChatNotification, 50);
    manager.removeNotifications();
    // No event loop runs here, so objects waiting in deleteLater() would stay alive. Sending the
    // deferred deletions by hand lets the guarded pointers turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<CommunicationNotification> &toast : toasts)
        QVERIFY(!toast);
    manager.removeNotifications(); // nothing left, nothing happens
}

void tst_NotificationManager::unknownWindowCausesNoSlide()
{
    TestManager manager;
    CommunicationNotification *toast = manager.add(CommunicationNotification::ChatNotification, 50);
    const QPoint place = toast->position();
    QObject stranger;
    // The stranger was never added, so its closing must not set up a slide: the step that follows
    // would otherwise move the toast, as it does after a real toast is deleted.
    manager.closed(&stranger);
    manager.moveNotifications(20);
    QCOMPARE(toast->position(), place);
    manager.removeNotifications();
}

QTEST_MAIN(tst_NotificationManager)
#include "tst_notification_manager.moc"
