// Measures the number comparison key: the first key of a process, which
// loads the number plan, with the memory it adds; then the key of a
// directory's worth of numbers in their national, international and
// extension forms, as a ratio to the digits-only normal form of the same
// numbers measured in the same run.
//
//   phone_numbers_bench [-n numbers]
#include <kelvo/utils/phone_number_parser.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <cstdio>

using Kelvo::Utils::PhoneNumberParser;

namespace {

// The resident memory of the process in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QStringList numbers(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString line = QStringLiteral("%1 %2 %3")
                                 .arg(22 + i % 3)
                                 .arg(40 + (i / 100) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(i % 10000, 4, 10, QLatin1Char('0'));
        switch (i % 3) {
        case 0:
            list << line;
            break;
        case 1:
            list << QStringLiteral("+47 ") + line;
            break;
        default:
            list << line + QStringLiteral(" ext. 12");
        }
    }
    return list;
}

template<typename Key>
double microsecondsPerKey(const QStringList &list, Key key)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype total = 0;
    for (const QString &number : list)
        total += key(number).size();
    const double elapsed = double(timer.nsecsElapsed()) / 1000.0;
    return total > 0 ? elapsed / list.size() : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("-n"));
    const int count = at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : 100000;

    const long before = residentKiB();
    QElapsedTimer first;
    first.start();
    const QString key
        = PhoneNumberParser::addressKey(QStringLiteral("22 40 10 02"), QStringLiteral("NO"));
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    const long added = residentKiB() - before;

    const QStringList list = numbers(count);
    const double digits = microsecondsPerKey(list, [](const QString &number) {
        return PhoneNumberParser::normalizePhoneNumber(number);
    });
    const double plan = microsecondsPerKey(list, [](const QString &number) {
        return PhoneNumberParser::addressKey(number, QStringLiteral("NO"));
    });
    std::printf("first key (%s): %.1f ms, %ld KiB resident added\n", qPrintable(key), firstMs,
                added);
    std::printf("%d keys: %.2f us each, digits-only form %.2f us each: ratio %.1f\n", count, plan,
                digits, digits > 0 ? plan / digits : 0.0);
    return 0;
}
