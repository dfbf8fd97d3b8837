// The location of the signed-in user's presence: what the presence helper
// does with the server's automatic location and the XMPP location by the
// stored choices (user settings 9 to 14), the location dialog, and the own
// avatar taken only from a local picture.
#include "../../xvfb_server.h"
#include "../Providers/session_fixture.h"
#include "Dialogs/location_publish.h"
#include "Providers/factory.h"
#include "Utils/Presence/location_text.h"
#include "Utils/Presence/presence_helper.h"
#include "event_settle.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/location_handler.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

using Kelvo::Setting::SettingKey;
using Kelvo::Utils::Location::Info;
using Quor::Core::Logging::LogCapture;

namespace {

using Keys = QMap<int, QVariant>;

// Country and time zone are the same as in the other address, so the two differ only in city and
// detail, and those are the parts that make up the remembered address.
const QJsonObject s_Springfield{
    {"city", "Springfield"}, {"detail", "42"}, {"country", "Canada"}, {"timeZone", "+02:00"}};
const QJsonObject s_Shelbyville{
    {"city", "Shelbyville"}, {"detail", "7"}, {"country", "Canada"}, {"timeZone", "+02:00"}};

// Filters the server's journal by request name and returns just the arguments, in journal order.
// The journal keeps growing until it is cleared, so a count covers everything since the last
// clearJournal, not only the latest step.
QVector<QJsonObject> requests(Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == name)
            found << entry.value(QStringLiteral("args")).toObject();
    }
    return found;
}

// The dialog comes to the front from the event loop.
bool shown(QWidget *dialog)
{
    // The exposure wait starts only once the dialog is visible. Without it, a mouse click or a
    // grab could reach a window that has not been painted yet.
    return QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000)
        && QTest::qWaitForWindowExposed(dialog);
}

// Both the object name and the type must match, otherwise findChild returns null. The callers use
// the result directly, so renaming a widget in the dialog's form means changing the names here as
// well.
template<typename T>
T *formChild(Dialogs::LocationPublish *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Blank and disabled entries are included, so a comparison with this list fixes the order of the
// whole box and not only its choices.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts << combo->itemText(index);
    return texts;
}

} // namespace

// A test that needs a session calls signIn itself, because it picks whether super presence is on.
// It then sends server events with location, sets or reads the user's choices with store and
// stored, and judges the result by the requests in the journal. The two text tests run without any
// session.
class tst_LocationPublishing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void displayText_data();
    void displayText();
    void offsetOfEntry_data();
    void offsetOfEntry();

    void firstLocationIsPublishedWithoutAsking();
    void storedChoicesDecide_data();
    void storedChoicesDecide();
    void xmppTimeZoneDashIsStoredEmpty_data();
    void xmppTimeZoneDashIsStoredEmpty();

    void dialogOffersTheTimeZones();
    void dialogAnswersAreStored_data();
    void dialogAnswersAreStored();
    void manualFormEnablesPublishing();
    void closingHidesAndPublishesNothing();

    void avatarOnlyFromALocalPicture_data();
    void avatarOnlyFromALocalPicture();

private:
    // Signs in with presence and location and makes the factory with its helper;
    // the location handler's signals reach it as the application connects them.
    Utils::PresenceHelper *signIn(bool superPresence = false);
    // Needs a signed-in fixture, because the settings belong to the session's user. Keys that are
    // not passed keep their values.
    void store(const Keys &keys);
    QVariant stored(int key) const;
    // A location event of the server, and the requests it led to.
    void location(const QString &source, const QJsonObject &fields);

    // Declared first and therefore destroyed last, since the session is given this path and the
    // avatar test writes its pictures here.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    // Built from the fixture's session and contacts manager, so it has to be destroyed before the
    // fixture.
    std::unique_ptr<Providers::Factory> m_Factory;
};

