#include "blank_image_provider.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/qml_types.h"

#include <QtCore/QDir>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

// Gives every test engine the program's import path and registered types.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/modules"));
        engine->addImageProvider(QStringLiteral("avatars"), new BlankImageProvider);
        engine->addImageProvider(QStringLiteral("badge"), new BlankImageProvider);
        QML::registerQmlTypes();
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"),
                                                  QStringLiteral(PELLAM_SCREENSHOT_DIR));
    }

    // The tooltip window that the first ToolTip made goes while the
    // application still exists.
    void cleanupTestCase() { QML::ToolTipView::destroyInstance(); }
};

int main(int argc, char **argv)
{
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tarvent_modules", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "main.moc"
