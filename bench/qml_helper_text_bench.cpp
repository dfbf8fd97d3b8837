// Measures the two text functions of QmlHelper that list delegates call for
// every visible row: elideText and modifyStyle (search-hit highlighting),
// over 1,000 contact names. The baseline is the same elision with the font
// measured again for every name, as it was before the helper kept the
// metrics; the ratios say what the cache saves and what highlighting costs
// on top of eliding.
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

const QString KFont = QStringLiteral("DejaVu Sans");
const int KFontSize = 13;
const int KWidth = 180;

QStringList contactNames()
{
    const QStringList first
        = {QStringLiteral("Anna"),      QStringLiteral("Lars"),     QStringLiteral("Bartholomew"),
           QStringLiteral("Ingrid"),    QStringLiteral("Mohammed"), QStringLiteral("Zoë"),
           QStringLiteral("Christoph"), QStringLiteral("Eve"),      QStringLiteral("Joanna-Marie"),
           QStringLiteral("Tomasz")};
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
    return samples.at(samples.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int runs = 15;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    const QStringList names = contactNames();
    QML::QmlHelper helper;
    volatile int sink = 0;

    const double uncached = medianMs(runs, [&] {
        for (const QString &name : names) {
            QFont font(KFont);
            font.setPixelSize(KFontSize);
            sink = sink + QFontMetrics(font).elidedText(name, Qt::ElideRight, KWidth).size();
        }
    });
    const double elide = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink + helper.elideText(name, KWidth, KFont, KFontSize).size();
    });
    const double highlight = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink
                + helper
                      .modifyStyle(name, QStringLiteral("an"), QStringLiteral("color:#0a84ff"),
                                   KFont, KFontSize, KWidth)
                      .size();
    });
    const double highlightWords = medianMs(runs, [&] {
        for (const QString &name : names)
            sink = sink
                + helper
                      .modifyStyle(name, QStringLiteral("berg lars"),
                                   QStringLiteral("color:#0a84ff"), KFont, KFontSize, KWidth)
                      .size();
    });

    std::printf("1,000 contact names, median of %d runs (ms per pass)\n", runs);
    std::printf("  baseline: elide, font measured per name   %8.3f\n", uncached);
    std::printf("  elideText (cached metrics)                 %8.3f  ratio %.2f\n", elide,
                elide / uncached);
    std::printf("  modifyStyle, one term                      %8.3f  ratio %.2f\n", highlight,
                highlight / uncached);
    std::printf("  modifyStyle, word fallback                 %8.3f  ratio %.2f\n", highlightWords,
                highlightWords / uncached);
    return 0;
}