void tst_LocationPublishing::init()
{
    // A new folder for each test and each data row keeps files and stored state from leaking from
    // one into the next.
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void tst_LocationPublishing::cleanup()
{
    // The factory goes first because it was handed the fixture's session. The folder stays until
    // the next init or the end of the test object, so it outlives both.
    m_Factory.reset();
    m_Fixture.reset();
}

// Returns null on each failed step instead of using QVERIFY, whose plain return does not compile
// in a function that returns a value. The caller checks the pointer with its own QVERIFY.
Utils::PresenceHelper *tst_LocationPublishing::signIn(bool superPresence)
{
    m_Fixture.reset(new SessionFixture(m_Folder->path(), {{11, true}, {372, true}}, QJsonArray(),
                                       QStringLiteral("Team"), QJsonObject(),
                                       {{QStringLiteral("superPresence"), superPresence}}));
    if (!m_Fixture->ready() || !m_Fixture->signIn())
        return nullptr;
    Kelvo::Sessions::SessionManagerBase *session = m_Fixture->session();
    const Kelvo::Presence::PresenceData *own
        = session->contactsManager()->getContact(0)->getPresence();
    // The factory is made only after the user's own presence has arrived, with a limit of 10
    // seconds, so that a test's events do not mix with the first presence of the sign-in.
    if (!QTest::qWaitFor([own] { return own->initialPresenceReceived(); }, 10000))
        return nullptr;
    m_Factory.reset(new Providers::Factory(session, session->contactsManager()));
    Utils::PresenceHelper *helper = m_Factory->getPresenceHelper();
    Kelvo::Controllers::LocationHandler *handler = session->getLocationHandler();
    Kelvo::Controllers::IPresenceController *controller = session->presenceController();
    if (!helper || !handler || !controller)
        return nullptr;
    connect(handler, &Kelvo::Controllers::LocationHandler::soapActionLocationReceived, helper,
            &Utils::PresenceHelper::cbSoapActionLocationReceived);
    connect(handler, &Kelvo::Controllers::LocationHandler::pubsubLocationReceived, helper,
            &Utils::PresenceHelper::cbXmppLocationReceived);
    // Events with the source "own" therefore reach the helper only after signIn(true). A test that
    // sends them without super presence would find that nothing happens.
    if (controller->isSuperPresence())
        connect(controller, &Kelvo::Controllers::IPresenceController::ownLocationReceived, helper,
                &Utils::PresenceHelper::onOwnLocationReceived);
    // This is the way back out: the location the helper settles on goes to the controller, and the
    // tests look for it as a setLocation request.
    connect(helper, &Utils::PresenceHelper::ownLocationChanged, controller,
            &Kelvo::Controllers::IPresenceController::ownLocationChanged);
    // Every test starts from a user who never chose anything.
    Kelvo::Setting::Settings settings(SettingKey::UserType,
                                      Kelvo::Utils::SettingsValueBool::userDataOf(session));
    // Removes the whole range including both ends, so the location keys have to stay contiguous,
    // with LocationDontAsk as the lowest and LocationLastAddress as the highest.
    for (int key = SettingKey::LocationDontAsk; key <= SettingKey::LocationLastAddress; ++key)
        settings.remove(key);
    // Drops the requests of the sign-in, so that a test counts only what its own events lead to.
    m_Fixture->scenario.clearJournal();
    return helper;
}

void tst_LocationPublishing::store(const Keys &keys)
{
    Kelvo::Setting::Settings settings(
        SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()));
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

QVariant tst_LocationPublishing::stored(int key) const
{
    // Reads through a newly made Settings object for the same user that store writes to, so a test
    // sees what was stored and not a value the helper holds.
    return Kelvo::Setting::Settings(
               SettingKey::UserType,
               Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()))
        .value(key);
}

void tst_LocationPublishing::location(const QString &source, const QJsonObject &fields)
{
    // The size is taken before the event is sent. Taken afterwards, it could already include the
    // reply, and the wait below would look for an entry that never comes.
    const int before = m_Fixture->scenario.journal().size();
    m_Fixture->scenario.location(source, fields);
    // The result is ignored on purpose, because some events rightly lead to no request. If the
    // journal does not grow, the wait runs its full 5 seconds and the test goes on.
    QTest::qWaitFor([this, before] { return m_Fixture->scenario.journal().size() > before; }, 5000);
    // What the event leads to arrives after the server's latency (0 ms).
    QVERIFY(settleEvents());
}

