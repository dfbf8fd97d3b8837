// The drag area on a screen scaled by 1.5: presses, clicks and drags, the
// order of the dragged contacts and the picture that follows the mouse.
#include "libqml/items/declarative_drag_area.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/presence/presence_data.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;
using Kelvo::Presence::PresenceData;

namespace {

// A contact by "Last, First" (either may be empty), with presence data unless told otherwise.
IContact *contact(QObject *owner, const QString &name, bool withPresence = true)
{
    // Static, so ids stay distinct across all tests of the run.
    static int nextId = 1;
    auto *result = new IContact(nextId++, owner);
    // value() gives an empty string for a missing part, so a name without ", " becomes a last name
    // with an empty first name.
    const QStringList parts = name.split(QStringLiteral(", "));
    result->setPropertyValue(Properties::LastName, parts.value(0));
    result->setPropertyValue(Properties::FirstName, parts.value(1));
    if (withPresence)
        result->setPresence(new PresenceData(name, false, owner));
    return result;
}

// The contacts are wrapped as QObject pointers, the form in which QML lists carry objects. They
// belong to the owner, here the fixture, and outlive the area that shows them.
QVariantList contactList(QObject *owner, const QStringList &names)
{
    QVariantList list;
    for (const QString &name : names)
        list << QVariant::fromValue<QObject *>(contact(owner, name));
    return list;
}

// Reads the order back as text. The sorting name has no comma, so "Lind, Ann" comes back as "Lind
// Ann", which is how the expected lists are written.
QStringList sortingNames(const QVariantList &contacts)
{
    QStringList names;
    for (const QVariant &value : contacts)
        names << qobject_cast<IContact *>(value.value<QObject *>())->getSortingName();
    return names;
}

} // namespace

class tst_DragArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressMoveRelease_data();
    void pressMoveRelease();
    void contactsAreSorted_data();
    void contactsAreSorted();
    void sameListIsNoChange();
    void imageOfThreeContactsAtScale();
    void contactWithoutAvatarGetsTheDefault_data();
    void contactWithoutAvatarGetsTheDefault();
    void noContactsGiveAnEmptyImage();

private:
    // Owns the area through its content item. m_Area is therefore valid only between init() and
    // cleanup(), and no test deletes it.
    QScopedPointer<QQuickWindow> m_Window;
    DeclarativeDragArea *m_Area = nullptr;
};

// The area fills the whole window, so window coordinates given to the mouse functions are also
// positions in the area. The tests wait for exposure before sending mouse events.
void tst_DragArea::init()
{
    m_Window.reset(new QQuickWindow);
    m_Window->resize(200, 100);
    m_Area = new DeclarativeDragArea(m_Window->contentItem());
    m_Area->setSize(QSizeF(200, 100));
    m_Area->setMimeType(QStringLiteral("application/x-contacts"));
    m_Area->setDragData("ann");
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.data()));
}

void tst_DragArea::cleanup()
{
    m_Window.reset();
}

// The long distance is taken from the platform's own threshold plus 10, so it starts a drag
// whatever that threshold is. A disabled area turns even the long move into a click, and in every
// row exactly one of drag and click is reported.
void tst_DragArea::pressMoveRelease_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("drags");
    QTest::addColumn<int>("clicks");
    const int far = QGuiApplication::styleHints()->startDragDistance() + 10;
    QTest::newRow("short move") << true << 1 << 0 << 1;
    QTest::newRow("long move") << true << far << 1 << 0;
    QTest::newRow("disabled, long move") << false << far << 0 << 1;
}

// The move is split into thirds: a distance of 20 gives offsets 6, 13 and 20, then a diagonal move
// to (20, 20). The later moves are there to provoke a second startDrag, which must not come. The
// press is reported once in each row, with dragging disabled too.
void tst_DragArea::pressMoveRelease()
{
    QFETCH(bool, enabled);
    QFETCH(int, distance);
    QFETCH(int, drags);
    QFETCH(int, clicks);
    m_Area->setDragEnabled(enabled);
    QSignalSpy pressed(m_Area, &DeclarativeDragArea::pressed);
    QSignalSpy clicked(m_Area, &DeclarativeDragArea::clicked);
    QSignalSpy started(m_Area, &DeclarativeDragArea::startDrag);
    const QPoint start(20, 20);
    QTest::mousePress(m_Window.data(), Qt::LeftButton, Qt::NoModifier, start);
    // However long the move goes on, one press starts one drag at most.
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(m_Window.data(), start + QPoint(distance * step / 3, 0));
    QTest::mouseMove(m_Window.data(), start + QPoint(distance, distance));
    QTest::mouseRelease(m_Window.data(), Qt::LeftButton, Qt::NoModifier,
                        start + QPoint(distance, distance));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(0).toInt(), int(Qt::LeftButton));
    QCOMPARE(started.count(), drags);
    QCOMPARE(clicked.count(), clicks);
    if (drags) {
        QCOMPARE(started.first().at(0).toString(), QStringLiteral("application/x-contacts"));
        QCOMPARE(started.first().at(1).toByteArray(), QByteArray("ann"));
    }
}

