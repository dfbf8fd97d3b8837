/*
 * Checks that settings changed in one go lead to a single preferencesChanged, sent later from the
 * event loop. Each test gets its watcher from Instance() with a local owner and attaches a spy
 * before it touches a setting, so no signal is missed.
 */
#include "preferences_watcher.h"

#include <kelvo/setting/settings.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class tst_PreferencesWatcher : public QObject
{
    Q_OBJECT

private slots:
    void burstIsOneNotification();
    void laterChangeStartsNewBurst();
    void nothingWithoutChange();
};

void tst_PreferencesWatcher::burstIsOneNotification()
{
    QObject owner;
    Preferences::Watcher *watcher = Preferences::Watcher::Instance(&owner);
    QSignalSpy spy(watcher, &Preferences::Watcher::preferencesChanged);
    Kelvo::Setting::Settings settings;
    settings.setValue(Kelvo::Setting::SettingKey::SignInAutomatically, true);
    settings.setValue(Kelvo::Setting::SettingKey::RememberPassword, true);
    settings.setValue(Kelvo::Setting::SettingKey::AlwaysOnTop, true);
    QCOMPARE(spy.count(), 0); // never inside the code that changes settings
    QTRY_COMPARE(spy.count(), 1);
    // Gives a second notification the chance to arrive, so the unchanged count shows that three
    // changes made one signal.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void tst_PreferencesWatcher::laterChangeStartsNewBurst()
{
    QObject owner;
    Preferences::Watcher *watcher = Preferences::Watcher::Instance(&owner);
    QSignalSpy spy(watcher, &Preferences::Watcher::preferencesChanged);
    Kelvo::Setting::Settings settings;
    settings.setValue(Kelvo::Setting::SettingKey::SignInAutomatically, false);
    QTRY_COMPARE(spy.count(), 1);
    // Made only after the first signal has come; a change before it would have joined the first
    // burst.
    settings.setValue(Kelvo::Setting::SettingKey::SignInAutomatically, true);
    QTRY_COMPARE(spy.count(), 2);
}

void tst_PreferencesWatcher::nothingWithoutChange()
{
    QObject owner;
    Preferences::Watcher *watcher = Preferences::Watcher::Instance(&owner);
    QSignalSpy spy(watcher, &Preferences::Watcher::preferencesChanged);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

QTEST_GUILESS_MAIN(tst_PreferencesWatcher)
#include "tst_preferences_watcher.moc"
