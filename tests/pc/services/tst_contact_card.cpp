// The contact card on a signed-in client: which fields the server
// configuration shows and in which order, and what "Edit"/"Save",
// "Cancel", "Delete" and "Add to Contacts" change in the contact list the
// simulated server keeps (also after signing in again). The card's view is
// looked at in its view, edit and add modes.
#include "event_settle.h"
#include "services_fixture.h"

#include "Models/contact_card_fields_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Contacts/contact_card_data.h"
#include "Utils/Contacts/field_proxy_model.h"
#include "Utils/Presence/location_text.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/contact_card_modes.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Contacts::IContact;
using Kelvo::Utils::ContactCardModes;
using Utils::ContactCardData;

namespace {

// 34 work phone, 47 title, 75 title editable, 61 work phone editable.
QMap<int, QVariant> configuration()
{
    // With these items the card shows a title and a work phone, both editable. The tests that edit
    // the title depend on 47 and 75 being present together.
    return {{34, true}, {47, true}, {75, true}, {61, true}, {372, true}};
}

// Lars Berg's directory picture: a file of the test's own.
QString picturePath()
{
    // Static, so that the folder lasts until the program ends. The path is handed over at each
    // sign-in and must go on pointing to an existing file.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lars.png"));
    // Written at the first call only; later calls find the file and return the same path.
    if (!QFileInfo::exists(path)) {
        QImage picture(96, 96, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("darkgreen")));
        picture.save(path);
    }
    return path;
}

QJsonArray peers()
{
    // Lars is in the contact list as well, with a picture and a title for the view and import
    // tests. Oskar is the match that the add tests look for by e-mail address.
    return {QJsonObject{{QStringLiteral("id"), QStringLiteral("lars.berg")},
                        {QStringLiteral("picture"), picturePath()},
                        {QStringLiteral("firstName"), QStringLiteral("Lars")},
                        {QStringLiteral("lastName"), QStringLiteral("Berg")},
                        {QStringLiteral("title"), QStringLiteral("Dispatcher")},
                        {QStringLiteral("department"), QStringLiteral("Operations")},
                        {QStringLiteral("email"), QStringLiteral("lars.berg@test.example")},
                        {QStringLiteral("phone"), QStringLiteral("+47 22 40 10 02")},
                        {QStringLiteral("presence"), QStringLiteral("Available")}},
            // In the directory, not in the user's list.
            QJsonObject{{QStringLiteral("id"), QStringLiteral("oskar.haugen")},
                        {QStringLiteral("firstName"), QStringLiteral("Oskar")},
                        {QStringLiteral("lastName"), QStringLiteral("Haugen")},
                        {QStringLiteral("email"), QStringLiteral("oskar.haugen@test.example")},
                        {QStringLiteral("phone"), QStringLiteral("+47 22 40 10 03")}}};
}

QJsonObject contactList()
{
    const QJsonObject group{{QStringLiteral("name"), QStringLiteral("Operations")},
                            {QStringLiteral("members"), QJsonArray{QStringLiteral("lars.berg")}}};
    // The list is keyed by the signed-in user and holds one group with Lars in it. signIn() hands
    // it over afresh, which brings him back after a test that removed him.
    return {{QStringLiteral("contacts"),
             QJsonObject{{ServicesFixture::User,
                          QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}}}};
}

// Asked for anew at each use, because signing in again replaces the session. Don't keep the
// pointer across signInAgain(). It needs a session, so callers wait for one first.
Kelvo::Contacts::Contacts *contacts()
{
    return ServicesFixture::session()->contactsManager();
}

// Null when the list isn't there or Lars isn't in it. The tests use that null as the sign that he
// was removed, and check for it before they read his fields.
IContact *lars()
{
    return contacts() ? contacts()->findContactByAddress(QStringLiteral("lars.berg@test.example"))
                      : nullptr;
}

// Answers the next modal question titled title with button, and keeps its text.
void answerQuestion(const QString &title, QDialogButtonBox::StandardButton button, QString *text,
                    QString *defaultButton)
{
    // Must be called before the action that asks. That action blocks in the question's own event
    // loop, and the timer fires inside that loop. The pointers are copied into the lambda, so text
    // and defaultButton have to outlive the answer.
    QTimer::singleShot(0, [=] {
        // The question may not be up yet when the timer fires, hence the retry. If it never
        // appears, only the lambda is left, with the failure recorded.
        QTRY_VERIFY(!ServicesFixture::messageWindows(title).isEmpty());
        Dialogs::MessageWindow *window = ServicesFixture::messageWindows(title).first();
        *text = window->getTextLabel()->text();
        // The button that takes Return and Space once the box is active.
        if (auto *focused = qobject_cast<QAbstractButton *>(window->focusWidget()))
            *defaultButton = focused->text();
        // Buttons are found by their label without the shortcut mark. Anything other than Yes
        // counts as No.
        for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
            if (candidate->text().remove(QLatin1Char('&'))
                == (button == QDialogButtonBox::Yes ? QStringLiteral("Yes") : QStringLiteral("No")))
                candidate->click();
        }
    });
}

class ViewWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty CONSTANT)

public:
    // Satisfies the card's QML, which gets this object as "rootWindow". Being CONSTANT, the
    // property never causes a binding to run again.
    QString languageChangeProperty() const { return QString(); }
};

} // namespace

class tst_ContactCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls it after each test function and data row. Some tests also call it themselves,
    // before they sign out.
    void cleanup();
    void fieldRowsFollowTheConfiguration_data();
    void fieldRowsFollowTheConfiguration();
    void displayNameRowFollowsTheContact();
    void editSaveKeepsTheFieldAfterSignIn();
    void cancelRestoresTheText();
    void deleteAsksFirstAndRemovesForGood_data();
    void deleteAsksFirstAndRemovesForGood();
    void dialledNumberIsAddedWithItsFields();
    void cardDeletesOnlyItsOwnCopy();
    void importOverwritesTheListedContact();
    void addWaitsForTheDirectory_data();
    void addWaitsForTheDirectory();
    void automaticProfileTakesTheMatchAndStaysOpen();

private:
    void signIn();
    void signInAgain();
    void showCard(ContactCardData *card);
    // Searches the loaded card. Null means that no such item is shown, and the tests use this to
    // check that a button is absent.
    QQuickItem *item(const QString &name) const { return find(m_Root.get(), name); }
    static QQuickItem *find(QQuickItem *item, const QString &name);
    void click(const QString &name);
    void type(const QString &text);
    void screenshot(const QString &name) const;
    QString fieldText(int type) const;
    QVector<QJsonObject> requests(const QString &name) const;

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    ViewWindow m_Window;
    // Takes the place of the communication's UI data for the QML. The same map serves all tests;
    // showCard() just swaps its "contactCardData" entry.
    QQmlPropertyMap m_UiData;
    std::unique_ptr<QQuickView> m_View;
    std::unique_ptr<QQmlContext> m_Context;
    std::unique_ptr<QQuickItem> m_Root;
    // The card under test. It is a member and not a local so that cleanup() can end it after the
    // view, even when a check has left the test early.
    std::unique_ptr<ContactCardData> m_Card;
};

QQuickItem *tst_ContactCard::find(QQuickItem *item, const QString &name)
{
    return ServicesFixture::shownItem(item, name);
}

void tst_ContactCard::click(const QString &name)
{
    // The name doubles as the failure text. A failed check leaves click() alone, so the calling
    // test carries on to its next line.
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    ServicesFixture::clickItem(m_View.get(), target);
}

void tst_ContactCard::screenshot(const QString &name) const
{
    // Only saves the picture. Nothing is compared with it, so a change in looks doesn't fail a
    // test.
    ServicesFixture::saveScreenshot(m_View.get(), QStringLiteral(PELLAM_SCREENSHOT_DIR), name);
}

// The text a field row shows, empty when the row is hidden.
QString tst_ContactCard::fieldText(int type) const
{
    // A row is named after its field type: type 17, the title, is found as "contactCardField_17".
    QQuickItem *field = item(QStringLiteral("contactCardField_%1").arg(type));
    return field ? field->property("fieldValue").toString() : QString();
}

QVector<QJsonObject> tst_ContactCard::requests(const QString &name) const
{
    return ServicesFixture::journaledRequests(*m_Scenario, name);
}

void tst_ContactCard::signIn()
{
    // Gives the server the original configuration, peers and contact list, so earlier edits and
    // deletions are gone. Use signInAgain() where such changes have to survive.
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(), contactList()));
    // Waits for the list and not just the session, since lars() finds nothing before it is loaded.
    // The limit is 30 seconds instead of the usual five of QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(contacts() && contacts()->isLoaded(), 30000);
}

