#pragma once

// Counts the live QObjects of the process by class through Qt's object
// hooks, so that a benchmark can name what stays behind over repeated
// operations: install() before the first object is made, take() at the
// moments to compare, printGrowth() for the classes that grew (components
// counted by the address they load).
#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtQml/QQmlComponent>

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <utility>
#include <vector>

// Qt's table of debugging hooks (qhooks_p.h, not installed with Qt).
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace Bench {

class ObjectCensus
{
public:
    using Counts = QMap<QByteArray, int>;

    static void install()
    {
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }

    // Live objects by class; to be taken on the GUI thread while the
    // program is quiet, as objects of other threads are read too.
    static Counts take()
    {
        QMutexLocker lock(&mutex());
        Counts counts;
        for (const QObject *object : objects())
            ++counts[nameOf(object)];
        return counts;
    }

    // The classes of which after holds more than before, most first.
    static void printGrowth(const Counts &before, const Counts &after, int cycles, int most)
    {
        std::vector<std::pair<int, QByteArray>> grown;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const int growth = it.value() - before.value(it.key());
            if (growth > 0)
                grown.emplace_back(growth, it.key());
        }
        std::sort(grown.begin(), grown.end(), [](const auto &a, const auto &b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        if (grown.empty())
            std::printf("  no class has more live objects\n");
        for (std::size_t i = 0; i < grown.size() && int(i) < most; ++i)
            std::printf("  %-60s +%d (%.2f a cycle)\n", grown[i].second.constData(), grown[i].first,
                        double(grown[i].first) / double(std::max(1, cycles)));
    }

private:
    // Indexes of qtHookData.
    enum { AddQObject = 3, RemoveQObject = 4 };

    // The class; for components also the address they load.
    static QByteArray nameOf(const QObject *object)
    {
        QByteArray name(object->metaObject()->className());
        if (const auto *component = qobject_cast<const QQmlComponent *>(object))
            name += ' ' + component->url().toString().toUtf8();
        return name;
    }

    static QMutex &mutex()
    {
        static QMutex lock;
        return lock;
    }

    static std::unordered_set<const QObject *> &objects()
    {
        static std::unordered_set<const QObject *> live;
        return live;
    }

    static void added(QObject *object)
    {
        QMutexLocker lock(&mutex());
        objects().insert(object);
    }

    static void removed(QObject *object)
    {
        QMutexLocker lock(&mutex());
        objects().erase(object);
    }
};

} // namespace Bench