void tst_DragArea::contactsAreSorted_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("by last name") << QStringList{"Lind, Ann", "Berg, Bo", "Cole, Cy"}
                                  << QStringList{"Berg Bo", "Cole Cy", "Lind Ann"};
    QTest::newRow("stable for equal names") << QStringList{"Berg, Bo", "Adams, Al", "Berg, Bo"}
                                            << QStringList{"Adams Al", "Berg Bo", "Berg Bo"};
    QTest::newRow("first name decides")
        << QStringList{"Berg, Eva", "Berg, Bo"} << QStringList{"Berg Bo", "Berg Eva"};
}

// Sorting happens inside setContacts() and must still give a single change signal, not one for the
// list and another for its new order.
void tst_DragArea::contactsAreSorted()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QSignalSpy changed(m_Area, &DeclarativeDragArea::contactsChanged);
    m_Area->setContacts(contactList(this, names));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(sortingNames(m_Area->contacts()), sorted);
}

// The area is given back its own list. The spy is created after the first setContacts(), so it
// counts only what the second one causes.
void tst_DragArea::sameListIsNoChange()
{
    m_Area->setContacts(contactList(this, {QStringLiteral("Lind, Ann")}));
    QSignalSpy changed(m_Area, &DeclarativeDragArea::contactsChanged);
    m_Area->setContacts(m_Area->contacts());
    QCOMPARE(changed.count(), 0);
}

// The picture is the third argument of startDrag. Its size is in device pixels: a height of 81 is
// 54 units at a scale of 1.5, and a width of 300 is 200 units.
void tst_DragArea::imageOfThreeContactsAtScale()
{
    // The numbers below hold only at this scale, so the test stops here if the scale set at
    // program start did not take effect.
    QCOMPARE(m_Window->devicePixelRatio(), 1.5);
    m_Area->setContacts(contactList(this, {"Lind, Ann", "Berg, Bo", "Cole, Cy"}));
    QSignalSpy started(m_Area, &DeclarativeDragArea::startDrag);
    QTest::mousePress(m_Window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(m_Window.data(), QPoint(60, 60));
    QTest::mouseRelease(m_Window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QCOMPARE(started.count(), 1);
    const QPixmap image = started.first().at(2).value<QPixmap>();
    QCOMPARE(image.height(), 81);
    QVERIFY2(image.width() >= 300, qPrintable(QString::number(image.width())));
}

// The default avatar depends on presence data being there, not on the avatar alone: a contact
// without presence data gets no picture at all.
void tst_DragArea::contactWithoutAvatarGetsTheDefault_data()
{
    QTest::addColumn<bool>("withPresence");
    QTest::addColumn<bool>("avatarDrawn");
    QTest::newRow("presence without avatar") << true << true;
    QTest::newRow("no presence data") << false << false;
}

void tst_DragArea::contactWithoutAvatarGetsTheDefault()
{
    QFETCH(bool, withPresence);
    QFETCH(bool, avatarDrawn);
    // Without this check a missing resource would look the same as an avatar that was not drawn.
    QVERIFY(!QImage(QStringLiteral(":/presence/avatar.png")).isNull());
    m_Area->setContacts({QVariant::fromValue<QObject *>(contact(this, "Lind, Ann", withPresence))});
    const QImage image = m_Area->dragImage().toImage();
    // The avatar sits at (3, 1), 24 by 24 pixels at this scale.
    int opaque = 0;
    // Scans x from 3 to 26 and y from 1 to 24, which is 16 units square at 1.5. One pixel with any
    // opacity is enough to count the avatar as drawn.
    for (int y = 1; y < 25; ++y) {
        for (int x = 3; x < 27; ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    }
    QCOMPARE(opaque > 0, avatarDrawn);
}

// init() gives a new area without contacts, so this covers the state before any setContacts().
void tst_DragArea::noContactsGiveAnEmptyImage()
{
    QVERIFY(m_Area->dragImage().isNull());
}

// A main of its own is needed because Qt reads the scale factor while the application object is
// being built; set later, it would have no effect. The test object is declared after the
// application and so is destroyed before it.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication application(argc, argv);
    tst_DragArea test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drag_area.moc"