// Signs out and in again on the same world: what the server keeps shows.
void tst_ContactCard::signInAgain()
{
    // Signs in through the login handler and not through the fixture, which would hand over a new
    // contact list and wipe out the change to be checked.
    ServicesFixture::application()->getClient()->cbActionSignout();
    // The old session has to be gone first. Otherwise the wait for a session further down would
    // succeed at once on the old one.
    QTRY_VERIFY_WITH_TIMEOUT(!ServicesFixture::session(), 30000);
    Kelvo::LoginHandler *login = ServicesFixture::application()->getClient()->getLoginHandler();
    // The session can be gone before the login handler is done, so its state is awaited separately
    // before the next signIn().
    QTRY_VERIFY_WITH_TIMEOUT(login->getLoginState() == Kelvo::LoginHandler::SignedOut, 30000);
    QVERIFY(login->signIn(ServicesFixture::User, ServicesFixture::Password));
    QTRY_VERIFY_WITH_TIMEOUT(ServicesFixture::session(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(contacts() && contacts()->isLoaded(), 30000);
}

void tst_ContactCard::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    signIn();
    // The view runs on the engine the application shares, so image providers and imports needn't
    // be set up here.
    m_View
        = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    // A context of its own below the root keeps these names off the shared engine's root context.
    // showCard() creates the card in it.
    m_Context = std::make_unique<QQmlContext>(m_View->engine()->rootContext());
    Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
    // Entered as a null object so that the name exists: the card is shown here without a
    // communication.
    m_UiData.insert(QStringLiteral("session"), QVariant::fromValue<QObject *>(nullptr));
    m_Context->setContextProperty(QStringLiteral("commsSessionUiData"), &m_UiData);
    m_Context->setContextProperty(QStringLiteral("rootWindow"), &m_Window);
    m_Context->setContextProperty(QStringLiteral("newNimbraStyle"), QML::Style::instance());
    m_Context->setContextProperty(QStringLiteral("brandedImgs"),
                                  Providers::BrandedImageProvider::instance());
    m_Context->setContextProperty(QStringLiteral("presenceHelper"), factory->getPresenceHelper());
    m_Context->setContextProperty(QStringLiteral("profilePictureHelper"),
                                  factory->getProfilePictureHelper());
    // showCard() gives the card the same size as the view.
    m_View->resize(300, 460);
}

void tst_ContactCard::cleanup()
{
    // The view goes before the data, because its bindings read the card object. Calling this twice
    // does no harm, as resetting an empty pointer does nothing.
    m_Root.reset();
    m_Card.reset();
    ServicesFixture::closeMessageWindows();
}

// Loads the card's view over card.
void tst_ContactCard::showCard(ContactCardData *card)
{
    // Entered before the component is created, so the first evaluation of the bindings already
    // finds this test's card.
    m_UiData.insert(QStringLiteral("contactCardData"), QVariant::fromValue<QObject *>(card));
    QQmlComponent component(
        m_View->engine(),
        QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/ContactCard/ContactCard.qml")));
    // Null if the file doesn't load or its root is not a QQuickItem; the check below then reports
    // the component's errors.
    m_Root.reset(qobject_cast<QQuickItem *>(component.create(m_Context.get())));
    QVERIFY2(m_Root, qPrintable(component.errorString()));
    // Puts the item into the window's scene. Ownership stays with m_Root, since a parent item
    // doesn't own its children in the QObject sense.
    m_Root->setParentItem(m_View->contentItem());
    m_Root->setSize(m_View->size());
    m_View->show();
    // The tests click right after this, which needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_View.get()));
}

void tst_ContactCard::fieldRowsFollowTheConfiguration_data()
{
    using Models::FieldData;
    // The keys are texts because the built-in world comes from JSON, whose objects have text keys.
    // "types" and "editable" run in parallel: entry n of both describes row n of the card.
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<bool>>("editable");
    // Without any configuration item the card has no rows at all.
    QTest::newRow("none") << QVariantMap() << QList<int>() << QList<bool>();
    // Item 75 makes the title editable. The phone stays read-only because item 61 is missing. The
    // title comes first although its item number is the higher one, so the order is the card's
    // own.
    QTest::newRow("work phone and title, title editable")
        << QVariantMap{{"34", true}, {"47", true}, {"75", true}}
        << QList<int>{FieldData::TitleField, FieldData::WorkPhoneField} << QList<bool>{true, false};
    // Six items give just five rows and one editable flag, so not every item stands for a row.
    QTest::newRow("names in card order")
        << QVariantMap{{"30", true}, {"31", true}, {"32", true},
                       {"42", true}, {"41", true}, {"57", true}}
        << QList<int>{FieldData::DisplayNameField, FieldData::FirstNameField,
                      FieldData::LastNameField, FieldData::EmailField, FieldData::JidField}
        << QList<bool>{true, false, false, false, false};
    // The demo account's card: names, addresses, company and phones.
    QFile builtIn(QStringLiteral(":/kelvo/world.json"));
    // Opened while the data is being built, so a missing resource fails here and not in a
    // comparison later.
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    // Takes the "configuration" object from the built-in file, so a change there shows up as a
    // different set or order of rows.
    QTest::newRow("built-in world")
        << QJsonDocument::fromJson(builtIn.readAll())
               .object()
               .value(QStringLiteral("configuration"))
               .toObject()
               .toVariantMap()
        << QList<int>{FieldData::FirstNameField, FieldData::LastNameField,
                      FieldData::TitleField,     FieldData::DepartmentField,
                      FieldData::WorkPhoneField, FieldData::MobilePhoneField,
                      FieldData::EmailField,     FieldData::JidField}
        << QList<bool>{true, true, true, true, true, true, true, false};
    // Four items give four rows, and none is editable without an item that says so. The id row
    // comes last, although its item isn't the last one in the map.
    QTest::newRow("server id last, never editable")
        << QVariantMap{{"55", true}, {"48", true}, {"36", true}, {"33", true}}
        << QList<int>{FieldData::DepartmentField, FieldData::ExtensionField,
                      FieldData::MobilePhoneField, FieldData::QlUserIdField}
        << QList<bool>{false, false, false, false};
}

void tst_ContactCard::fieldRowsFollowTheConfiguration()
{
    QFETCH(QVariantMap, items);
    QFETCH(QList<int>, types);
    QFETCH(QList<bool>, editable);
    // Turns the text keys back into the numbers the configuration works with, for example "47"
    // into 47.
    QMap<int, QVariant> numbered;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        numbered.insert(it.key().toInt(), it.value());
    // A configuration of its own, so no sign-in is needed for a data row. It is declared before
    // the model that takes its address and is therefore destroyed after it.
    Kelvo::Configuration::Config config(numbered);
    Models::ContactCardFieldsModel fields(&config, nullptr);
    Utils::FieldProxyModel proxy(nullptr);
    proxy.setSourceModel(&fields);
    // Called once the source model is set, so the proxy has rows to put in order.
    proxy.updateFieldOrder();
    // Read through the proxy, row by row, because its order is the one the card shows. Visibility,
    // order and editability are then all covered by two list comparisons.
    QList<int> shownTypes;
    QList<bool> shownEditable;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        shownTypes
            << proxy.index(row, 0).data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
        shownEditable
            << proxy.index(row, 0).data(Models::ContactCardFieldsModel::FieldEditableRole).toBool();
    }
    QCOMPARE(shownTypes, types);
    QCOMPARE(shownEditable, editable);
}

void tst_ContactCard::displayNameRowFollowsTheContact()
{
    Kelvo::Configuration::Config config({{30, true}, {31, true}, {180, true}});
    Models::ContactCardFieldsModel fields(&config, nullptr);
    // Before any contact is known, both the display name and the first name have a row.
    QCOMPARE(fields.rowCount(), 2);
    // With false the display name row goes away, and the first name moves up to index 0.
    fields.contactDataChanged(false);
    QCOMPARE(fields.rowCount(), 1);
    QCOMPARE(fields.index(0).data(Models::ContactCardFieldsModel::FieldNameRole).toString(),
             QStringLiteral("First Name"));
    // With true the row comes back in its old place at the top, not at the end.
    fields.contactDataChanged(true);
    QCOMPARE(fields.rowCount(), 2);
    QCOMPARE(fields.index(0).data(Models::ContactCardFieldsModel::FieldTypeRole).toInt(),
             int(Models::FieldData::DisplayNameField));
}

void tst_ContactCard::editSaveKeepsTheFieldAfterSignIn()
{
    // Lars must still be in the list with his original fields, since the texts below are the ones
    // from peers().
    QVERIFY(lars());
    Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
    m_Card = std::make_unique<ContactCardData>(ServicesFixture::session(), contacts(), lars(),
                                               ServicesFixture::session()->getConfig(), factory,
                                               nullptr);
    m_Card->setMode(ContactCardModes::ViewMode);
    showCard(m_Card.get());
    QCOMPARE(fieldText(Models::FieldData::WorkPhoneField), QStringLiteral("+47 22 40 10 02"));
    QCOMPARE(fieldText(Models::FieldData::TitleField), QStringLiteral("Dispatcher"));
    // View mode offers Delete and Edit for a listed contact; Save belongs to the other modes.
    QVERIFY(item(QStringLiteral("deleteButton")));
    QVERIFY(!item(QStringLiteral("saveButton")));
    QQuickItem *avatar = item(QStringLiteral("contactCardAvatar"));
    QVERIFY(avatar);
    // The picture comes from the file of picturePath(). The two properties are checked separately:
    // one that there is a picture, the other that it is shown.
    QVERIFY(avatar->property("hasContactAvatar").toBool());
    QVERIFY(avatar->property("showsPicture").toBool());
    screenshot(QStringLiteral("contact_card_view"));

    click(QStringLiteral("editButton"));
    QCOMPARE(m_Card->getMode(), int(ContactCardModes::EditMode));
    // The name "fieldInput" is not unique in the card, so the search starts inside the title's
    // row.
    QQuickItem *title
        = find(item(QStringLiteral("contactCardField_17")), QStringLiteral("fieldInput"));
    QVERIFY(title);
    title->setProperty("text", QStringLiteral("Head of Dispatch"));
    screenshot(QStringLiteral("contact_card_edit"));
    // Saving returns to view mode at once, without waiting for the server; the request is awaited
    // separately.
    click(QStringLiteral("saveButton"));
    QCOMPARE(m_Card->getMode(), int(ContactCardModes::ViewMode));
    // Counts the updateContact requests in the whole journal, so none may be left there from
    // before.
    QTRY_COMPARE(requests(QStringLiteral("updateContact")).size(), 1);
    const QJsonObject saved = requests(QStringLiteral("updateContact")).first();
    QCOMPARE(saved.value(QStringLiteral("contact")).toString(), QStringLiteral("lars.berg"));
    // The key "title" is the server's name for the field, which the card and the model number as
    // 17.
    QCOMPARE(saved.value(QStringLiteral("properties")).toObject().value("title").toString(),
             QStringLiteral("Head of Dispatch"));

    // The card has to go before the session does, since it works on that session's contact.
    cleanup();
    signInAgain();
    QVERIFY(lars());
    // Read from the newly loaded list, so the new title must have been kept by the server and not
    // just in memory.
    QCOMPARE(lars()->title(), QStringLiteral("Head of Dispatch"));
}

void tst_ContactCard::cancelRestoresTheText()
{
    QVERIFY(lars());
    // Read from the contact and not written as a fixed text, because a saved title from an earlier
    // test may still be there.
    const QString before = lars()->title();
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), lars(), ServicesFixture::session()->getConfig(),
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::ViewMode);
    showCard(m_Card.get());
    // The journal isn't cleared here, so the count before the edit serves as the base for the last
    // check.
    const int journalled = requests(QStringLiteral("updateContact")).size();
    click(QStringLiteral("editButton"));
    QQuickItem *title
        = find(item(QStringLiteral("contactCardField_17")), QStringLiteral("fieldInput"));
    QVERIFY(title);
    title->setProperty("text", QStringLiteral("Something Else"));
    click(QStringLiteral("cancelButton"));
    QCOMPARE(m_Card->getMode(), int(ContactCardModes::ViewMode));
    // The row's text and the contact are both checked: cancelling must undo what is displayed and
    // must not have touched the contact.
    QCOMPARE(fieldText(Models::FieldData::TitleField), before);
    QCOMPARE(lars()->title(), before);
    // Lets pending work finish first, since a request sent late would otherwise go unnoticed.
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("updateContact")).size(), journalled);
}

