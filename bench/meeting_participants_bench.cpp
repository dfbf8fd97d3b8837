// Measures the participants of a group communication with 300 participants:
// the Communication menu's participant rows made for them, the rows put in
// the reversed order after the list is reset (looked up by the participant's
// id, none made again), and a participant's popup built, as ratios to the
// start of the minimal Qt Quick window (measured in the same run); the memory
// (VmRSS) after 100 popups and after all of them.
//
//   meeting_participants_bench [-n popups] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/comms_participants_handler.h"
#include "Utils/Menu/menu_model.h"
#include "signed_in_run.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QMenu>

#include <memory>

using namespace Bench;
using Kelvo::Data::CommsSessionParticipant;

namespace {

constexpr int s_Participants = 300;
// Where the participants list keeps each row's participant.
constexpr int s_ParticipantRole = 327;

// Swaps in the given order without a signal: listeners learn of it only when the caller emits
// modelReset. The items hold plain pointers, so the participants must outlive their rows.
void fill(QStandardItemModel *list, const QList<CommsSessionParticipant *> &participants)
{
    // Unblocked, clear() and each appendRow() would notify listeners, and their work would run row
    // by row, outside the timed reset.
    QSignalBlocker quiet(list);
    list->clear();
    for (CommsSessionParticipant *participant : participants) {
        auto *item = new QStandardItem;
        item->setData(QVariant::fromValue<QObject *>(participant), s_ParticipantRole);
        list->appendRow(item);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 1000, 100, "popups");
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    Kelvo::Sessions::SessionManagerBase *manager = application.getClient()->currentSession();

    // Parent of the session, contacts, participants, list and menus made below. Declared after
    // run, it is destroyed before it on the early returns too.
    auto owner = std::make_unique<QObject>();
    Kelvo::Controllers::CommunicationSession::Info info;
    info.sessionId = QStringLiteral("bench-room");
    info.address = QStringLiteral("bench@myroom.orvik.example");
    auto *session = new Kelvo::Controllers::CommunicationSession(info, nullptr, owner.get());
    session->setGroup(true);
    QList<CommsSessionParticipant *> people;
    for (int i = 0; i < s_Participants; ++i) {
        auto *contact = new Kelvo::Contacts::IContact(5000 + i, owner.get());
        contact->setName(QStringLiteral("Participant %1").arg(i + 1, 3, 10, QLatin1Char('0')));
        contact->setPropertyValue(Kelvo::Contacts::Properties::Jid,
                                  QStringLiteral("p%1@orvik.example").arg(i + 1));
        people.append(new CommsSessionParticipant(i + 1, contact, false, owner.get()));
    }
    auto *list = new QStandardItemModel(owner.get());
    fill(list, people);
    // The same pointers in the opposite order, so a row can be matched to its participant across
    // the reset.
    QList<CommsSessionParticipant *> reversed(people.crbegin(), people.crend());

    // The rows of the whole list, made as the menu's group is filled.
    QVector<double> made;
    QVector<double> resets;
    for (int round = 0; round < 7; ++round) {
        auto *menu = new Utils::Menu::MenuModel(owner.get(), 4);
        QElapsedTimer timer;
        timer.start();
        // The timing ends when the constructor returns and no events run before the count below,
        // so the rows must be made synchronously.
        new Utils::CommsParticipantsHandler(menu, list, manager->contactsManager(),
                                            application.getProvidersFactory(), session, nullptr);
        made.append(timer.nsecsElapsed() / 1e6);
        if (menu->getItems().size() != s_Participants) {
            std::fprintf(stderr, "%d rows for %d participants\n", int(menu->getItems().size()),
                         s_Participants);
            return 1;
        }
        // Kept to compare by address: participant 1 leads now and comes last in the reversed list,
        // so its row must be the last item, and the same object.
        Utils::Menu::MenuItem *first = menu->getItems().first();
        fill(list, reversed);
        timer.restart();
        // Emitted by hand because fill() silenced the model's own signal; the braces make the
        // private tag argument. Directly connected slots run inside the emit, so the timer covers
        // them.
        emit list->modelReset({});
        resets.append(timer.nsecsElapsed() / 1e6);
        if (menu->getItems().last() != first) {
            std::fprintf(stderr, "round %d: the reset did not reverse the rows (first at %d)\n",
                         round + 1, int(menu->getItems().indexOf(first)));
            return 1;
        }
        // Restores the order for the next round, whose check again expects participant 1 to move
        // from first to last.
        fill(list, people);
        delete menu;
        QCoreApplication::processEvents();
    }

    auto *uiData = new Utils::CommunicationSessionUiData(session, application.getProvidersFactory(),
                                                         manager, nullptr, owner.get());
    QVector<double> popups;
    long residentAfter100 = 0;
    int rows = 0;
    for (int i = 0; i < run.count(); ++i) {
        QElapsedTimer timer;
        timer.start();
        // The index wraps, so with more than 300 popups the one at i = 300 is for participant 1
        // again. The unique_ptr owns the menu.
        std::unique_ptr<QMenu> popup(uiData->createParticipantPopupMenu(
            {QVariant::fromValue<QObject *>(people.at(i % s_Participants))}));
        popups.append(timer.nsecsElapsed() / 1e6);
        if (!popup) {
            std::fprintf(stderr, "popup %d: no menu\n", i + 1);
            return 1;
        }
        rows += popup->actions().size();
        popup.reset();
        // processEvents() alone leaves deleteLater() requests made outside an event loop pending;
        // unsent, they would pile up and inflate the memory readings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Read once, after the popup at i = 99 is gone. With fewer popups it stays 0 and the ratio
        // below prints as 0.
        if (i + 1 == 100)
            residentAfter100 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    std::printf("%d participants; %d popup rows in %d popups\n", s_Participants, rows, run.count());
    print("Communication menu rows of every participant, made", median(made), baseline);
    print("rows put in reversed order after a reset", median(resets), baseline);
    print("one participant's popup, built", median(popups), baseline);
    // The bracketed figure is the last reading over the first: 200000 KiB growing to 210000 KiB
    // prints 1.050.
    std::printf("memory (VmRSS) after 100 popups %ld KiB, after %d popups %ld KiB (%.3f)\n",
                residentAfter100, run.count(), residentAfterAll,
                residentAfter100 > 0 ? double(residentAfterAll) / residentAfter100 : 0.0);
    std::fflush(stdout);
    // Goes before the sign-out, while the signed-in session whose manager was handed to these
    // objects still exists. The raw pointers above dangle from here on.
    owner.reset();
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&run] { return !run.application().getMainWindow(); }, s_TimeoutMs) ? 0
                                                                                               : 1;
}
