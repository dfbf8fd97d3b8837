// The baseline of the start-up benchmark: one Qt Quick window, rendered the
// way the client renders by default (software scene graph). With
// MINIMAL_REPORT_FIRST_FRAME set it prints one line at its first frame, for
// a benchmark that times it from its process start.
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>

#include <utility>

int main(int argc, char *argv[])
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("Minimal"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/minimal_quick_window.qml")));
    if (qEnvironmentVariableIsSet("MINIMAL_REPORT_FIRST_FRAME")) {
        QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
            static bool reported = false;
            if (!std::exchange(reported, true))
                QTextStream(stdout) << "first frame" << Qt::endl;
        });
    }
    view.show();
    return app.exec();
}
