/*
 * Checks a dialog that lists presence requests from an item model: when it shows and hides, how
 * tall it grows, and which answer reaches a contact. Most tests fill a plain QStandardItemModel
 * with stub contacts that record their answer and drop their row one event loop turn later, so the
 * state right after a call and the state after the removal can be checked apart. The last test
 * swaps the stubs for a signed-in session and reads the answers back from the scenario's journal.
 * The shared QML types, engine helper and style are set up once, before the first dialog is built.
 */
#include "../Providers/session_fixture.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::Contacts::IContact;
using QML::PresenceRequestDialog;
using Quor::Core::Logging::LogCapture;

namespace {

// A requesting contact whose answer takes its row out of the model on the
// next turn of the event loop, as the core library does once the server
// answered; it records what it was answered.
class RequestingContact : public IContact
{
    Q_OBJECT

public:
    RequestingContact(int id, QStandardItemModel &model)
        : IContact(id, &model)
        , m_Model(model)
    {
        setPropertyValue(Kelvo::Contacts::Properties::DisplayName,
                         QStringLiteral("Contact %1").arg(id));
        setPropertyValue(Kelvo::Contacts::Properties::Jid,
                         QStringLiteral("contact%1@test.example").arg(id));
        // The answer is recorded at once, but the removal waits for a zero timer. Removing the row
        // here would change the model while the dialog may still be walking its rows to answer
        // them.
        connect(this, &IContact::presenceRequestAnswered, this, [this](const QString &answer) {
            answered = answer;
            QTimer::singleShot(0, this, &RequestingContact::remove);
        });
    }

    QString answered;

private:
    void remove()
    {
        // rowCount() is read again on each pass, so the loop stays in range after a removal. The
        // row that slides into the gap is not looked at, which is enough because addRequest()
        // gives a contact a single row. A row without a contact yields null and never matches.
        for (int row = 0; row < m_Model.rowCount(); ++row)
            if (m_Model.item(row)->data(PresenceRequestDialog::s_ContactRole).value<QObject *>()
                == this)
                m_Model.removeRow(row);
    }

    // Held by reference, so the model must still exist when the removal timer fires.
    QStandardItemModel &m_Model;
};

// The contact is set on the item before the item is appended, so whoever reacts to the inserted
// row already finds it there. The model takes ownership of the item. The value is stored as
// QObject *, the type remove() reads back.
RequestingContact *addRequest(QStandardItemModel &model, int id)
{
    auto *contact = new RequestingContact(id, model);
    auto *item = new QStandardItem;
    item->setData(QVariant::fromValue<QObject *>(contact), PresenceRequestDialog::s_ContactRole);
    model.appendRow(item);
    return contact;
}

// Gives null when the QML has no root object as well as when no item carries that object name.
QQuickItem *child(PresenceRequestDialog &dialog, const char *objectName)
{
    return dialog.rootObject()
        ? dialog.rootObject()->findChild<QQuickItem *>(QLatin1String(objectName))
        : nullptr;
}

} // namespace

class tst_PresenceRequestDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hiddenUntilARequestArrives();
    void heightFollowsTheRequests_data();
    void heightFollowsTheRequests();
    void answeringTheLastRequestHides_data();
    void answeringTheLastRequestHides();
    void otherObjectsAreIgnored();
    void closingPutsEveryRequestAside();
    void rowWithoutContactStopsTheClosing();
    void serverHearsEveryAnswer();

private:
    // No application here: an empty record of its services.
    Utils::ClientServices m_Services;
};

void tst_PresenceRequestDialog::initTestCase()
{
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_PresenceRequestDialog::hiddenUntilARequestArrives()
{
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    QCOMPARE(dialog.title(), QStringLiteral("Availability Request"));
    QCOMPARE(dialog.minimumSize(), QSize(475, 80));
    QVERIFY(dialog.rootObject());
    QVERIFY(!dialog.isVisible());
    // No event loop runs between this and the next check, so the dialog has to show itself
    // directly on the insertion.
    addRequest(model, 1);
    QVERIFY(dialog.isVisible());
}

// 50 per request and 36 around the list.
void tst_PresenceRequestDialog::heightFollowsTheRequests_data()
{
    // One request gives 50 + 36 = 86 and three give 150 + 36 = 186. Both lie above the minimum
    // height of 80, so the minimum cannot hide a wrong sum. The text changes from "user" to
    // "users" with the count.
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("info");
    QTest::newRow("one") << 1 << 86
                         << "The following user wants to share availability information with you:";
    QTest::newRow("three")
        << 3 << 186 << "The following users want to share availability information with you:";
}

void tst_PresenceRequestDialog::heightFollowsTheRequests()
{
    QFETCH(int, requests);
    QFETCH(int, height);
    QFETCH(QString, info);
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    for (int id = 1; id <= requests; ++id)
        addRequest(model, id);
    // Polled, since the height and the text may settle only after the event loop has run.
    QTRY_COMPARE(dialog.height(), height);
    QTRY_COMPARE(child(dialog, "info")->property("text").toString(), info);

    // Kept for people to look at.
    const QString path
        = QStringLiteral(PELLAM_SCREENSHOT_DIR "/presence_request_dialog_%1.png").arg(requests);
    // QImage::save() does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The grab is finished asynchronously: the image is valid only after ready(), and the result
    // has to be kept alive until then.
    const QSharedPointer<QQuickItemGrabResult> grab = dialog.rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    QVERIFY(grab->image().save(path));
}

void tst_PresenceRequestDialog::answeringTheLastRequestHides_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("answered");
    QTest::newRow("accept") << true << "accept";
    QTest::newRow("decline") << false << "decline";
}