void tst_LocationPublishing::displayText_data()
{
    // The first row carries a state as well, "Ontario", and the expected text leaves it out:
    // outside the United States the country is shown and the state is not.
    QTest::addColumn<QString>("manualText");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("city and country") << ""
                                      << "Springfield"
                                      << "Canada"
                                      << "Ontario"
                                      << "Springfield, Canada";
    // Together with the upper-case row further down, this fixes that the country name is compared
    // without regard to case.
    QTest::newRow("united states shows the state") << ""
                                                   << "Springfield"
                                                   << "united states"
                                                   << "Illinois"
                                                   << "Springfield, Illinois";
    QTest::newRow("country alone, no comma") << ""
                                             << ""
                                             << "Canada"
                                             << ""
                                             << "Canada";
    QTest::newRow("city alone") << ""
                                << "Springfield"
                                << ""
                                << ""
                                << "Springfield";
    // Neither the state nor the country is shown here, and no comma is left behind after the city.
    QTest::newRow("united states without a state") << ""
                                                   << "Springfield"
                                                   << "UNITED STATES"
                                                   << ""
                                                   << "Springfield";
    // Manual text replaces the whole place and is not joined with the city or the country.
    QTest::newRow("manual text wins") << "At home"
                                      << "Springfield"
                                      << "Canada"
                                      << ""
                                      << "At home";
}

void tst_LocationPublishing::displayText()
{
    QFETCH(QString, manualText);
    QFETCH(QString, city);
    QFETCH(QString, country);
    QFETCH(QString, state);
    QFETCH(QString, text);
    Info info;
    info.manualText = manualText;
    info.city = city;
    info.country = country;
    info.state = state;
    QCOMPARE(Utils::LocationText::displayText(info), text);
}

void tst_LocationPublishing::offsetOfEntry_data()
{
    // The rows fix the offset as the text after "(UTC" up to the first closing bracket, returned
    // as it stands. "(UTC+2) (Last used)" gives "+2", with no padding to "+02:00".
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("offset");
    QTest::newRow("last used") << "(UTC+02:00) (Last used)"
                               << "+02:00";
    QTest::newRow("without a sign") << "(UTC02:00) (Automatic time)"
                                    << "02:00";
    QTest::newRow("short offset") << "(UTC+2) (Last used)"
                                  << "+2";
    // The dash is passed through unchanged here. Turning it into an empty time zone happens when a
    // received location is stored, which xmppTimeZoneDashIsStoredEmpty checks.
    QTest::newRow("dash") << "(UTC-) (Last used)"
                          << "-";
    // With no closing bracket there is no end to cut at, so everything after "(UTC" comes back.
    QTest::newRow("missing bracket") << "(UTC+02:00 (Last used"
                                     << "+02:00 (Last used";
    QTest::newRow("empty") << ""
                           << "";
    // A round trip: entryOfOffset and offsetOfEntry must undo each other, even with a label added
    // behind the entry.
    QTest::newRow("made from an offset")
        << Utils::LocationText::entryOfOffset("+05:30") + " (Computer time)"
        << "+05:30";
}

void tst_LocationPublishing::offsetOfEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, offset);
    QCOMPARE(Utils::LocationText::offsetOfEntry(entry), offset);
}

// With nothing stored the first automatic location goes out at once, its
// address is remembered, and the same location again changes nothing.
void tst_LocationPublishing::firstLocationIsPublishedWithoutAsking()
{
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    location(QStringLiteral("soap"), s_Springfield);
    const QVector<QJsonObject> published = requests(m_Fixture->scenario, "setLocation");
    QCOMPARE(published.size(), 1);
    QCOMPARE(published.first().value("city").toString(), QStringLiteral("Springfield"));
    QCOMPARE(published.first().value("timeZone").toString(), QStringLiteral("+02:00"));
    // The remembered address is the city and the detail joined by a comma without a space:
    // "Springfield" and "42" give "Springfield,42". Country and time zone are not part of it.
    QCOMPARE(stored(SettingKey::LocationLastAddress).toString(), QStringLiteral("Springfield,42"));
    QVERIFY(!helper->getLocationPublishDialog()->isVisible());
    const Kelvo::Presence::PresenceData *own
        = m_Fixture->session()->contactsManager()->getContact(0)->getPresence();
    // The user's own presence changes only after the request has gone to the server and come back,
    // so this is polled and not compared once.
    QTRY_COMPARE(own->location(), QStringLiteral("Springfield, Canada"));
    QVERIFY(own->date().isValid());
    // The offset is in seconds: "+02:00" is 2 * 3600 = 7200.
    QCOMPARE(own->date().offsetFromUtc(), 7200);

    // The journal was not cleared in between, so a count that is still 1 means the repeated
    // address sent nothing.
    location(QStringLiteral("soap"), s_Springfield);
    QCOMPARE(requests(m_Fixture->scenario, "setLocation").size(), 1);
}

