// The contact search of a search field on a signed-in client: a typed text
// searched through the server directory and the account's Outlook and LDAP
// directories until every back-end has its results, in a world of 50,000
// directory entries; the whole enterprise directory of 10,000 entries loaded
// once; the peak memory; and the resident memory after 10 and after 100
// searches. Times are medians, printed with their ratio to the minimal Qt
// Quick window's start (to its first frame) measured in the same run.
//
//   contact_search_bench [-n searches] MINIMAL_QUICK_WINDOW
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "bench_support.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>

#include <memory>

using namespace Bench;
using Kelvo::Contacts::Search::SearchType;

namespace {

// Builds a JSON world, signs a client in on it through the simulated server and times a
// SearchManager on that client's session. A timed step starts the work, runs the event loop until
// isSearching() is false for the back-ends concerned, then reads the clock. main() does this in
// two blocks, repeated searches and then one enterprise load, each with its own client that is
// gone before the next block begins. Inside a block the client must be ready before its session is
// used, and the groups and the manager built on that session are destroyed before the client.
const QString s_User = QStringLiteral("ann@bench.example");
const QString s_Password = QStringLiteral("bench-pw");
// Each text begins a name that person() hands out, "lar" both Lars and Larsen. main() takes them
// in turn: 100 searches use the first four texts 17 times and the last two 16 times.
const QStringList s_Texts{QStringLiteral("lar"),   QStringLiteral("ber"), QStringLiteral("ing"),
                          QStringLiteral("kowal"), QStringLiteral("tor"), QStringLiteral("hau")};

QJsonObject person(int i)
{
    static const QStringList first{"Anna",  "Lars",  "Ingrid", "Tor",   "Ines",   "Bjorn",
                                   "Clara", "David", "Elin",   "Frida", "Gustav", "Hanna"};
    static const QStringList last{"Berg",  "Nilsen", "Kowalski", "Holm", "Lind", "Moe",
                                  "Olsen", "Larsen", "Haugen",   "Dahl", "Lie",  "Vik"};
    const QString id = QStringLiteral("p%1").arg(i);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first.at(i % first.size())},
            {QStringLiteral("lastName"),
             last.at((i / first.size()) % last.size()) + QString::number(i)},
            {QStringLiteral("email"), id + QStringLiteral("@bench.example")},
            {QStringLiteral("phone"), QStringLiteral("+47 22 %1").arg(i, 6, 10, QLatin1Char('0'))}};
}

// The account's outside directories hold a hundred entries each.
QJsonObject outside(const QString &prefix)
{
    QJsonArray entries;
    for (int i = 0; i < 100; ++i) {
        const QJsonObject entry = person(i);
        entries.append(
            QJsonObject{{QStringLiteral("firstName"), entry.value("firstName")},
                        {QStringLiteral("lastName"), entry.value("lastName")},
                        {QStringLiteral("mail"), prefix + entry.value("email").toString()}});
    }
    return {{QStringLiteral("entries"), entries}};
}

QJsonObject world(int entries)
{
    // The user's own entry comes first, under the id that the account's contactId names, so the
    // directory holds one entry more than asked for.
    QJsonArray directory{QJsonObject{{QStringLiteral("id"), QStringLiteral("ann")},
                                     {QStringLiteral("firstName"), QStringLiteral("Ann")},
                                     {QStringLiteral("lastName"), QStringLiteral("Own")},
                                     {QStringLiteral("email"), s_User}}};
    for (int i = 0; i < entries; ++i)
        directory.append(person(i));
    const QJsonObject account{{QStringLiteral("username"), s_User},
                              {QStringLiteral("password"), s_Password},
                              {QStringLiteral("contactId"), QStringLiteral("ann")},
                              {QStringLiteral("outlook"), outside(QStringLiteral("outlook."))},
                              {QStringLiteral("ldap"), outside(QStringLiteral("ldap."))}};
    return {{QStringLiteral("name"), QStringLiteral("Search bench")},
            {QStringLiteral("latencyMs"), 0},
            {QStringLiteral("configuration"),
             QJsonObject{{QStringLiteral("219"), true}, {QStringLiteral("226"), 3}}},
            {QStringLiteral("accounts"), QJsonArray{account}},
            {QStringLiteral("directory"), directory}};
}

// A client signed in on its own world.
class SignedInClient
{
public:
    // A failed start is printed and leaves m_Ready false, so ready() has to be asked before
    // session() is used.
    explicit SignedInClient(const QString &folder, int entries)
        : client(nullptr, nullptr)
        , scenario(client)
    {
        scenario.setLatency(0);
        if (!scenario.loadWorld(world(entries))
            || !client.Initialize(folder + QStringLiteral("/credentials_encrypted.db"),
                                  folder + QStringLiteral("/credentials.dat"), nullptr)) {
            std::fprintf(stderr, "the client did not start\n");
            return;
        }
        QSignalSpy proxy(&client, &Kelvo::Client::proxyInitializerFinished);
        client.createProxyInitializer();
        // wait() runs the event loop until the signal arrives or the time is up; after a timeout
        // no sign-in is tried.
        m_Ready = proxy.wait(s_TimeoutMs) && signIn();
        if (!m_Ready)
            std::fprintf(stderr, "the client did not sign in\n");
    }

