/*
 * Checks the selection handlers, which turn clicks and moves on a list into a selection in a
 * QItemSelectionModel and give the selected rows' objects back as lists or texts. The tests build
 * a small model with fill(), which stores an item type and an object under a given role, attach a
 * handler and drive it by row number and modifiers. The selected rows and the handler's current
 * index are compared separately, as the two can differ. Which item type a move or selectFirst()
 * may land on depends on the handler.
 */
#include "Utils/Selection/active_selection_handler.h"
#include "Utils/Selection/blf_selection_handler.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "Utils/Selection/participant_selection_handler.h"
#include "Utils/Selection/timeline_selection_handler.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/timeline_entry.h>

#include <QtCore/QItemSelectionModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Models::TimelineEntry;
using Utils::ActiveSelectionHandler;
using Utils::BlfSelectionHandler;
using Utils::ContactSelectionHandler;
using Utils::ParticipantSelectionHandler;
using Utils::SelectionHandlerBase;
using Utils::TimelineSelectionHandler;

namespace {

const int KShift = Qt::ShiftModifier;
const int KCtrl = Qt::ControlModifier;

// One row per item type; each row's object sits in role.
void fill(QStandardItemModel &model, const QList<int> &itemTypes, int role,
          const QList<QObject *> &objects)
{
    for (int row = 0; row < itemTypes.size(); ++row) {
        auto *item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setData(itemTypes.at(row), SelectionHandlerBase::s_ItemTypeRole);
        if (row < objects.size())
            item->setData(QVariant::fromValue(objects.at(row)), role);
        model.appendRow(item);
    }
}

// Sorted, because the selection model gives its indexes in the order of its ranges and not by row.
QList<int> selectedRows(const QItemSelectionModel &selection)
{
    QList<int> rows;
    for (const QModelIndex &index : selection.selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

using Clicks = QList<QPair<int, int>>; // row, modifiers

} // namespace

class tst_SelectionHandlers : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void setCurrentIndexAcceptsOnlySelectableRowsInRange();
    void selectionSkipsHeadersAndRepeats();
    void moveSelection_data();
    void moveSelection();
    void selectFirstTakesTheFirstSelectableRow();
    void removingAnyRowClearsTheSelection();
    void activeCallAtTheTopIsSelected_data();
    void activeCallAtTheTopIsSelected();
    void selectionTexts();
    void missedEntriesAndRemovableContacts();
    void participantsAreTheRowsOfTypeThree();
    void teamTelephonySelectsContactRowsAndGivesTheirIds();
};

void tst_SelectionHandlers::clicks_data()
{
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::newRow("plain click") << Clicks{{3, 0}} << QList<int>{3} << 3;
    QTest::newRow("second plain click replaces") << Clicks{{3, 0}, {1, 0}} << QList<int>{1} << 1;
    // With no current row the range starts at row 0, and Shift leaves the current row at -1.
    QTest::newRow("shift without current selects from the top")
        << Clicks{{5, KShift}} << QList<int>{0, 1, 2, 3, 4, 5} << -1;
    // The second Shift click measures from the same anchor, row 0, and replaces the range: rows 3
    // to 5 are dropped.
    QTest::newRow("shift keeps its anchor")
        << Clicks{{5, KShift}, {2, KShift}} << QList<int>{0, 1, 2} << -1;
    // A Shift range can run upwards from the current row as well, and row 4 stays current although
    // row 2 was clicked.
    QTest::newRow("shift upwards from the current row")
        << Clicks{{4, 0}, {2, KShift}} << QList<int>{2, 3, 4} << 4;
    QTest::newRow("shift on the current row") << Clicks{{3, 0}, {3, KShift}} << QList<int>{3} << 3;
    QTest::newRow("ctrl adds") << Clicks{{1, 0}, {4, KCtrl}} << QList<int>{1, 4} << 4;
    // Ctrl makes the clicked row current even when it deselects it, so the current row 1 isn't
    // among the selected rows.
    QTest::newRow("ctrl on a selected row deselects it")
        << Clicks{{1, 0}, {4, KCtrl}, {1, KCtrl}} << QList<int>{4} << 1;
    // The range runs from the current row 4 to 6 and is added to the selection, so row 0 stays;
    // Ctrl with Shift doesn't move the current row.
    QTest::newRow("ctrl shift adds the range")
        << Clicks{{0, 0}, {4, KCtrl}, {6, KCtrl | KShift}} << QList<int>{0, 4, 5, 6} << 4;
}

void tst_SelectionHandlers::clicks()
{
    QFETCH(Clicks, clicks);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QStandardItemModel model;
    fill(model, QVector<int>(8, 1).toList(), 326, {});
    QItemSelectionModel selection(&model);
    ContactSelectionHandler handler(&model, &selection, nullptr, nullptr);
    for (const auto &click : clicks)
        handler.select(click.first, click.second);
    QCOMPARE(selectedRows(selection), selected);
    QCOMPARE(handler.currentIndex(), current);
    QCOMPARE(handler.lastModifiers(), clicks.last().second);
    handler.clearSelection();
    QVERIFY(selection.selectedIndexes().isEmpty());
    QCOMPARE(handler.currentIndex(), -1);
}

void tst_SelectionHandlers::setCurrentIndexAcceptsOnlySelectableRowsInRange()
{
    QStandardItemModel model;
    fill(model, {1, 1, 1}, 326, {});
    // The row has the same type as the others, so it is the item's flag that makes it
    // unselectable.
    model.item(2)->setSelectable(false);
    QItemSelectionModel selection(&model);
    ContactSelectionHandler handler(&model, &selection, nullptr, nullptr);
    QSignalSpy changed(&handler, &SelectionHandlerBase::currentIndexChanged);
    // The property is set by name through the meta-object, which also checks that it is writable
    // from outside C++.
    handler.setProperty("currentIndex", 1);
    QCOMPARE(handler.currentIndex(), 1);
    QCOMPARE(selectedRows(selection), QList<int>{1});
    QCOMPARE(changed.count(), 1);
    // -1 lies before the first row, 3 is the row count and 2 is unselectable; each must leave the
    // current row and the selection as they were.
    for (int row : {-1, 3, 2}) {
        handler.setCurrentIndex(row);
        QCOMPARE(handler.currentIndex(), 1);
    }
    QCOMPARE(selectedRows(selection), QList<int>{1});
}

void tst_SelectionHandlers::selectionSkipsHeadersAndRepeats()
{
    IContact ann(1);
    IContact bo(2);
    QStandardItemModel model;
    // The header row carries ann too, so it has to be left out for its type and not for lack of an
    // object.
    fill(model, {0, 1, 1, 1}, 326, {&ann, &ann, &bo, &ann});
    QItemSelectionModel selection(&model);
    ContactSelectionHandler handler(&model, &selection, nullptr, nullptr);
    // A direct click does select a header row, yet the row adds nothing to selection().
    handler.select(0, 0);
    QVERIFY(handler.selection().isEmpty());
    QCOMPARE(selectedRows(selection), QList<int>{0});
    // The range covers rows 0 to 3: the header is skipped and ann's second contact row adds
    // nothing, leaving ann and bo in row order.
    handler.select(3, KShift);
    QCOMPARE(handler.selection(), (QList<QObject *>{&ann, &bo}));
    QCOMPARE(handler.property("selection").value<QList<QObject *>>(),
             (QList<QObject *>{&ann, &bo}));
}

void tst_SelectionHandlers::moveSelection_data()
{
    QTest::addColumn<QList<int>>("itemTypes");
    QTest::addColumn<int>("start"); // -1: no current row
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected"); // the current row afterwards
    // In the timeline, rows of type 4 can be landed on and rows of type 0 are headers to step
    // over: from row 0 down, row 1 is skipped and 2 is next.
    const QList<int> rows{4, 0, 4, 4, 0, 0};
    QTest::newRow("down over a header") << rows << 0 << false << 2;
    QTest::newRow("up over a header") << rows << 2 << true << 0;
    QTest::newRow("up at the top stays") << rows << 0 << true << 0;
    QTest::newRow("only headers below") << rows << 3 << false << 3;
    // No current row counts as row 0, so the first move down lands on 1.
    QTest::newRow("without current row starts below row 0") << QList<int>{4, 4} << -1 << false << 1;
    QTest::newRow("empty list") << QList<int>{} << -1 << false << -1;
}

void tst_SelectionHandlers::moveSelection()
{
    QFETCH(QList<int>, itemTypes);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);
    QStandardItemModel model;
    fill(model, itemTypes, 344, {});
    QItemSelectionModel selection(&model);
    TimelineSelectionHandler handler(&model, &selection, nullptr);
    if (start >= 0)
        handler.select(start, 0);
    handler.moveSelection(up);
    QCOMPARE(handler.currentIndex(), expected);
    if (expected >= 0)
        QCOMPARE(selectedRows(selection), QList<int>{expected});
}