// Stored choices before a second automatic location with a new address (or
// the same one): what goes out, whether the dialog opens, and key 14 after.
void tst_LocationPublishing::storedChoicesDecide_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("newAddress");
    QTest::addColumn<bool>("superPresence");
    // Holds "none" for no request, "empty" for one request with blank fields, "Home office" for
    // the manual text, or else the expected city.
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("lastAddress");
    // LocationDontAsk is written as false here, not left out, so these rows are about a user who
    // accepted and still wants to be asked.
    const Keys accepted{{SettingKey::LocationAccepted, true}, {SettingKey::LocationDontAsk, false}};
    const Keys manual{{SettingKey::LocationManualInUse, true},
                      {SettingKey::LocationManualText, "Home office"},
                      {SettingKey::LocationManualTimeZone, "+01:00"}};
    Keys acceptedManual = accepted;
    // Merges the manual keys into the copy. The two maps share no key, so nothing from the
    // accepted choice is replaced.
    acceptedManual.insert(manual);
    Keys acceptedDontAsk = accepted;
    // Replaces the false that came with the accepted choice, which leaves the dialog's question as
    // the only difference from the first row.
    acceptedDontAsk.insert(SettingKey::LocationDontAsk, true);
    const Keys declined{{SettingKey::LocationAccepted, false}};
    // The last address advances only in rows that publish a location. While the question is open
    // it stays at "Springfield,42", so the new address still counts as new.
    QTest::newRow("accepted, new address: asks")
        << accepted << true << false << "none" << true << "Springfield,42";
    QTest::newRow("accepted, same address: nothing new")
        << accepted << false << false << "none" << false << "Springfield,42";
    QTest::newRow("accepted, do not ask: publishes")
        << acceptedDontAsk << true << false << "Shelbyville" << false << "Shelbyville,7";
    // A missing LocationAccepted is not the same as false: unset publishes at once, while a stored
    // false clears the location.
    QTest::newRow("never decided, new address: publishes")
        << Keys() << true << false << "Shelbyville" << false << "Shelbyville,7";
    // The manual text goes out in place of the city, yet the automatic address is still
    // remembered. Otherwise the same address would count as new at the next event.
    QTest::newRow("manual in use, do not ask: manual text only")
        << Keys{{SettingKey::LocationManualInUse, true},
                {SettingKey::LocationManualText, "Home office"},
                {SettingKey::LocationManualTimeZone, "+01:00"},
                {SettingKey::LocationDontAsk, true}}
        << true << false << "Home office" << false << "Shelbyville,7";
    QTest::newRow("manual in use, accepted, new address: asks")
        << acceptedManual << true << false << "none" << true << "Springfield,42";
    // Declining sends one request with blank fields, which removes a location published earlier,
    // and leaves the remembered address alone.
    QTest::newRow("declined: clears without asking")
        << declined << true << false << "empty" << false << "Springfield,42";
    QTest::newRow("declined with super presence: nothing")
        << declined << true << true << "none" << false << "Springfield,42";
}