    bool ready() const { return m_Ready; }
    Kelvo::Sessions::SessionManagerBase *session() const { return client.currentSession(); }

    // Declared before scenario, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    Kelvo::Client client;
    Kelvo::Sim::Scenario scenario;

private:
    bool signIn()
    {
        Kelvo::LoginHandler *login = client.getLoginHandler();
        if (!login->signIn(s_User, s_Password))
            return false;
        // An accepted request is not yet a sign-in, so the state is awaited in the event loop. The
        // session is checked as well, because main() uses it without a test of its own.
        return QTest::qWaitFor(
                   [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedIn; },
                   s_TimeoutMs)
            && session();
    }

    bool m_Ready = false;
};

bool searching(const Utils::Search::SearchManager &manager)
{
    // One running back-end is enough for true. The enterprise search is not among these types;
    // main() waits for it separately.
    for (SearchType type : {Kelvo::Contacts::Search::Jask, Kelvo::Contacts::Search::Outlook,
                            Kelvo::Contacts::Search::Ldap}) {
        if (manager.isSearching(type))
            return true;
    }
    return false;
}

// One text typed: until every back-end has delivered.
double searchOnce(Utils::Search::SearchManager &manager, const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    manager.setSearchText(text);
    // qWaitFor() tests the condition before it first runs the event loop, so the measure relies on
    // isSearching() being true once setSearchText() has returned. A timeout gives -1.
    if (!QTest::qWaitFor([&manager] { return !searching(manager); }, s_TimeoutMs))
        return -1;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    // Cleared after the clock is read, which keeps this cost out of the result and lets the next
    // text start from an empty one.
    manager.setSearchText(QString());
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    int searches = 100;
    QString minimalWindow;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0 && i + 1 < argc)
            searches = std::max(20, QByteArray(argv[++i]).toInt());
        else
            minimalWindow = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    if (minimalWindow.isEmpty()) {
        std::fprintf(stderr, "usage: %s [-n searches] MINIMAL_QUICK_WINDOW\n", argv[0]);
        return 2;
    }
    // Declared before the clients so that it outlives them: the directory with their files is
    // removed when home is destroyed.
    QTemporaryDir home;
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType,
                                      home.filePath(QStringLiteral("settings")));
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ProxyType,
                                      home.filePath(QStringLiteral("proxy")));
    QVector<double> starts;
    for (int i = 0; i < 7; ++i)
        starts.append(minimalWindowStart(minimalWindow));
    const double baseline = median(starts);
    // The later times are printed as ratios to this value, so the run ends if there is no usable
    // one.
    if (baseline <= 0)
        return 1;
    std::printf("minimal window start (median of 7)            %8.1f ms\n", baseline);

    {
        auto client = std::make_unique<SignedInClient>(home.path(), 50000);
        if (!client->ready())
            return 1;
        Kelvo::Models::SearchGroups groups(client->session()->getConfig());
        Utils::Search::SearchManager manager(client->session(), &groups,
                                             client->session()->searchController());
        QVector<double> times;
        long afterTen = 0;
        for (int i = 0; i < searches; ++i) {
            times.append(searchOnce(manager, s_Texts.at(i % s_Texts.size())));
            // The simulated server's journal keeps every request; it is not the client's memory.
            client->scenario.clearJournal();
            if (i == 9)
                afterTen = statusKiB("VmRSS");
        }
        // Read while client and manager still live, so what they hold counts. 200,000 KiB after
        // ten searches and 201,000 here would print as +1000 KiB, ratio 1.005.
        const long afterAll = statusKiB("VmRSS");
        print("search of 50,000 entries and two outside lists", median(times), baseline);
        std::printf("memory (VmRSS) after 10 searches %ld KiB, after %d: %+ld KiB (ratio %.3f)\n",
                    afterTen, searches, afterAll - afterTen, double(afterAll) / afterTen);
    }
    {
        // A folder of its own keeps this client's credential files apart from those of the first.
        SignedInClient client(home.path() + QStringLiteral("/enterprise"), 10000);
        if (!client.ready())
            return 1;
        Kelvo::Models::SearchGroups groups(client.session()->getConfig());
        Utils::Search::SearchManager manager(client.session(), &groups,
                                             client.session()->searchController());
        QElapsedTimer timer;
        timer.start();
        // The clock also covers the creation of the model. If that gives null, the && below skips
        // the wait.
        QAbstractItemModel *directory = manager.createEnterpriseSearch();
        const bool loaded
            = directory
            && QTest::qWaitFor(
                  [&manager] {
                      return !manager.isSearching(Kelvo::Contacts::Search::JaskEnterprise);
                  },
                  s_TimeoutMs);
        if (!loaded)
            return 1;
        print("enterprise directory of 10,000 entries loaded", timer.nsecsElapsed() / 1e6,
              baseline);
        std::printf("enterprise rows %d\n", directory->rowCount());
    }
    // VmHWM is the highest resident size since the process began, so building the JSON worlds
    // counts in it along with the searches.
    std::printf("peak memory (VmHWM) %ld KiB\n", statusKiB("VmHWM"));
    return 0;
}
