// The toast windows: every kind loads its view and is laid out in the
// corner stack; duplicates are refused where the kind says so; the answer,
// ignore and accept controls are there. Screenshots of every kind.
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "event_settle.h"
#include "libqml/components/communication_notification.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "notificationmanager.h"
#include "window_frames.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using QML::CommunicationNotification;

namespace {

// The id also forms the Jid, so contacts with different ids differ in both, while the name can be
// chosen freely.
QSharedPointer<Kelvo::Contacts::IContact> contactNamed(int id, const QString &name)
{
    QSharedPointer<Kelvo::Contacts::IContact> contact(new Kelvo::Contacts::IContact(id));
    contact->setPropertyValue(Kelvo::Contacts::Properties::DisplayName, name);
    contact->setPropertyValue(Kelvo::Contacts::Properties::Jid,
                              QStringLiteral("%1@orvik.example").arg(id));
    return contact;
}

// Searches the visual tree, which also holds the items repeaters made.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    // Null comes back as null, so a toast without a root object yields no item instead of a crash.
    if (!item || item->objectName() == objectName)
        return item;
    for (QQuickItem *childItem : item->childItems()) {
        if (QQuickItem *found = findItem(childItem, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *child(CommunicationNotification *toast, const char *objectName)
{
    return findItem(toast->rootObject(), QLatin1String(objectName));
}

// A failing QVERIFY in here leaves only this helper: the test is marked as failed, but the calling
// function runs on after the call.
void saveScreenshot(CommunicationNotification *toast, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/toast_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The picture is delivered later through the event loop, so the result is held here until its
    // ready signal has come.
    const QSharedPointer<QQuickItemGrabResult> grab = toast->rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    QVERIFY(grab->image().save(path));
}

// The warnings Qt printed that name a file of the toasts' views (binding and
// type errors of their QML).
QStringList &viewWarnings()
{
    // A Qt message handler is a plain function without a context pointer, so its list has to be
    // reachable without an object.
    static QStringList warnings;
    return warnings;
}

void collectViewWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Everything but debug output counts, information messages included. Messages that do not
    // match are dropped while this handler is installed, since nothing is passed on to the
    // previous one.
    if (type != QtDebugMsg && message.contains(QLatin1String("Notifications/")))
        viewWarnings().append(message);
}

} // namespace

// All tests share one manager, and what it already shows decides whether a further toast is
// refused. Each test therefore has to start with no toast left, which cleanup() sees to.
class tst_Toasts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyKindLoadsItsView_data();
    void everyKindLoadsItsView();
    void duplicatesAreRefusedButGuests();
    void oneMyRoomToastPerContact();
    void guestWithAShortNameCannotBeAccepted_data();
    void guestWithAShortNameCannotBeAccepted();
    void callToastSitsInTheCorner();

private:
    // Built together with the test object, so before initTestCase has registered the types or made
    // the shared engine and the style.
    NotificationManager m_Manager;
};

void tst_Toasts::initTestCase()
{
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_Toasts::cleanup()
{
    m_Manager.removeNotifications();
    // Objects given to deleteLater are destroyed only when their posted event is handled. Sending
    // these events now keeps a dying toast from reaching into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Toasts::everyKindLoadsItsView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("root");
    QTest::newRow("call") << int(CommunicationNotification::CallNotification)
                          << "callAnswerNotification";
    QTest::newRow("chat") << int(CommunicationNotification::ChatNotification) << "chatNotification";
    // File transfers and shares have no view of their own: their rows expect the root of the chat
    // view.
    QTest::newRow("file transfer")
        << int(CommunicationNotification::FiletransferNotification) << "chatNotification";
    QTest::newRow("guest") << int(CommunicationNotification::GuestNotification)
                           << "guestNotification";
    QTest::newRow("share") << int(CommunicationNotification::ShareNotification)
                           << "chatNotification";
}

void tst_Toasts::everyKindLoadsItsView()
{
    QFETCH(int, type);
    QFETCH(QString, root);
    // The list is static and would otherwise still hold the warnings of the row before.
    viewWarnings().clear();
    // Installed before the toast is made, so that warnings from loading its view are caught too.
    const QtMessageHandler previous = qInstallMessageHandler(collectViewWarnings);
    CommunicationNotification *toast
        = m_Manager.showNotification(nullptr, CommunicationNotification::NotificationType(type));
    // The view has loaded, drawn and said what it has to say.
    const bool drawn = toast && waitUntilStill(toast);
    settleEvents();
    // Put back before the first QVERIFY. A failing check returns from the function at once and
    // would leave the collecting handler in place for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(drawn);
    QVERIFY(toast);
    QVERIFY(toast->rootObject());
    QCOMPARE(toast->rootObject()->objectName(), root);
    QVERIFY(toast->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(toast->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(toast->isVisible());
    QVERIFY(child(toast, "ignoreButton"));
    QVERIFY2(viewWarnings().isEmpty(), qPrintable(viewWarnings().join('\n')));
    // The row's name becomes part of the file name, with spaces replaced: "file transfer" is saved
    // as toast_file_transfer.png.
    saveScreenshot(toast, QString(QTest::currentDataTag()).replace(' ', '_'));
}

void tst_Toasts::duplicatesAreRefusedButGuests()
{
    // A null result means refused. With no contact given, a second chat toast is refused while the
    // first is up, a share toast is still let in beside it, and guest toasts may repeat.
    QVERIFY(m_Manager.showNotification(nullptr, CommunicationNotification::ChatNotification));
    QVERIFY(!m_Manager.showNotification(nullptr, CommunicationNotification::ChatNotification));
    QVERIFY(m_Manager.showNotification(nullptr, CommunicationNotification::ShareNotification));
    QVERIFY(m_Manager.showNotification(nullptr, CommunicationNotification::GuestNotification));
    QVERIFY(m_Manager.showNotification(nullptr, CommunicationNotification::GuestNotification));
    QVERIFY(m_Manager.findNotification(nullptr, CommunicationNotification::ShareNotification));
    QVERIFY(!m_Manager.findNotification(nullptr, CommunicationNotification::CallNotification));
}

void tst_Toasts::oneMyRoomToastPerContact()
{
    const auto anna = contactNamed(1, QStringLiteral("Anna Lind"));
    CommunicationNotification *toast = m_Manager.showUCaaSMyRoomNotification(anna);
    QVERIFY(toast);
    // The contact decides here and not the kind alone: Anna's second toast is refused, while one
    // for another contact is shown next to hers.
    QVERIFY(!m_Manager.showUCaaSMyRoomNotification(anna));
    QVERIFY(m_Manager.showUCaaSMyRoomNotification(contactNamed(2, QStringLiteral("Bo Ek"))));
    QCOMPARE(child(toast, "header")->property("text").toString(),
             QStringLiteral("My Room (Anna Lind)"));
    QCOMPARE(toast->title(), QStringLiteral("My Room (Anna Lind)"));
    saveScreenshot(toast, QStringLiteral("my_room"));

    QSignalSpy accepted(toast, &CommunicationNotification::uCaaSMyRoomNotificationAccepted);
    // Accepting closes the toast and deletes it, so the raw pointer must not be used after the
    // click; the guard turns null at that point.
    QPointer<CommunicationNotification> guard(toast);
    QTest::mouseClick(toast, Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    // Read directly after the click, so the signal has to be sent while the click is handled and
    // not later.
    QCOMPARE(accepted.count(), 1);
    QTRY_VERIFY(!guard);
}

void tst_Toasts::guestWithAShortNameCannotBeAccepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isGuest");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("guest") << "Carla Nygaard" << true
                           << "Carla Nygaard (guest) requests to join your room." << true;
    QTest::newRow("colleague") << "Carla Nygaard" << false
                               << "Carla Nygaard requests to join your room." << true;
    // A name of two letters is replaced by "Unknown" and the accept button is hidden. The other
    // names here, of 10 and 13 characters, are shown as given.
    QTest::newRow("two letters") << "Bo" << true << "Unknown (guest) requests to join your room."
                                 << false;
    // The tags count as ordinary characters of the name and must show up unchanged in the
    // sentence.
    QTest::newRow("markup stays text")
        << "<b>Eve</b>" << true << "<b>Eve</b> (guest) requests to join your room." << true;
}

void tst_Toasts::guestWithAShortNameCannotBeAccepted()
{
    QFETCH(QString, name);
    QFETCH(bool, isGuest);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    CommunicationNotification *toast
        = m_Manager.showNotification(nullptr, CommunicationNotification::GuestNotification);
    QVERIFY(toast);
    // The contact is set on a toast that is already shown, so the sentence and the buttons have to
    // follow the change.
    toast->setGuestContact(contactNamed(3, name), isGuest);
    QQuickItem *request = child(toast, "request");
    QCOMPARE(request->property("text").toString(), text);
    // Plain text keeps a name with markup from being rendered, which comparing the text property
    // alone would not show.
    QCOMPARE(request->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(child(toast, "acceptButton")->isVisible(), acceptable);
    // Declining stays possible even when accepting is not.
    QVERIFY(child(toast, "declineButton")->isVisible());
    if (QTest::currentDataTag() == QLatin1String("guest"))
        saveScreenshot(toast, QStringLiteral("guest_named"));
}

// Without a call the toast still has its answer buttons and sits 5 px from
// the corner of the free area, 2 px above its bottom margin.
void tst_Toasts::callToastSitsInTheCorner()
{
    CommunicationNotification *toast
        = m_Manager.showNotification(nullptr, CommunicationNotification::CallNotification);
    QVERIFY(toast);
    QVERIFY(child(toast, "declineButton"));
    QVERIFY(child(toast, "audioButton"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the area, left + width - 1. On a free area of 1920
    // x 1080 at the origin it is 1919, so the toast's x plus width must be 1914, which puts x at
    // 1554 for a width of 360. Polled, as the window may reach its place a little later.
    QTRY_COMPARE(toast->x() + toast->width(), area.right() - 5);
    // The 7 is the 5 px margin plus the extra 2 px. In the same example bottom() is 1079, and y
    // plus height must be 1072.
    QCOMPARE(toast->y() + toast->height(), area.bottom() - 7);
    QCOMPARE(toast->width(), 360);
}

QTEST_MAIN(tst_Toasts)
#include "tst_toasts.moc"
