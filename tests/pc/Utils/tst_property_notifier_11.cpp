// Functors bound to signals, and property notifiers whose readings come from
// callables while the core library's watching and setters go on working.
#include "Utils/Core/property_notifier_11.h"

#include <kelvo/utils/property_setter.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Utils::Functor;
using Utils::PropertyNotifier11;

namespace {

// A watched object with an integer property and an object property.
class Watched : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QObject *inner READ inner WRITE setInner NOTIFY innerChanged)

public:
    int mode() const { return m_Mode; }
    void setMode(int mode)
    {
        // The value is stored before the signal goes out, so a receiver that reads mode() back
        // gets the new one; the signal is sent even if the value is unchanged.
        m_Mode = mode;
        emit modeChanged(mode);
    }
    QObject *inner() const { return m_Inner; }
    void setInner(QObject *inner)
    {
        m_Inner = inner;
        emit innerChanged();
    }

signals:
    void modeChanged(int mode);
    void innerChanged();

private:
    int m_Mode = 0;
    QObject *m_Inner = nullptr;
};

// A target whose flag a property setter keeps.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown MEMBER m_Shown)

public:
    bool m_Shown = false;
};

} // namespace

class tst_PropertyNotifier11 : public QObject
{
    Q_OBJECT

private slots:
    void connectAndExecRunsNowAndOnEveryEmission();
    void destroyingTheParentStopsTheRuns();
    void withoutGettersItIsTheBaseNotifier();
    void boolGetterDrivesSetterAndReceivers();
    void objectGetterFeedsAChainedNotifier();
};

void tst_PropertyNotifier11::connectAndExecRunsNowAndOnEveryEmission()
{
    Watched watched;
    QObject parent;
    int runs = 0;
    // The functor runs once here, before a signal, and then once for each of the emissions with 3
    // and 4: 1 + 2 = 3.
    Functor::connectAndExec([&runs] { ++runs; }, &parent, &watched, &Watched::modeChanged);
    QCOMPARE(runs, 1);
    watched.setMode(3);
    watched.setMode(4);
    QCOMPARE(runs, 3);
}

void tst_PropertyNotifier11::destroyingTheParentStopsTheRuns()
{
    Watched watched;
    auto *parent = new QObject;
    int runs = 0;
    Functor::connectAndExec([&runs] { ++runs; }, parent, &watched, &Watched::innerChanged);
    // setInner() emits even for a null object, so the signal does go out after this; the count
    // stays at the 1 of the immediate run because the connection ended with its parent.
    delete parent;
    watched.setInner(nullptr);
    QCOMPARE(runs, 1);
}

void tst_PropertyNotifier11::withoutGettersItIsTheBaseNotifier()
{
    Watched watched;
    watched.setMode(7);
    // mode is 7 before the notifier exists, so the first reading has to come from the property
    // itself and not from a signal.
    PropertyNotifier11 notifier(&watched, "mode", QMetaType::Int, nullptr);
    QSignalSpy changed(&notifier, qOverload<bool>(&Kelvo::Utils::PropertyNotifier::changed));
    QCOMPARE(notifier.getAsInt(), 7);
    QVERIFY(notifier.getAsBool());
    // 7 to 0 turns the boolean reading from true to false, which the spy must record as one
    // change.
    watched.setMode(0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
}

// The setter and the receivers read through the library's virtual getters,
// so they see the callable's result, not the integer.
void tst_PropertyNotifier11::boolGetterDrivesSetterAndReceivers()
{
    Watched watched;
    Target target;
    auto *notifier = new PropertyNotifier11(&watched, "mode", QMetaType::Int, &target);
    // The lambda holds watched by reference, so watched has to outlive the notifier's use of it.
    notifier->setGetAsBool([&watched] { return watched.mode() == 2; });
    new Kelvo::Utils::PropertySetter(notifier, &target, "shown");
    QSignalSpy changed(notifier, qOverload<bool>(&Kelvo::Utils::PropertyNotifier::changed));
    QVERIFY(!target.m_Shown);
    watched.setMode(2);
    QVERIFY(target.m_Shown);
    QCOMPARE(changed.last().first().toBool(), true);
    // 5 is non-zero and would read as true straight from the integer; the flag drops because the
    // callable compares with 2.
    watched.setMode(5);
    QVERIFY(!target.m_Shown);
    QCOMPARE(changed.last().first().toBool(), false);
}

void tst_PropertyNotifier11::objectGetterFeedsAChainedNotifier()
{
    Watched outer;
    Watched first;
    Watched second;
    first.setMode(1);
    second.setMode(2);
    auto *notifier = new PropertyNotifier11(&outer, "inner", QMetaType::QObjectStar, &outer);
    notifier->setGetAsObject([&] { return outer.mode() > 0 ? &second : &first; });
    auto *chained = new PropertyNotifier11(notifier, "mode", QMetaType::Int);
    QCOMPARE(chained->getAsInt(), 1);
    // outer.mode() is still 0, so asking the callable again gives first once more.
    outer.setInner(&first);
    QCOMPARE(chained->getAsInt(), 1);
    // The notifier is bound to inner, so it is the emission from setInner() that makes it ask
    // again. The null stored there doesn't matter, as the callable now picks second, whose mode is
    // 2.
    outer.setMode(1);
    outer.setInner(nullptr);
    QCOMPARE(chained->getAsInt(), 2);
}

QTEST_MAIN(tst_PropertyNotifier11)
#include "tst_property_notifier_11.moc"