void tst_SelectionHandlers::selectFirstTakesTheFirstSelectableRow()
{
    QStandardItemModel model;
    // For this handler type 2 can be landed on: the header and the type 3 row are passed over,
    // which makes row 2 the first.
    fill(model, {0, 3, 2, 2}, 341, {});
    QItemSelectionModel selection(&model);
    ActiveSelectionHandler handler(&model, &selection, nullptr);
    handler.selectFirst();
    QCOMPARE(handler.currentIndex(), 2);
    QStandardItemModel headers;
    fill(headers, {0, 0}, 341, {});
    QItemSelectionModel noSelection(&headers);
    ActiveSelectionHandler none(&headers, &noSelection, nullptr);
    none.selectFirst();
    QCOMPARE(none.currentIndex(), -1);
}

void tst_SelectionHandlers::removingAnyRowClearsTheSelection()
{
    IContact ann(1);
    QStandardItemModel model;
    fill(model, {1, 1, 1}, 326, {&ann, nullptr, nullptr});
    QItemSelectionModel selection(&model);
    ContactSelectionHandler handler(&model, &selection, nullptr, nullptr);
    handler.select(0, 0);
    // The removed row isn't the selected one, and the selection is dropped all the same.
    model.removeRow(2);
    QVERIFY(handler.selection().isEmpty());
    QVERIFY(selection.selectedIndexes().isEmpty());
}