void tst_ContactCard::deleteAsksFirstAndRemovesForGood_data()
{
    // "answerYes" has no effect when "confirm" is false, as no question is put. The contact is
    // removed if nothing is asked or the answer is Yes.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("removed");
    QTest::newRow("asked, No") << true << false << false;
    QTest::newRow("asked, Yes") << true << true << true;
    QTest::newRow("not asked") << false << false << true;
}

void tst_ContactCard::deleteAsksFirstAndRemovesForGood()
{
    QFETCH(bool, confirm);
    QFETCH(bool, answerYes);
    QFETCH(bool, removed);
    // Restores the original list for each data row: "asked, Yes" removes Lars for good, and "not
    // asked" needs him back.
    signIn();
    QVERIFY(lars());
    // The user's setting decides whether a question appears, so it is set before the deletion.
    Utils::LocationText::setUserSetting(
        ServicesFixture::session(), Kelvo::Setting::SettingKey::ConfirmContactDeletion, confirm);
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), lars(), ServicesFixture::session()->getConfig(),
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::ViewMode);
    // Requests of earlier data rows may still be in the journal, so only those after this point
    // count.
    const int earlier = requests(QStringLiteral("removeContact")).size();
    QString text;
    QString defaultButton;
    // Scheduled beforehand, because deleteContact() doesn't return until the question is answered.
    if (confirm)
        answerQuestion(QStringLiteral("Confirm Deletion"),
                       answerYes ? QDialogButtonBox::Yes : QDialogButtonBox::No, &text,
                       &defaultButton);
    m_Card->deleteContact();
    if (confirm) {
        // The answer has been given by now, so both texts are filled in.
        QCOMPARE(text,
                 QStringLiteral("Are you sure you want to remove Lars Berg from your contact "
                                "list?"));
        // No has the focus, so pressing Return by accident doesn't delete the contact.
        QCOMPARE(defaultButton.remove(QLatin1Char('&')), QStringLiteral("No"));
    }
    // Needed for the No case above all: it shows that no request follows, not merely that none has
    // been sent yet.
    QVERIFY(settleEvents());
    // Skips the old requests. With 1 before and 2 now, mid(1) leaves the one that this deletion
    // sent.
    const QVector<QJsonObject> asked = requests(QStringLiteral("removeContact")).mid(earlier);
    QCOMPARE(asked.size(), removed ? 1 : 0);
    if (removed)
        QCOMPARE(asked.first().value(QStringLiteral("contact")).toString(),
                 QStringLiteral("lars.berg"));
    QTRY_COMPARE(lars() == nullptr, removed);
    cleanup();
    signInAgain();
    // Checks both outcomes on a fresh list: a removed contact stays away, and a kept one is still
    // there.
    QCOMPARE(lars() == nullptr, removed);
}

