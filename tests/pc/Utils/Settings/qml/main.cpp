#include "settings_fixture.h"

#include "Providers/branded_image_provider.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "testlib_environment.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>
#include <QtWidgets/QApplication>

// Gives every test engine the program's import path and registered types,
// the style and branded images a window offers, and the fixture that builds
// settings objects.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/modules"));
        QML::registerQmlTypes();
        auto *images = Providers::BrandedImageProvider::instance();
        engine->addImageProvider(Providers::BrandedImageProvider::providerId, images);
        engine->rootContext()->setContextProperty(QStringLiteral("newNimbraStyle"),
                                                  QML::Style::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("brandedImgs"), images);
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"),
                                                  new SettingsFixture(engine));
    }
};

int main(int argc, char **argv)
{
    setTestlibEnvironmentEarly();
    // The settings objects follow language changes through a hidden widget.
    QApplication app(argc, argv);
    // The program's style, as the application object creates it.
    QML::Style style(true, nullptr);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "settings_controls", QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "main.moc"