void tst_SelectionHandlers::activeCallAtTheTopIsSelected_data()
{
    QTest::addColumn<bool>("withCall");
    QTest::addColumn<int>("callState");
    QTest::addColumn<bool>("selected");
    QTest::newRow("connected call") << true << int(CallBasePtr::InACall) << true;
    QTest::newRow("ringing call") << true << int(CallBasePtr::Ringing) << false;
    QTest::newRow("chat") << false << 0 << false;
}

void tst_SelectionHandlers::activeCallAtTheTopIsSelected()
{
    QFETCH(bool, withCall);
    QFETCH(int, callState);
    QFETCH(bool, selected);
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("s1");
    CommunicationSession session(info, nullptr);
    if (withCall) {
        auto *call = new CallBasePtr(CallBasePtr::Info(), &session);
        call->setCallState(CallBasePtr::CallState(callState));
        session.setCall(call);
    }
    QStandardItemModel model;
    // Just row 0 has a session; row 1 is there to be selected first, so that a jump to row 0 can
    // be seen.
    fill(model, {2, 2}, 341, {&session});
    QItemSelectionModel selection(&model);
    ActiveSelectionHandler handler(&model, &selection, nullptr);
    handler.select(1, 0);
    handler.activeSelectionSessionLookup();
    // The lookup moves the selection to row 0 for a connected call but leaves the current index at
    // 1 in every case.
    QCOMPARE(selectedRows(selection), selected ? QList<int>{0} : QList<int>{1});
    QCOMPARE(handler.currentIndex(), 1);
}

void tst_SelectionHandlers::selectionTexts()
{
    Kelvo::Contacts::Contacts contacts;
    IContact ann(4);
    IContact bo(9);
    CommunicationSession::Info info;
    CommunicationSession withAnn(info, &ann);
    CommunicationSession withBo(info, &bo);
    CommunicationSession withNobody(info, nullptr);
    QStandardItemModel sessions;
    // Ids come in row order, joined by commas, and the session without a contact adds neither an
    // id nor an empty place: 9, nobody and 4 give "9,4".
    fill(sessions, {2, 2, 2}, 341, {&withBo, &withNobody, &withAnn});
    QItemSelectionModel sessionSelection(&sessions);
    ActiveSelectionHandler active(&sessions, &sessionSelection, nullptr);
    active.select(0, 0);
    active.select(2, KShift);
    QCOMPARE(active.selectionAsString(), QStringLiteral("9,4"));
    QCOMPARE(active.selectionAsContacts(), (QList<QObject *>{&bo, &ann}));
    QString viaMeta;
    QVERIFY(
        QMetaObject::invokeMethod(&active, "selectionAsString", Q_RETURN_ARG(QString, viaMeta)));
    QCOMPARE(viaMeta, QStringLiteral("9,4"));

    // Contacts the user's list does not hold give no id.
    QStandardItemModel list;
    fill(list, {1, 1}, 326, {&ann, contacts.ownContact()});
    QItemSelectionModel listSelection(&list);
    ContactSelectionHandler contactHandler(&list, &listSelection, &contacts, nullptr);
    // Shift with no current row selects from the top, so both rows are included and the empty text
    // doesn't come from an empty selection.
    contactHandler.select(1, KShift);
    QCOMPARE(contactHandler.selectionAsString(), QString());

    QStandardItemModel history;
    fill(history, {4}, 344, {});
    QItemSelectionModel historySelection(&history);
    TimelineSelectionHandler timeline(&history, &historySelection, nullptr);
    timeline.select(0, 0);
    QCOMPARE(timeline.selectionAsString(), QString());
}