// A number the user dialled is not a contact yet: no "Edit", no "Delete",
// "Save" adds it with its number, and it is a contact after signing in again.
void tst_ContactCard::dialledNumberIsAddedWithItsFields()
{
    signIn();
    const QString number = QStringLiteral("+47 913 55 210");
    // A contact with the id -1 and the kind Temporary, as opposed to one from the list. The test
    // deletes it itself further down.
    IContact *dialled = contacts()->createContact(-1);
    dialled->setKinds(IContact::Temporary);
    dialled->setWorkPhone(number);
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), dialled, ServicesFixture::session()->getConfig(),
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::ViewMode);
    showCard(m_Card.get());
    // The card is in view mode, as for Lars, so it is the kind of contact that changes the
    // buttons.
    QVERIFY(!item(QStringLiteral("editButton")));
    QVERIFY(!item(QStringLiteral("deleteButton")));
    QVERIFY(item(QStringLiteral("saveButton")));
    QCOMPARE(item(QStringLiteral("saveButton"))->property("tip").toString(),
             QStringLiteral("Add to Contacts"));
    screenshot(QStringLiteral("contact_card_add"));
    click(QStringLiteral("saveButton"));
    QTRY_COMPARE(requests(QStringLiteral("addContact")).size(), 1);
    const QJsonObject added = requests(QStringLiteral("addContact")).first();
    // With no directory id to go by, the number itself serves as the contact's key on the server
    // and is sent as its "phone" too.
    QCOMPARE(added.value(QStringLiteral("contact")).toString(), number);
    QCOMPARE(added.value(QStringLiteral("properties")).toObject().value("phone").toString(),
             number);
    // The card is ended before the contact it was opened for, and both before the session goes
    // away.
    cleanup();
    delete dialled;
    signInAgain();
    QVERIFY(contacts()->findContactByAddress(number));
    // Its row in the list is named by the number, not left empty.
    QStringList names;
    // The model has two levels, groups on top and their contacts below, so the names are collected
    // from the inner rows.
    const QAbstractItemModel *groups = contacts()->groups();
    for (int group = 0; group < groups->rowCount(); ++group) {
        const QModelIndex parent = groups->index(group, 0);
        for (int row = 0; row < groups->rowCount(parent); ++row)
            names << groups->index(row, 0, parent).data(Qt::DisplayRole).toString();
    }
    // On failure the message lists the names that were found, which shows whether the row is
    // missing or just named differently.
    QVERIFY2(names.contains(number), qPrintable(names.join(QStringLiteral(", "))));
    // So do the cards and search rows, which show the contact's "name".
    QCOMPARE(contacts()->findContactByAddress(number)->property("name").toString(), number);
}

