/*
 * Checks that a language change of the application reaches the objects subscribed to it, once per
 * change, and that destroyed or released subscribers are left out. The tests subscribe counting
 * objects, swap the translator through changeLanguage() and compare the counters. Subscriptions
 * are made through static functions and so outlast a single test, which is why cleanup() releases
 * them after each one. The translator is held by the test object, since Qt doesn't take ownership
 * of an installed one.
 */
#include "Utils/Core/qobject_language_change.h"

#include <QtCore/QEvent>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <memory>

// Counts the language changes it is handed.
class Subscriber : public QObject
{
    Q_OBJECT

public:
    int languageChanges = 0;

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        return QObject::event(event);
    }
};

// A translator that counts as loaded, so installing it announces a language change.
class NonEmptyTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
};

class tst_QObjectLanguageChange : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void eachLiveSubscriberRunsOnce();
    void subscribingTwiceDeliversOnce();
    void destroyedSubscriberReceivesNothing();
    void subscriberDeletedByAnotherIsSkipped();
    void releaseEndsAllSubscriptions();

private:
    void changeLanguage();

    std::unique_ptr<NonEmptyTranslator> m_Translator;
};

void tst_QObjectLanguageChange::changeLanguage()
{
    // The installed translator is taken out before the assignment below destroys it. A second call
    // thus removes one and installs another before posted events are sent, and the subscribers
    // must still count one change for the pair.
    if (m_Translator)
        QCoreApplication::removeTranslator(m_Translator.get());
    m_Translator = std::make_unique<NonEmptyTranslator>();
    QVERIFY(QCoreApplication::installTranslator(m_Translator.get()));
    // Qt posts the change to the widgets.
    QCoreApplication::sendPostedEvents();
}

void tst_QObjectLanguageChange::cleanup()
{
    Utils::QObjectLanguageChange::Release();
}

void tst_QObjectLanguageChange::eachLiveSubscriberRunsOnce()
{
    Subscriber first;
    Subscriber second;
    Utils::QObjectLanguageChange::Subscribe(&first);
    Utils::QObjectLanguageChange::Subscribe(&second);
    changeLanguage();
    QCOMPARE(first.languageChanges, 1);
    QCOMPARE(second.languageChanges, 1);
    changeLanguage();
    QCOMPARE(first.languageChanges, 2);
    QCOMPARE(second.languageChanges, 2);
}

void tst_QObjectLanguageChange::subscribingTwiceDeliversOnce()
{
    Subscriber subscriber;
    Utils::QObjectLanguageChange::Subscribe(&subscriber);
    Utils::QObjectLanguageChange::Subscribe(&subscriber);
    changeLanguage();
    QCOMPARE(subscriber.languageChanges, 1);
}

void tst_QObjectLanguageChange::destroyedSubscriberReceivesNothing()
{
    Subscriber survivor;
    auto *gone = new Subscriber;
    Utils::QObjectLanguageChange::Subscribe(gone);
    Utils::QObjectLanguageChange::Subscribe(&survivor);
    delete gone;
    // A new subscriber may land at the freed address; it counts only its own changes.
    Subscriber late;
    Utils::QObjectLanguageChange::Subscribe(&late);
    changeLanguage();
    QCOMPARE(survivor.languageChanges, 1);
    QCOMPARE(late.languageChanges, 1);
}

void tst_QObjectLanguageChange::subscriberDeletedByAnotherIsSkipped()
{
    auto *victim = new Subscriber;
    QPointer<Subscriber> guard(victim);

    class Deleter : public Subscriber
    {
    public:
        Subscriber *target = nullptr;
        bool event(QEvent *event) override
        {
            // std::exchange clears target before the delete runs, so a later language change finds
            // null and deletes nothing.
            if (event->type() == QEvent::LanguageChange)
                delete std::exchange(target, nullptr);
            return Subscriber::event(event);
        }
    } deleter;
    deleter.target = victim;

    // The deleter subscribes first so that, with delivery in order of subscription, victim is
    // destroyed while its own turn is still to come.
    Utils::QObjectLanguageChange::Subscribe(&deleter);
    Utils::QObjectLanguageChange::Subscribe(victim);
    changeLanguage();
    // The QPointer goes null when victim is destroyed, which proves that the deletion took place
    // during the change.
    QVERIFY(!guard);
    QCOMPARE(deleter.languageChanges, 1);
}

void tst_QObjectLanguageChange::releaseEndsAllSubscriptions()
{
    Subscriber before;
    Utils::QObjectLanguageChange::Subscribe(&before);
    Utils::QObjectLanguageChange::Release();
    Subscriber after;
    // Subscribing after a release has to work from scratch: before stays at 0 while after counts
    // 1.
    Utils::QObjectLanguageChange::Subscribe(&after);
    changeLanguage();
    QCOMPARE(before.languageChanges, 0);
    QCOMPARE(after.languageChanges, 1);
}

QTEST_MAIN(tst_QObjectLanguageChange)
#include "tst_qobject_language_change.moc"
