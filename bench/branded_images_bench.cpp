// Measures how long recolouring every branded image at 24x24 takes, which is
// what a colour change costs the windows, against loading and scaling the same
// images without recolouring; prints the medians and their ratio.
//
//   branded_images_bench [-n runs]
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Flattens the groups of the JSON resource into one list: each entry of a group's "input_images"
// array is appended as it stands, so an image listed in two groups appears, and is timed, twice.
// If the resource can't be read, the parsed object is empty and so is the list.
QStringList brandedPaths()
{
    QFile file(QStringLiteral(":/png_color_groupings.json"));
    file.open(QIODevice::ReadOnly);
    QStringList paths;
    const QJsonObject groups = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &group : groups) {
        const QJsonArray images = group.toObject().value(QLatin1String("input_images")).toArray();
        for (const QJsonValue &image : images)
            paths.append(image.toString());
    }
    return paths;
}

// Times each pass separately and sorts the samples, so a slow first pass or a stray delay hardly
// moves the result. The middle is taken at size / 2: sample 12 of 25, or the upper of the two
// middle ones for an even count (index 2 of 4).
double medianMilliseconds(int runs, const std::function<void()> &pass)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        pass();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int index = arguments.indexOf(QStringLiteral("-n"));
    const int runs = index >= 0 ? arguments.value(index + 1).toInt() : 25;
    Utils::SharedQmlEngineHelper engineHelper(nullptr);
    QML::Style style(true, nullptr);
    Providers::BrandedImageProvider *provider = Providers::BrandedImageProvider::instance();
    const QStringList paths = brandedPaths();
    const QSize size(24, 24);

    // Both passes add the widths of their images here, so the results are used; a null image adds
    // 0.
    qint64 checksum = 0;
    const double baseline = medianMilliseconds(runs, [&] {
        for (const QString &path : paths) {
            // Decodes the file anew in every run, since a QImage built from a path doesn't go
            // through the pixmap cache.
            const QImage image = QImage(QStringLiteral(":/png_input_images/") + path)
                                     .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            checksum += image.width();
        }
    });
    const double branded = medianMilliseconds(runs, [&] {
        const QString prefix = QStringLiteral("0/");
        for (const QString &path : paths) {
            // The provider is called directly, which keeps the QML engine's own image handling out
            // of the timing.
            QSize out;
            checksum += provider->requestImage(prefix + path, &out, size).width();
        }
    });
    std::printf("images: %d at %dx%d, runs: %d\n", paths.size(), size.width(), size.height(), runs);
    std::printf("load and scale (baseline): %.2f ms\n", baseline);
    std::printf("recolour (branded provider): %.2f ms\n", branded);
    std::printf("ratio: %.2f\n", branded / baseline);
    // Deleted while the style, the engine helper and the application still exist; those go only
    // when main returns.
    delete provider;
    // Fails if no image in either pass had a width, as with an empty path list, where the timings
    // would mean nothing.
    return checksum > 0 ? 0 : 1;
}
