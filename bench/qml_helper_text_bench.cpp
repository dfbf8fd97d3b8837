// Measures the two text functions of QmlHelper that list delegates call for
// every visible row: elideText and modifyStyle (search-hit highlighting),
// over 1,000 contact names. The baseline is elideText, which every row pays
// anyway; the ratios say what making the font metrics costs within it (so
// whether caching them would pay) and what highlighting costs on top.
//
//   QT_QPA_PLATFORM=offscreen qml_helper_text_bench [-n runs]
#include "libqml/utils/qml_helper.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The measured calls and the hand-built font in main share these three values, so a change here
// keeps the ratios comparable.
const QString KFont = QStringLiteral("DejaVu Sans");
const int KFontSize = 13;
const int KWidth = 180;

// The index picks the first name by its units digit and the last name by its tens digit. The 100
// pairs repeat, and the number at the end keeps each string distinct: 237 gives "Eve O'Connor &
// Sons 237".
QStringList contactNames()
{
    const QStringList first
        = {QStringLiteral("Anna"),      QStringLiteral("Lars"),     QStringLiteral("Bartholomew"),
           QStringLiteral("Ingrid"),    QStringLiteral("Mohammed"), QStringLiteral("Zoë"),
           QStringLiteral("Christoph"), QStringLiteral("Eve"),      QStringLiteral("Joanna-Marie"),
           QStringLiteral("Tomasz")};
    // Lengths run from "Li" to "Montgomery-Whitfield", so the texts differ widely in width; the
    // ampersand is a character HTML reserves.
    const QStringList last = {QStringLiteral("Berg"),
                              QStringLiteral("Featherstonehaugh"),
                              QStringLiteral("Nakamura"),
                              QStringLiteral("O'Connor & Sons"),
                              QStringLiteral("Andersson"),
                              QStringLiteral("Montgomery-Whitfield"),
                              QStringLiteral("Li"),
                              QStringLiteral("van der Heijden"),
                              QStringLiteral("Schwarzenegger"),
                              QStringLiteral("Nguyen")};
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("%1 %2 %3").arg(first.at(i % 10), last.at((i / 10) % 10)).arg(i);
    return names;
}

// The median of runs, in milliseconds for one pass over all names.
double medianMs(int runs, const std::function<void()> &pass)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(samples.begin(), samples.end());
    // Needs at least one run, since at() throws on an empty vector. 15 runs give index 7, the
    // middle; an even count gives the upper of the two middle samples.
    return samples.at(samples.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any font work. It also removes Qt's own options from argv, so "-n" is
    // looked for in what remains.
    QGuiApplication app(argc, argv);
    int runs = 15;
    // Recognised only as the first argument left; text that is not a number becomes 0 and is
    // raised to 1.
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    const QStringList names = contactNames();
    QML::QmlHelper helper;
    // Volatile, so the compiler must store every result's size and cannot drop the measured work
    // as unused.
    volatile int sink = 0;

    const double elide = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink + helper.elideText(name, KWidth, KFont, KFontSize).size();
    });
    const double metrics = medianMs(runs, [&] {
        for (const QString &name : names) {
            QFont font(KFont);
            font.setPixelSize(KFontSize);
            // Asking for the height makes Qt resolve the font, which constructing the metrics
            // alone may put off.
            sink = sink + QFontMetrics(font).height() + name.size();
        }
    });
    // The term is in some names ("van der Heijden") and absent from others ("Tomasz Berg"), so
    // hits and misses are both timed.
    const double highlight = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink
                + helper
                      .modifyStyle(name, QStringLiteral("an"), QStringLiteral("color:#0a84ff"),
                                   KFont, KFontSize, KWidth)
                      .size();
    });
    // First names come first, so "Lars Berg 1" holds both words but no name holds the whole
    // phrase.
    const double highlightWords = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink
                + helper
                      .modifyStyle(name, QStringLiteral("berg lars"),
                                   QStringLiteral("color:#0a84ff"), KFont, KFontSize, KWidth)
                      .size();
    });

    // With 1,000 names per pass, a figure in milliseconds is also the microseconds per name. The
    // count in this text is fixed and must follow the loop in contactNames.
    std::printf("1,000 contact names, median of %d runs (ms per pass)\n", runs);
    std::printf("  baseline: elideText                        %8.3f\n", elide);
    std::printf("  font metrics made per name (within it)     %8.3f  ratio %.2f\n", metrics,
                metrics / elide);
    std::printf("  modifyStyle, one term                      %8.3f  ratio %.2f\n", highlight,
                highlight / elide);
    std::printf("  modifyStyle, word fallback                 %8.3f  ratio %.2f\n", highlightWords,
                highlightWords / elide);
    return 0;
}
