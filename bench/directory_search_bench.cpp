// Directory search of the simulated server: time per query through its
// prefix and word index, at 1,000, 10,000 and 50,000 entries, against a
// linear scan of the same entries (the baseline) in the same run.
//
//   directory_search_bench [--benchmark_* options]
#include "sim/directory_index.h"

#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using Kelvo::Sim::DirectoryEntry;
using Kelvo::Sim::DirectoryIndex;

// Times the same ten queries on the same generated entries in two ways, through
// DirectoryIndex::search() and by comparing each entry's words. Both benchmarks prepare their
// entries before the timed loop, so building the index and splitting the entries stay out of the
// figures. RatioReporter keeps the times by benchmark name, and main() prints the ratios after the
// runs. The function names and the sizes given to Arg() must therefore match those in
// printRatios().
const QStringList s_Queries{
    QStringLiteral("lar"),      QStringLiteral("nilsen"), QStringLiteral("an ber"),
    QStringLiteral("ops"),      QStringLiteral("22 41"),  QStringLiteral("kowal"),
    QStringLiteral("ingrid h"), QStringLiteral("tor"),    QStringLiteral("sales"),
    QStringLiteral("zz"),
};

// A deterministic company of n people.
QVector<DirectoryEntry> company(int n)
{
    static const QStringList first{
        QStringLiteral("Anna"),  QStringLiteral("Lars"),   QStringLiteral("Ingrid"),
        QStringLiteral("Tor"),   QStringLiteral("Ines"),   QStringLiteral("Bjorn"),
        QStringLiteral("Clara"), QStringLiteral("David"),  QStringLiteral("Elin"),
        QStringLiteral("Frida"), QStringLiteral("Gustav"), QStringLiteral("Hanna")};
    static const QStringList last{
        QStringLiteral("Berg"),   QStringLiteral("Nilsen"), QStringLiteral("Kowalski"),
        QStringLiteral("Holm"),   QStringLiteral("Lind"),   QStringLiteral("Moe"),
        QStringLiteral("Olsen"),  QStringLiteral("Larsen"), QStringLiteral("Haugen"),
        QStringLiteral("Strand"), QStringLiteral("Dahl"),   QStringLiteral("Vik")};
    static const QStringList departments{QStringLiteral("Operations"), QStringLiteral("Sales"),
                                         QStringLiteral("IT"), QStringLiteral("Finance")};
    QVector<DirectoryEntry> entries(n);
    // The fixed seed gives the same entries in each run of the program. The draws share this one
    // state, so an added or removed call of next() changes what follows it.
    quint32 random = 12345;
    auto next = [&random](int bound) {
        // Unsigned arithmetic wraps at 2^32. The low eight bits are dropped because they repeat
        // with short periods in such a generator. The first draw is 3554416254, shifted 13884438,
        // and modulo 12 that is 6, so user0 is called Clara.
        random = random * 1103515245u + 12345u;
        return int((random >> 8) % quint32(bound));
    };
    for (int i = 0; i < n; ++i) {
        DirectoryEntry &entry = entries[i];
        entry.id = QStringLiteral("user%1").arg(i);
        entry.firstName = first.at(next(first.size()));
        entry.lastName = last.at(next(last.size())) + QString::number(next(97));
        entry.department = departments.at(next(departments.size()));
        entry.email = entry.id + QStringLiteral("@bench.example");
        entry.jid = entry.email;
        entry.phone = QStringLiteral("+47 22 %1 %2")
                          .arg(40 + i % 60)
                          .arg(i % 10000, 4, 10, QLatin1Char('0'));
    }
    return entries;
}

const QVector<DirectoryEntry> &entriesOf(int n)
{
    // The library may call a benchmark function several times to settle its iteration count; the
    // cache builds each size once for both benchmarks. Nothing is removed from it, so the returned
    // references stay valid.
    static QMap<int, QVector<DirectoryEntry>> cache;
    if (!cache.contains(n))
        cache.insert(n, company(n));
    return cache[n];
}

void BM_IndexedSearch(benchmark::State &state)
{
    DirectoryIndex index;
    index.rebuild(entriesOf(int(state.range(0))));
    int query = 0;
    // The queries take turns, so the reported time is a mean over them. "ops" and "zz" occur
    // nowhere in the generated text, so searches without a hit are included.
    for (auto _ : state) {
        const DirectoryIndex::Page page
            = index.search(s_Queries.at(query++ % s_Queries.size()), 0, 50);
        benchmark::DoNotOptimize(page.more);
    }
}

// The baseline: every entry's words compared with every query word.
void BM_LinearScan(benchmark::State &state)
{
    const QVector<DirectoryEntry> &entries = entriesOf(int(state.range(0)));
    QVector<QVector<QByteArray>> words;
    for (const DirectoryEntry &entry : entries)
        words.append(DirectoryIndex::words(entry.firstName + QLatin1Char(' ') + entry.lastName
                                           + QLatin1Char(' ') + entry.department + QLatin1Char(' ')
                                           + entry.email + QLatin1Char(' ') + entry.phone));
    int query = 0;
    for (auto _ : state) {
        // The query is split inside the timed loop, since search() is handed plain text too.
        const QVector<QByteArray> prefixes
            = DirectoryIndex::words(s_Queries.at(query++ % s_Queries.size()));
        int total = 0;
        for (const QVector<QByteArray> &entryWords : words) {
            // An entry counts when each query word begins at least one of its words: "an ber"
            // needs a match for "an" and one for "ber". After a miss, && skips the remaining
            // any_of() calls.
            bool all = true;
            for (const QByteArray &prefix : prefixes) {
                all = all
                    && std::any_of(
                          entryWords.cbegin(), entryWords.cend(),
                          [&prefix](const QByteArray &word) { return word.startsWith(prefix); });
            }
            total += all ? 1 : 0;
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

// Arg() is read back as state.range(0) and added to the name, as in BM_IndexedSearch/1000, the key
// that time() looks up. Both benchmarks use one unit, so their times can be divided directly.
BENCHMARK(BM_IndexedSearch)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

namespace {

// The console report, then the ratios: how much faster the index is than the
// scan at each size, and how each grows from the smallest to the largest size.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void printRatios() const
    {
        const int sizes[] = {1000, 10000, 50000};
        for (int size : sizes) {
            std::printf("%6d entries: index %.1f times faster than the scan\n", size,
                        time("BM_LinearScan", size) / time("BM_IndexedSearch", size));
        }
        // A growth near 50 means time in proportion to the entries; a smaller one means the time
        // grows more slowly than the directory.
        std::printf("growth from 1,000 to 50,000 entries (50 times): index %.1f times, scan "
                    "%.1f times\n",
                    time("BM_IndexedSearch", 50000) / time("BM_IndexedSearch", 1000),
                    time("BM_LinearScan", 50000) / time("BM_LinearScan", 1000));
    }

private:
    double time(const std::string &name, int size) const
    {
        // A size that was not run, for example because of a filter option, gives 0.0.
        const auto it = m_Times.find(name + "/" + std::to_string(size));
        return it == m_Times.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> m_Times;
};

} // namespace

int main(int argc, char **argv)
{
    // Initialize() takes the options it knows out of argv; whatever is left ends the program
    // before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