void tst_LocationPublishing::storedChoicesDecide()
{
    QFETCH(Keys, keys);
    QFETCH(bool, newAddress);
    QFETCH(bool, superPresence);
    QFETCH(QString, published);
    QFETCH(bool, asks);
    QFETCH(QString, lastAddress);
    Utils::PresenceHelper *helper = signIn(superPresence);
    QVERIFY(helper);
    if (superPresence)
        location(QStringLiteral("own"), QJsonObject());
    // The first location was handled: Springfield went out.
    store({{SettingKey::LocationLastAddress, "Springfield,42"}});
    // Springfield is already the last address, so this event is not new; it gives the helper a
    // current automatic location. The choices are stored only afterwards, so that they act on the
    // second event alone.
    location(QStringLiteral("soap"), s_Springfield);
    store(keys);
    // Whatever the preparation sent is dropped here, so the counts below belong to the one event
    // under test.
    m_Fixture->scenario.clearJournal();

    location(QStringLiteral("soap"), newAddress ? s_Shelbyville : s_Springfield);
    const QVector<QJsonObject> sent = requests(m_Fixture->scenario, "setLocation");
    if (published == QLatin1String("none")) {
        QCOMPARE(sent.size(), 0);
    } else {
        QCOMPARE(sent.size(), 1);
        const QJsonObject args = sent.first();
        // A missing field and a blank one both read as an empty string, so this accepts either
        // form of a cleared location.
        if (published == QLatin1String("empty")) {
            for (const char *field : {"city", "country", "state", "timeZone", "manualText"})
                QCOMPARE(args.value(field).toString(), QString());
        } else if (published == QLatin1String("Home office")) {
            QCOMPARE(args.value("manualText").toString(), published);
            QCOMPARE(args.value("timeZone").toString(), QStringLiteral("+01:00"));
            // The blank city shows that Shelbyville, the automatic location that set this off, is
            // not published along with the manual text.
            QCOMPARE(args.value("city").toString(), QString());
        } else {
            QCOMPARE(args.value("city").toString(), published);
        }
    }
    QCOMPARE(helper->getLocationPublishDialog()->isVisible(), asks);
    QCOMPARE(stored(SettingKey::LocationLastAddress).toString(), lastAddress);
}

// Both the XMPP path and (with super presence) the own-location path store
// a time zone of "-" as none.
void tst_LocationPublishing::xmppTimeZoneDashIsStoredEmpty_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QString>("stored");
    QTest::newRow("xmpp dash") << "xmpp"
                               << "-"
                               << "";
    QTest::newRow("xmpp offset") << "xmpp"
                                 << "+03:00"
                                 << "+03:00";
    QTest::newRow("own dash") << "own"
                              << "-"
                              << "";
    QTest::newRow("own offset") << "own"
                                << "-05:00"
                                << "-05:00";
}

void tst_LocationPublishing::xmppTimeZoneDashIsStoredEmpty()
{
    QFETCH(QString, source);
    QFETCH(QString, timeZone);
    // The column has the same name as the member function and hides it in this scope, which is why
    // the reads below go through this->stored.
    QFETCH(QString, stored);
    QVERIFY(signIn(source == QLatin1String("own")));
    // An older time zone is stored first. In the dash rows the empty result then proves that
    // "+09:00" was overwritten, and not merely that nothing had been there.
    store({{SettingKey::LocationManualTimeZone, "+09:00"}});
    location(source, {{"manualText", "Home office"}, {"timeZone", timeZone}});
    QCOMPARE(this->stored(SettingKey::LocationManualText).toString(),
             QStringLiteral("Home office"));
    QCOMPARE(this->stored(SettingKey::LocationManualTimeZone).toString(), stored);
}

