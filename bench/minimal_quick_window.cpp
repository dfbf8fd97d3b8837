// The baseline of the start-up benchmark: one Qt Quick window, rendered the
// way the client renders by default (software scene graph).
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>

int main(int argc, char *argv[])
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("Minimal"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/minimal_quick_window.qml")));
    view.show();
    return app.exec();
}
