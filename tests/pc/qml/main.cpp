#include "blank_image_provider.h"
#include "branded_image_forwarder.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/qml_types.h"
#include "libqml/utils/qml_helper.h"
#include "libqml/utils/style.h"
#include "testlib_environment.h"

#include <QtCore/QDir>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>

// Clears the test engine's component cache as new colours do in the program.
class ComponentCache : public QObject
{
    Q_OBJECT

public:
    explicit ComponentCache(QQmlEngine *engine)
        : QObject(engine)
        , m_Engine(engine)
    { }

    Q_INVOKABLE void clear() { QML::QmlHelper::clearComponentCache(m_Engine); }

private:
    QQmlEngine *m_Engine;
};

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
#ifdef PELLAM_QML_BRANDED_IMAGES
        // Views that show the program's own pictures get the branded images.
        engine->addImageProvider(Providers::BrandedImageProvider::providerId,
                                 new BrandedImageForwarder);
        engine->rootContext()->setContextProperty(QStringLiteral("brandedImgs"),
                                                  Providers::BrandedImageProvider::instance());
        if (!m_Style)
            m_Style = std::make_unique<QML::Style>(true, nullptr);
        engine->rootContext()->setContextProperty(QStringLiteral("newNimbraStyle"), m_Style.get());
#endif
        engine->rootContext()->setContextProperty(QStringLiteral("componentCache"),
                                                  new ComponentCache(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"),
                                                  QStringLiteral(PELLAM_SCREENSHOT_DIR));
    }

    // The tooltip window that the first ToolTip made goes while the
    // application still exists.
    void cleanupTestCase()
    {
        QML::ToolTipView::destroyInstance();
        m_Style.reset();
    }

private:
    // The style the branded images are coloured by, made with the application.
    std::unique_ptr<QML::Style> m_Style;
};

int main(int argc, char **argv)
{
    setTestlibEnvironmentEarly();
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tarvent_modules", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "main.moc"