// The card works on a copy of a temporary contact and deletes only that copy.
void tst_ContactCard::cardDeletesOnlyItsOwnCopy()
{
    // On the stack, so a card that deleted it would break the test.
    IContact given(-1);
    given.setKinds(IContact::Temporary);
    given.setWorkPhone(QStringLiteral("+47 900 00 001"));
    // Becomes null when the contact is deleted, which is how the test sees the end of the copy.
    QPointer<IContact> shown;
    {
        // The inner block ends the card before the last checks, so they also cover what its
        // destructor deletes.
        ContactCardData card(ServicesFixture::session(), contacts(), &given,
                             ServicesFixture::session()->getConfig(), nullptr, nullptr);
        shown = card.getContact();
        QVERIFY(shown);
        QVERIFY(shown != &given);
        QCOMPARE(shown->workPhone(), given.workPhone());
        // Changing to another contact deletes the copy at once, not only when the card ends.
        card.updateContact(lars(), ContactCardModes::ViewMode);
        QVERIFY(!shown);
        // A listed contact is used directly and not copied, so the card must not delete it either;
        // the check after the block confirms that Lars is still there.
        QCOMPARE(card.getContact(), lars());
    }
    QVERIFY(lars());
    QCOMPARE(given.workPhone(), QStringLiteral("+47 900 00 001"));
}