// "My Location" after the first automatic location: the automatic choice
// and the suggested times.
void tst_LocationPublishing::dialogOffersTheTimeZones()
{
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    // The location has to arrive before the dialog is opened, because the automatic choice and the
    // "Automatic time" entry are both made from it.
    location(QStringLiteral("soap"), s_Springfield);
    helper->showLocationPublish();
    Dialogs::LocationPublish *dialog = helper->getLocationPublishDialog();
    QVERIFY(shown(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("My Location"));
    QCOMPARE(dialog->getHelpContext(), QStringLiteral("locationPublish"));
    const QString time = Utils::LocationText::timeAtOffset(QStringLiteral("+02:00"));
    // Two spaces separate the place from the time, and they belong to the label's text.
    QCOMPARE(formChild<QRadioButton>(dialog, "autoLocation")->text(),
             QStringLiteral("Use automatic location: Springfield, Canada  ") + time);
    QCOMPARE(formChild<QLabel>(dialog, "locationToPublish")->text(),
             QStringLiteral("Location to be published: Springfield, Canada  ") + time);
    const QComboBox *combo = formChild<QComboBox>(dialog, "timeComboBox");
    // The blank entry and "Suggested times" are rows of the box too, so they count towards an
    // entry's index.
    QCOMPARE(comboTexts(combo),
             (QStringList{"No Time", "", "Suggested times",
                          "(UTC" + Utils::LocationText::computerOffset() + ") (Computer time)",
                          "(UTC+02:00) (Automatic time)"}));
    const auto *model = qobject_cast<const QStandardItemModel *>(combo->model());
    QVERIFY(model);
    // Row 2 is the heading "Suggested times". It is disabled so that it cannot be chosen as a
    // time, and italic so that it looks different from the entries below it.
    QVERIFY(!model->item(2)->isEnabled());
    QVERIFY(model->item(2)->font().italic());

    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/location_publish_dialog.png");
    // QPixmap::save does not create missing folders, so without this the picture could not be
    // written on a first run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(dialog->grab().save(path));
}

// "Publish Location" and "No Location": what is stored and published, and
// that the next new address then opens the dialog (or not).
void tst_LocationPublishing::dialogAnswersAreStored_data()
{
    QTest::addColumn<bool>("publish");
    QTest::addColumn<bool>("accepted");
    // Publishing stores an acceptance without "do not ask", so the next new address opens the
    // dialog. "No Location" stores a refusal, after which a new address is dealt with silently.
    QTest::addColumn<bool>("nextNewAddressAsks");
    QTest::newRow("Publish Location") << true << true << true;
    QTest::newRow("No Location") << false << false << false;
}

void tst_LocationPublishing::dialogAnswersAreStored()
{
    QFETCH(bool, publish);
    QFETCH(bool, accepted);
    QFETCH(bool, nextNewAddressAsks);
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    location(QStringLiteral("soap"), s_Springfield);
    helper->showLocationPublish();
    Dialogs::LocationPublish *dialog = helper->getLocationPublishDialog();
    QVERIFY(shown(dialog));
    // Springfield was already published on arrival. Clearing the journal here leaves only the
    // request made by the button.
    m_Fixture->scenario.clearJournal();
    QTest::mouseClick(
        formChild<QPushButton>(dialog, publish ? "setLocationButton" : "clearLocationButton"),
        Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(stored(SettingKey::LocationAccepted).toBool(), accepted);
    QCOMPARE(stored(SettingKey::LocationDontAsk).toBool(), false);
    QTRY_COMPARE(requests(m_Fixture->scenario, "setLocation").size(), 1);
    const QJsonObject sent = requests(m_Fixture->scenario, "setLocation").first();
    // "No Location" still sends a request, one with a blank city, because the location published
    // before has to be taken back.
    QCOMPARE(sent.value("city").toString(), publish ? QStringLiteral("Springfield") : QString());

    // The dialog was hidden by the click above, so if it is visible now, this new address opened
    // it again.
    location(QStringLiteral("soap"), s_Shelbyville);
    QCOMPARE(dialog->isVisible(), nextNewAddressAsks);
    // In the asking row the dialog is still open at this point, so it is closed before the session
    // behind it is taken down.
    dialog->hide();
}

// The manual choice with neither a text nor a time cannot be published;
// typing a text picks the manual choice.
void tst_LocationPublishing::manualFormEnablesPublishing()
{
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    // No location event is sent in this test, so the automatic choice has no address. It can be
    // published all the same, as the check after switching back to it shows.
    helper->showLocationPublish();
    Dialogs::LocationPublish *dialog = helper->getLocationPublishDialog();
    auto *manual = formChild<QRadioButton>(dialog, "manualLocation");
    auto *publish = formChild<QPushButton>(dialog, "setLocationButton");
    QVERIFY(shown(dialog));
    manual->setChecked(true);
    QVERIFY(!publish->isEnabled());
    formChild<QRadioButton>(dialog, "autoLocation")->setChecked(true);
    QVERIFY(publish->isEnabled());
    // The spaces are deliberate: the ends are trimmed and inner runs become a single space, giving
    // "Home office" in the label, in the settings and in the request. setText does not emit
    // textEdited, so the dialog must also react to text set by code.
    formChild<QLineEdit>(dialog, "regionEdit")->setText(QStringLiteral("  Home   office "));
    QVERIFY(manual->isChecked());
    QVERIFY(publish->isEnabled());
    // No time is chosen, so the label ends with the two spaces that would otherwise come before
    // it.
    QCOMPARE(formChild<QLabel>(dialog, "locationToPublish")->text(),
             QStringLiteral("Location to be published: Home office  "));

    QTest::mouseClick(publish, Qt::LeftButton);
    QCOMPARE(stored(SettingKey::LocationManualText).toString(), QStringLiteral("Home office"));
    QCOMPARE(stored(SettingKey::LocationManualInUse).toBool(), true);
    QTRY_COMPARE(requests(m_Fixture->scenario, "setLocation").size(), 1);
    QCOMPARE(requests(m_Fixture->scenario, "setLocation").first().value("manualText").toString(),
             QStringLiteral("Home office"));
}

void tst_LocationPublishing::closingHidesAndPublishesNothing()
{
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    location(QStringLiteral("soap"), s_Springfield);
    helper->showLocationPublish();
    // A QPointer turns null when its object is deleted, so the check after closing proves that the
    // dialog was only hidden and can be shown again.
    QPointer<Dialogs::LocationPublish> dialog = helper->getLocationPublishDialog();
    QVERIFY(shown(dialog));
    // Typing also picks the manual choice, so there are two things for closing to undo: the text
    // and the selected button.
    formChild<QLineEdit>(dialog, "regionEdit")->setText(QStringLiteral("Somewhere"));
    m_Fixture->scenario.clearJournal();
    dialog->close();
    QCoreApplication::processEvents();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(formChild<QLineEdit>(dialog, "regionEdit")->text(), QString());
    QVERIFY(formChild<QRadioButton>(dialog, "autoLocation")->isChecked());
    // The absence of a request proves something only once pending events are done, so they are
    // settled before counting.
    QVERIFY(settleEvents());
    QCOMPARE(requests(m_Fixture->scenario, "setLocation").size(), 0);
}

// The files written for the rows all hold PNG data, whatever their suffix. "me.JPEG" is taken and
// "me.txt" is refused, so the decision follows the file name, without regard to case.
void tst_LocationPublishing::avatarOnlyFromALocalPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("local png") << "png" << true;
    QTest::newRow("local jpeg, upper case") << "JPEG" << true;
    QTest::newRow("remote address") << "https" << false;
    QTest::newRow("text file") << "txt" << false;
    QTest::newRow("larger than 10 MB") << "large" << false;
    QTest::newRow("missing file") << "missing" << false;
}

void tst_LocationPublishing::avatarOnlyFromALocalPicture()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    Utils::PresenceHelper *helper = signIn();
    QVERIFY(helper);
    const QString dir = m_Folder->path();
    QUrl url;
    if (kind == QLatin1String("https")) {
        url = QUrl(QStringLiteral("https://pictures.test.example/me.png"));
    } else if (kind == QLatin1String("missing")) {
        url = QUrl::fromLocalFile(dir + QStringLiteral("/nobody.png"));
    } else {
        const QString suffix = kind == QLatin1String("large") ? QStringLiteral("png") : kind;
        const QString path = dir + QStringLiteral("/me.") + suffix;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The format is given explicitly because QImage would otherwise choose it from the suffix,
        // and "txt" has no image writer.
        QVERIFY(picture.save(path, "PNG"));
        if (kind == QLatin1String("large")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            // Appends 10 * 1024 * 1024 = 10485760 zero bytes behind a complete picture. The file
            // thus passes the limit by the size of the small PNG, while its name and its start
            // remain those of an accepted one.
            QVERIFY(file.write(QByteArray(10 * 1024 * 1024, '\0')) > 0);
        }
        url = QUrl::fromLocalFile(path);
    }
    // Has to exist before the call, because a refusal is logged while setAvatarFromUrl runs.
    LogCapture capture;
    QCOMPARE(helper->setAvatarFromUrl(url), taken);
    QVERIFY(settleEvents());
    const QVector<QJsonObject> sent = requests(m_Fixture->scenario, "setAvatar");
    // A refused picture must not reach the server at all, so both the return value and the journal
    // are checked.
    QCOMPARE(sent.size(), taken ? 1 : 0);
    if (taken)
        QCOMPARE(sent.first().value("file").toString(), url.toLocalFile());
    else
        QVERIFY(!capture.messages().filter(QStringLiteral("Avatar refused (")).isEmpty());
}

PELLAM_XVFB_TEST_MAIN(tst_LocationPublishing)

#include "tst_location_publishing.moc"