void tst_SelectionHandlers::missedEntriesAndRemovableContacts()
{
    TimelineEntry::Info missedInfo;
    missedInfo.hasNewComms = true;
    TimelineEntry missed(missedInfo, nullptr);
    TimelineEntry seen(TimelineEntry::Info(), nullptr);
    QStandardItemModel history;
    fill(history, {4, 4}, 344, {&seen, &missed});
    QItemSelectionModel historySelection(&history);
    TimelineSelectionHandler timeline(&history, &historySelection, nullptr);
    timeline.select(0, 0);
    QVERIFY(!timeline.selectionHasAnyMissedEntries());
    // Ctrl keeps the seen entry selected, so one missed entry among the selected ones is enough.
    timeline.select(1, KCtrl);
    QVERIFY(timeline.selectionHasAnyMissedEntries());

    IContact own(0);
    IContact bo(2);
    QStandardItemModel list;
    fill(list, {1, 1}, 326, {&own, &bo});
    QItemSelectionModel listSelection(&list);
    ContactSelectionHandler handler(&list, &listSelection, nullptr, nullptr);
    handler.select(1, KShift);
    // The contact built with id 0 is left out, although its row is selected as well.
    QCOMPARE(handler.selectionAsRemovableContacts(), QList<QObject *>{&bo});
}

void tst_SelectionHandlers::participantsAreTheRowsOfTypeThree()
{
    QObject ann;
    QObject bo;
    QObject header;
    QStandardItemModel model;
    // A group header, two participants, a placeholder row and a repeat of Ann.
    fill(model, {0, 3, 3, 2, 3}, 327, {&header, &ann, &bo, &header, &ann});
    QItemSelectionModel selection(&model);
    ParticipantSelectionHandler handler(&model, &selection, nullptr);
    handler.selectFirst();
    QCOMPARE(handler.currentIndex(), 1);
    handler.moveSelection(false);
    QCOMPARE(handler.currentIndex(), 2);
    // Row 3 is of type 2 and is passed over, so the move goes from 2 to 4.
    handler.moveSelection(false);
    QCOMPARE(handler.currentIndex(), 4);
    // A Shift range isn't limited to rows a move can land on: from row 4 up to 0 it takes in the
    // header and the placeholder.
    handler.select(0, KShift);
    QCOMPARE(selectedRows(selection), (QList<int>{0, 1, 2, 3, 4}));
    // The header row (type 0) gives no object; the placeholder's object is
    // listed once as it is not a header.
    QList<QObject *> participants;
    QVERIFY(QMetaObject::invokeMethod(&handler, "selectionAsParticipantsList",
                                      Q_RETURN_ARG(QList<QObject *>, participants)));
    // The header object appears because the placeholder in row 3 holds it too; ann's repeat in row
    // 4 adds nothing.
    QCOMPARE(participants, (QList<QObject *>{&ann, &bo, &header}));
    QCOMPARE(handler.selectionAsString(), QString());
}

void tst_SelectionHandlers::teamTelephonySelectsContactRowsAndGivesTheirIds()
{
    IContact ann(4);
    IContact bo(9);
    QObject notAContact;
    QStandardItemModel lines;
    // A header row, two monitored contacts and a row whose object is no contact.
    fill(lines, {0, 1, 1, 1}, 326, {nullptr, &bo, &ann, &notAContact});
    QItemSelectionModel lineSelection(&lines);
    BlfSelectionHandler blf(&lines, &lineSelection, nullptr);
    QCOMPARE(blf.objectRole(), 326);
    QVERIFY(!blf.isSelectable(lines.index(0, 0)));
    QVERIFY(blf.isSelectable(lines.index(1, 0)));

    blf.selectFirst();
    QCOMPARE(blf.currentIndex(), 1);
    blf.select(3, KShift);
    // An object that is no contact stays in selection() but gives no id in the text below.
    QCOMPARE(blf.selection(), (QList<QObject *>{&bo, &ann, &notAContact}));
    QString viaMeta;
    QVERIFY(QMetaObject::invokeMethod(&blf, "selectionAsString", Q_RETURN_ARG(QString, viaMeta)));
    QCOMPARE(viaMeta, QStringLiteral("9,4"));

    // Row 1 is already selected, so Ctrl takes bo out and leaves just ann's id.
    blf.select(1, KCtrl);
    QCOMPARE(blf.selectionAsString(), QStringLiteral("4"));
}

QTEST_MAIN(tst_SelectionHandlers)
#include "tst_selection_handlers.moc"