void tst_PresenceRequestDialog::answeringTheLastRequestHides()
{
    QFETCH(bool, accept);
    QFETCH(QString, answered);
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    RequestingContact *contact = addRequest(model, 1);
    QVERIFY(dialog.isVisible());
    if (accept)
        dialog.add(contact);
    else
        dialog.decline(contact);
    QCOMPARE(contact->answered, answered);
    QCOMPARE(contact->isBlocked(), false);
    // Accepting also leaves a subscription request of our own on the contact, declining does not.
    // Neither answer blocks the contact.
    QCOMPARE(contact->isPresenceSubscriptionRequested(), accept);
    QTRY_COMPARE(model.rowCount(), 0);
    // Checked without another wait: the dialog must hide as part of the last row's removal.
    QVERIFY(!dialog.isVisible());
}

void tst_PresenceRequestDialog::otherObjectsAreIgnored()
{
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    addRequest(model, 1);
    // Neither a QObject that is no contact nor a null pointer may crash the dialog or cost the
    // real request its row.
    QObject other;
    dialog.add(&other);
    dialog.decline(nullptr);
    QCOMPARE(model.rowCount(), 1);
}

void tst_PresenceRequestDialog::closingPutsEveryRequestAside()
{
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    RequestingContact *first = addRequest(model, 1);
    RequestingContact *second = addRequest(model, 2);
    dialog.close();
    // The rows go later; the close handling has put every request aside already.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(first->answered, QStringLiteral("handled"));
    QCOMPARE(second->answered, QStringLiteral("handled"));
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(model.rowCount(), 0);
    // A closed dialog stays usable: the next request brings it back.
    addRequest(model, 3);
    QVERIFY(dialog.isVisible());
}

void tst_PresenceRequestDialog::rowWithoutContactStopsTheClosing()
{
    QStandardItemModel model;
    PresenceRequestDialog dialog(nullptr, &model, &m_Services);
    // This item has no contact under the role and sits at row 0, ahead of the real request at row
    // 1. Closing stops there, so the later contact gets no answer, yet the dialog still hides.
    model.appendRow(new QStandardItem);
    RequestingContact *after = addRequest(model, 1);
    // Has to exist before close() to catch what is logged during it.
    LogCapture capture;
    dialog.close();
    // Lets a removal timer fire if one was started, so that two remaining rows mean nobody was
    // answered and not just that the removal is still due.
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(after->answered, QString());
    QVERIFY(capture.contains(QStringLiteral("false failed")));
    QVERIFY(!dialog.isVisible());
}

// Over the contacts manager's pending requests of a signed-in session: the
// server hears each answer and the rows go once it took them.
void tst_PresenceRequestDialog::serverHearsEveryAnswer()
{
    // Declared before the fixture and therefore destroyed after it, so the folder outlasts the
    // session working in it.
    QTemporaryDir folder;
    QJsonArray others;
    for (const char *id : {"bob", "cid", "dan"})
        others.append(QJsonObject{{"id", id},
                                  {"firstName", QString::fromLatin1(id).toUpper()},
                                  {"lastName", "Test"},
                                  {"email", QString::fromLatin1(id) + "@test.example"}});
    SessionFixture fixture(folder.path(), {{11, true}, {372, true}}, QJsonArray(),
                           QStringLiteral("Team"), QJsonObject{{"directory", others}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    QAbstractItemModel *requests = fixture.session()->contactsManager()->getModel(132);
    QVERIFY(requests);
    PresenceRequestDialog dialog(fixture.session(), requests, &m_Services);
    for (const char *id : {"bob", "cid", "dan"})
        fixture.scenario.presenceRequest(QLatin1String(id));
    QTRY_COMPARE(requests->rowCount(), 3);
    QTRY_COMPARE(dialog.height(), 186);
    QVERIFY(dialog.isVisible());

    // Drops what was logged up to here, so the journal read below starts with the first answer.
    fixture.scenario.clearJournal();
    // Row 0 is bob, the first to ask. Waiting for two rows makes sure his is gone before close(),
    // which then has only cid and dan left to put aside.
    dialog.add(dialog.contactAt(0));
    QTRY_COMPARE(requests->rowCount(), 2);
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(requests->rowCount(), 0);
    QStringList answers;
    for (const QJsonObject &entry : fixture.scenario.journal()) {
        if (entry.value("request").toString() == QLatin1String("presenceRequest"))
            answers << entry.value("args").toObject().value("contact").toString() + ":"
                    + entry.value("args").toObject().value("answer").toString();
    }
    // The comparison is strict about order and count: a second answer for bob on closing, or cid
    // and dan swapped, would fail it.
    QCOMPARE(answers, (QStringList{"bob:accept", "cid:handled", "dan:handled"}));
    QVERIFY(!dialog.isVisible());
}

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(tst_PresenceRequestDialog)
#include "tst_presence_request_dialog.moc"
