// Shows one page through the web-content library, prepared the way the
// program's entry prepares the renderer, and reports what the window shows.
//
//   web_page_probe URL COLOUR SCREENSHOT [--opengl]
//
// Waits, bounded, until the window's centre has the page's background
// colour, then prints the colour it has and saves the screenshot.
#include "Utils/Web/web_content.h"
#include "Utils/Web/web_content_loader.h"
#include "process_entry.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int LookIntervalMs = 200;
constexpr int Looks = 150;

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = ProcessEntry::argumentList(argc, argv);
    if (arguments.size() < 4)
        return 2;
    const QColor expected(arguments.at(2));
    ProcessEntry::configureRenderer(arguments);
    ProcessEntry::applySceneGraphBackend();
    ProcessEntry::prepareSharedContext();
    QApplication application(argc, argv);
    ProcessEntry::installSharedContext();

    Utils::WebContent *content = Utils::WebContentLoader::get();
    if (!content)
        return 3;
    std::unique_ptr<QQuickWindow> window(content->createWebWindow(QUrl(arguments.at(1))));
    window->show();

    int looks = 0;
    QColor centre;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // A window whose scene graph has no context yet has nothing to grab.
        if (!window->isSceneGraphInitialized()) {
            if (++looks == Looks)
                application.exit(4);
            return;
        }
        const QImage image = window->grabWindow();
        centre = image.pixelColor(image.rect().center());
        if (centre == expected || ++looks == Looks) {
            look.stop();
            image.save(arguments.at(3));
            application.quit();
        }
    });
    look.start(LookIntervalMs);
    if (const int failed = application.exec())
        return failed;
    std::printf("%s\n", qPrintable(centre.name()));
    return 0;
}
