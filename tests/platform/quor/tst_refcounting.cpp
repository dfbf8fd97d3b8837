/*
 * Checks the counting done by RefCountable, both through SmartPtr and through direct Reference()
 * and Unreference() calls. Counted adds one to an int owned by the test when it is destroyed, so
 * deletions can still be counted after the object is gone. Trace and error behaviour is read back
 * as log text through a LogCapture, which has to exist before the calls whose messages are
 * checked.
 */
#include <quor/log_capture.h>
#include <quor/smart_ptr.h>

#include <QtTest/QTest>

using Quor::Core::RefCountable;
using Quor::Core::Logging::LogCapture;
using Quor::Core::Refcounting::SmartPtr;

namespace {

// Borrows the counter, which must outlive the object. The tests therefore declare the int first,
// so that it is destroyed last.
class Counted : public RefCountable
{
public:
    explicit Counted(int *deletions, bool deleteWhenUnreferenced = true)
        : RefCountable("Counted", deleteWhenUnreferenced)
        , m_Deletions(deletions)
    { }
    ~Counted() override { ++*m_Deletions; }

private:
    int *m_Deletions;
};

// Must match the logged assertion character for character, including the asserted expression, so
// renaming m_RefCount means changing this text too.
const QString RefcountError
    = QStringLiteral("Assertion 'm_RefCount > 0' failed: \"Refcount error!\"");

} // namespace

class tst_Refcounting : public QObject
{
    Q_OBJECT

private slots:
    void smartPtrSharesAndDeletesOnce();
    void assignmentReleasesOldObject();
    void keptObjectSurvivesLastRelease();
    void surplusUnreferenceIsReportedAndHarmless();
    void tracedObjectLogsEveryChange();
    void highCountIsLogged();
};

void tst_Refcounting::smartPtrSharesAndDeletesOnce()
{
    int deletions = 0;
    {
        SmartPtr<Counted> a(new Counted(&deletions));
        // An object starts at count 0, and wrapping the raw pointer takes the first reference.
        QCOMPARE(a->refCount(), 1);
        {
            SmartPtr<Counted> b = a;
            SmartPtr<Counted> c(b);
            QCOMPARE(a->refCount(), 3);
            SmartPtr<Counted> moved(std::move(c));
            // Moving hands over c's reference instead of adding one, so the count stays at 3 and c
            // is left null.
            QCOMPARE(a->refCount(), 3);
            QVERIFY(c.isNull());
        }
        // Leaving the block releases b and moved, 3 - 2 = 1; the emptied c has nothing to release.
        QCOMPARE(a->refCount(), 1);
        QCOMPARE(deletions, 0);
    }
    QCOMPARE(deletions, 1);
}

void tst_Refcounting::assignmentReleasesOldObject()
{
    int deletions = 0;
    SmartPtr<Counted> a(new Counted(&deletions));
    SmartPtr<Counted> b(new Counted(&deletions));
    a = b;
    // The first object's only reference was a's, so the assignment deletes it, while the second
    // object now has two owners.
    QCOMPARE(deletions, 1);
    QCOMPARE(b->refCount(), 2);
    a = a; // self-assignment keeps the object
    QCOMPARE(b->refCount(), 2);
    // The count goes from 2 to 1 here and to 0 at the next reset, which is the second deletion.
    a.reset();
    b.reset();
    QCOMPARE(deletions, 2);
}

void tst_Refcounting::keptObjectSurvivesLastRelease()
{
    int deletions = 0;
    // Lives on the stack, so a delete at count 0 would be undefined behaviour; passing false
    // prevents it.
    Counted kept(&deletions, false);
    {
        SmartPtr<Counted> p(&kept);
    }
    QCOMPARE(kept.refCount(), 0);
    QCOMPARE(deletions, 0);
}

void tst_Refcounting::surplusUnreferenceIsReportedAndHarmless()
{
    int deletions = 0;
    LogCapture capture;
    Counted *object = new Counted(&deletions);
    QCOMPARE(object->Reference(), 1);
    // True reports the drop from 1 to 0. The object is still used below and freed by hand, so a
    // direct call leaves the deletion to its caller.
    QVERIFY(object->Unreference());
    QVERIFY(!object->Unreference());
    QCOMPARE(object->refCount(), 0);
    QCOMPARE(capture.count(RefcountError), 1);
    // The count stayed at zero, so a new owner starts from a sound state.
    QCOMPARE(object->Reference(), 1);
    QCOMPARE(capture.count(RefcountError), 1);
    delete object;
}

void tst_Refcounting::tracedObjectLogsEveryChange()
{
    int deletions = 0;
    LogCapture capture;
    Counted object(&deletions, false);
    object.setTrace(true);
    const QString address = QStringLiteral("0x") + QString::number(quintptr(&object), 16);
    object.Reference();
    object.Unreference();
    QVERIFY(capture.contains(address + QStringLiteral(" Refcount upping to 1 for Counted")));
    QVERIFY(capture.contains(address + QStringLiteral(" Refcount lowering to 0 for Counted")));

    capture.clear();
    {
        SmartPtr<Counted> p(&object);
    }
    // The filter leaves out the object's own "Refcount" lines, so one line remains for taking the
    // reference and one for releasing it.
    const QStringList lines = capture.messages().filter(QStringLiteral("SmartPtr "));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral(" calling Reference() for ") + address));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" calling Unreference() for ") + address));
}

void tst_Refcounting::highCountIsLogged()
{
    int deletions = 0;
    Counted object(&deletions, false);
    // Brings the count to 9999, one below the maximum of 10000, before capturing starts.
    for (int i = 0; i < RefCountable::REFCOUNT_MAX - 1; ++i)
        object.Reference();
    LogCapture capture;
    object.Reference(); // from 9999 nothing is logged yet
    QVERIFY(capture.messages().filter(QStringLiteral("Refcount upping")).isEmpty());
    object.Reference(); // from 10000 on every change is
    QCOMPARE(capture.messages().filter(QStringLiteral("Refcount upping to 10001")).size(), 1);
    object.Unreference(); // and a count at the maximum is an error
    QVERIFY(capture.contains(
        QStringLiteral("Assertion 'm_RefCount < REFCOUNT_MAX' failed: \"Refcount error!\"")));
    // The error is only reported: the decrement from 10001 to 10000 still took place.
    QCOMPARE(object.refCount(), RefCountable::REFCOUNT_MAX);
}

QTEST_GUILESS_MAIN(tst_Refcounting)
#include "tst_refcounting.moc"
