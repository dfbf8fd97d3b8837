// Measures the contact hover card as the user meets it: the pointer resting
// on one contact after another of the main window's list, 100 times, each
// from the show to the card's next frame, as a ratio to the start of the
// minimal Qt Quick window (measured in the same run); the memory (VmRSS)
// after 20 shows and after all of them.
//
//   hover_card_bench [-n shows] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

using namespace Bench;

namespace {

QML::ContactMouseOver *hoverCard()
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *card = qobject_cast<QML::ContactMouseOver *>(window))
            return card;
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 100, 10, "shows");
    if (const int failed = run.start())
        return failed;
    const int shows = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();
    // The card shows only over the window that has the focus.
    window->requestActivate();
    if (!QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window; },
                         s_TimeoutMs)) {
        std::fprintf(stderr, "the main window took no focus\n");
        return 1;
    }
    Kelvo::Contacts::Contacts *contacts
        = application.getClient()->currentSession()->contactsManager();
    QVector<Kelvo::Contacts::IContact *> people;
    for (int id = 1; id < contacts->count(); ++id)
        if (Kelvo::Contacts::IContact *contact = contacts->getContact(id))
            people.append(contact);
    QML::ContactMouseOver *card = hoverCard();
    if (people.isEmpty() || !card) {
        std::fprintf(stderr, "no contacts or no hover card\n");
        return 1;
    }
    QCursor::setPos(window->geometry().center());
    QVector<double> toFrame;
    long residentAfter20 = 0;
    for (int i = 0; i < shows; ++i) {
        const double elapsed = timeToNextFrame(card, [window, &people, i] {
            window->showContactMouseOver(
                QVariant::fromValue<QObject *>(people.at(i % people.size())));
        });
        if (elapsed < 0 || !card->isVisible()) {
            std::fprintf(stderr, "show %d: no frame of the card\n", i + 1);
            return 1;
        }
        toFrame.append(elapsed);
        window->hideContactMouseOver();
        idleFor(50);
        if (i + 1 == 20)
            residentAfter20 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("hover card shown -> its next frame", median(toFrame), baseline);
    std::printf("memory (VmRSS) after 20 shows %ld KiB, after %d shows %ld KiB (%.3f)\n",
                residentAfter20, shows, residentAfterAll,
                residentAfter20 > 0 ? double(residentAfterAll) / residentAfter20 : 0.0);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