// A listed contact that differs from its directory entry offers "Import";
// overwriting takes the directory's fields and keeps them on the server.
void tst_ContactCard::importOverwritesTheListedContact()
{
    signIn();
    QVERIFY(lars());
    // Makes the listed contact differ from the directory, where the title is "Dispatcher". Without
    // a difference there would be nothing to import.
    lars()->setTitle(QStringLiteral("Trainee"));
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), lars(), ServicesFixture::session()->getConfig(),
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::ViewMode);
    showCard(m_Card.get());
    // The comparison needs the directory's answer, so the button appears some time after the card.
    QTRY_VERIFY(m_Card->isImportFromDirectoryPossible());
    QVERIFY(!m_Card->isSyncingPossible());
    QTRY_VERIFY(item(QStringLiteral("importButton")));
    QCOMPARE(item(QStringLiteral("importButton"))->property("tip").toString(),
             QStringLiteral("Import the Directory Information to Profile"));
    screenshot(QStringLiteral("contact_card_import"));
    // Cleared right before the click, so that the single updateContact below is the import's own.
    m_Scenario->clearJournal();
    click(QStringLiteral("importButton"));
    QString text;
    // The box is answered after the click has returned, so unlike the deletion question it needs
    // no answer scheduled in advance.
    ServicesFixture::pressInBox(QStringLiteral("Import Information"), QStringLiteral("Overwrite"),
                                &text);
    QCOMPARE(text,
             QStringLiteral("Do you want to overwrite this contact's information with the "
                            "information from the directory?"));
    // The contact has the directory's title as soon as the box is answered; the server hears of it
    // afterwards.
    QCOMPARE(lars()->title(), QStringLiteral("Dispatcher"));
    QTRY_COMPARE(requests(QStringLiteral("updateContact")).size(), 1);
    QCOMPARE(requests(QStringLiteral("updateContact"))
                 .first()
                 .value(QStringLiteral("properties"))
                 .toObject()
                 .value(QStringLiteral("title"))
                 .toString(),
             QStringLiteral("Dispatcher"));
    // Contact and directory agree again, so the offer disappears.
    QTRY_VERIFY(!item(QStringLiteral("importButton")));
}

void tst_ContactCard::addWaitsForTheDirectory_data()
{
    // An empty "answer" means that no box is expected. "firstName" is the expected result: it is
    // never typed, so it can come only from the directory.
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("firstName");
    // Each data row has its own mobile number, because that number is the key of the new contact.
    QTest::newRow("match declined: the typed fields are added") << "oskar.haugen@test.example"
                                                                << "+47 900 11 201"
                                                                << "No"
                                                                << "";
    QTest::newRow("match taken over: the card is filled, the next add does not wait")
        << "oskar.haugen@test.example"
        << "+47 900 11 202"
        << "Overwrite"
        << "Oskar";
    QTest::newRow("no match: added at once") << "nobody@test.example"
                                             << "+47 900 11 203"
                                             << ""
                                             << "";
}

// A new contact's add waits once for the directory: a match is offered for
// the card ("Match Found"), no match adds at once.
void tst_ContactCard::addWaitsForTheDirectory()
{
    QFETCH(QString, email);
    QFETCH(QString, mobile);
    QFETCH(QString, answer);
    QFETCH(QString, firstName);
    signIn();
    // Without a contact the card makes a new one, which the test fills in through getContact().
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), nullptr, ServicesFixture::session()->getConfig(),
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::AddMode);
    // Waits until the card can ask the directory. An add before that point wouldn't test the
    // waiting.
    QTRY_VERIFY(m_Card->isSyncingPossible());
    m_Card->getContact()->setEmail(email);
    // A last name that differs from the directory's, so typed and imported fields can't be
    // confused.
    m_Card->getContact()->setLastName(QStringLiteral("Typed"));
    // The list keys a personal contact by its number.
    m_Card->getContact()->setMobilePhone(mobile);
    m_Scenario->clearJournal();
    QSignalSpy closed(m_Card.get(), &ContactCardData::close);
    // The first add sends a syncContact and holds the contact back until the directory has
    // answered.
    m_Card->addContact();
    QTRY_COMPARE(requests(QStringLiteral("syncContact")).size(), 1);
    // The one look-up is used up, so a further add can't wait a second time.
    QVERIFY(!m_Card->isSyncingPossible());
    if (!answer.isEmpty()) {
        QString text;
        ServicesFixture::pressInBox(QStringLiteral("Match Found"), answer, &text);
        QCOMPARE(text,
                 QStringLiteral("A matching contact with the same IM Address was found in the "
                                "directory. Do you want to overwrite this contact's information "
                                "with the information of Oskar Haugen from the directory?"));
    }
    // "Oskar" after Overwrite, and still empty when the match was declined or there was none.
    QCOMPARE(m_Card->getContact()->firstName(), firstName);
    if (answer == QLatin1String("Overwrite")) {
        // Taking the match over only fills the card: nothing is added and the card stays open, so
        // the user can look at the fields first. It takes the second call to add the contact.
        QVERIFY(settleEvents());
        QCOMPARE(requests(QStringLiteral("addContact")).size(), 0);
        QCOMPARE(closed.count(), 0);
        m_Card->addContact();
    }
    QTRY_COMPARE(requests(QStringLiteral("addContact")).size(), 1);
    // Still one look-up, even in the case with two addContact() calls.
    QCOMPARE(requests(QStringLiteral("syncContact")).size(), 1);
    QCOMPARE(closed.count(), 1);
    const QJsonObject properties = requests(QStringLiteral("addContact"))
                                       .first()
                                       .value(QStringLiteral("properties"))
                                       .toObject();
    // E-mail and mobile number reach the server as typed in all three cases, as the directory
    // entry has the same e-mail and no mobile number.
    QCOMPARE(properties.value(QStringLiteral("email")).toString(), email);
    QCOMPARE(properties.value(QStringLiteral("mobile")).toString(), mobile);
    QCOMPARE(properties.value(QStringLiteral("firstName")).toString(), firstName);
}

// With item 29 "automatic" a single match is taken over without a question,
// the contact is added with the directory's fields and the card stays open.
void tst_ContactCard::automaticProfileTakesTheMatchAndStaysOpen()
{
    signIn();
    // Given to the card in place of the session's configuration, so item 29 applies to this card
    // alone and no other sign-in is needed.
    const Kelvo::Configuration::Config automatic(
        {{29, QStringLiteral("automatic")}, {372, true}, {34, true}, {47, true}});
    m_Card = std::make_unique<ContactCardData>(
        ServicesFixture::session(), contacts(), nullptr, &automatic,
        ServicesFixture::application()->getProvidersFactory(), nullptr);
    m_Card->setMode(ContactCardModes::AddMode);
    QTRY_VERIFY(m_Card->isSyncingPossible());
    // The address is the only link to the directory entry; no name is typed, so the names checked
    // below must come from there.
    m_Card->getContact()->setEmail(QStringLiteral("oskar.haugen@test.example"));
    m_Card->getContact()->setMobilePhone(QStringLiteral("+47 900 11 204"));
    m_Scenario->clearJournal();
    QSignalSpy closed(m_Card.get(), &ContactCardData::close);
    // One call is enough here. In the "Overwrite" case of the test above a second one was needed,
    // because the user was asked first.
    m_Card->addContact();
    QTRY_COMPARE(requests(QStringLiteral("addContact")).size(), 1);
    // Checked once the request has gone out, when a question would already have had to appear.
    QVERIFY(ServicesFixture::messageWindows(QStringLiteral("Match Found")).isEmpty());
    const QJsonObject properties = requests(QStringLiteral("addContact"))
                                       .first()
                                       .value(QStringLiteral("properties"))
                                       .toObject();
    QCOMPARE(properties.value(QStringLiteral("firstName")).toString(), QStringLiteral("Oskar"));
    QCOMPARE(properties.value(QStringLiteral("lastName")).toString(), QStringLiteral("Haugen"));
    // Unlike an ordinary add, which closes the card once, this one leaves it open and turns it to
    // view mode on the new contact.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(m_Card->getMode(), int(ContactCardModes::ViewMode));
}

// The moc include after it is needed because ViewWindow and the test class declare Q_OBJECT in a
// .cpp file.
PELLAM_SERVICES_TEST_MAIN(tst_ContactCard)
#include "tst_contact_card.moc"
