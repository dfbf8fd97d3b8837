/*
 * Checks the style singleton from two sides: C++ tests build the table and its typed colours
 * directly, and QML tests read them as a view would. The QML tests share one path: a test makes an
 * engine, createReader turns the reader text into an object on it, and the test then reads that
 * object's properties. Types are registered once, before the first reader is made. Whether a Style
 * exists at that moment decides which colours are drawn, so the tests that need one keep it as a
 * local that ends with the test.
 */
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "libqml/utils/style_colors.h"

#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Quor::Core::Logging::LogCapture;

namespace {

// What a view reads from the Style singleton.
const char kReader[] = "import QtQuick 2.15\n"
                       "import Tarvent.Styles 2.0\n"
                       "QtObject {\n"
                       "    readonly property color background: Style.colors.primaryBackground\n"
                       "    readonly property string icon: Style.brandedImage(\"ar6.png\")\n"
                       "    readonly property string language: \"text\" + Style.languageChange\n"
                       "    readonly property QtObject singleton: Style\n"
                       "}\n";

// Lowers the first letter only, so "PrimaryBackground" becomes "primaryBackground". An empty
// identifier stays empty.
QString propertyNameOf(const QString &id)
{
    return id.left(1).toLower() + id.mid(1);
}

} // namespace

// Tarvent.Styles' Style: one object per engine whose typed colours are the
// style's table (or the fallback palette without a style), and which follows
// branding and the interface language.
class tst_StyleSingleton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyColourOfTheTableIsTyped();
    void withoutStyleTheFallbackPaletteDraws_data();
    void withoutStyleTheFallbackPaletteDraws();
    void unknownIdentifierIsTransparentAndLogged();
    void oneObjectPerEngine();
    void brandingReachesColoursAndIcons();
    void languageChangeNotifiesTexts();

private:
    std::unique_ptr<QObject> createReader(QQmlEngine &engine);
};

void tst_StyleSingleton::initTestCase()
{
    Kelvo::Setting::Settings::setRunMode(Kelvo::Setting::Settings::FullClient);
    QML::registerQmlTypes();
}

// The reader has no parent and belongs to the caller. It must go before its engine, so the tests
// declare the engine first and let reverse destruction do the rest. Null means the text did not
// compile, which each caller checks.
std::unique_ptr<QObject> tst_StyleSingleton::createReader(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/modules"));
    QQmlComponent component(&engine);
    // The URL only gives the inline text a name for error messages and a base for relative
    // references.
    component.setData(kReader, QUrl(QStringLiteral("qrc:/style_reader.qml")));
    std::unique_ptr<QObject> reader(component.create());
    // Printed here because the component, and its errors with it, ends on return.
    if (!reader)
        qWarning().noquote() << component.errorString();
    return reader;
}

// A colour added to the table without its typed property fails here.
void tst_StyleSingleton::everyColourOfTheTableIsTyped()
{
    QML::Style style(false, nullptr);
    QML::StyleColors colors(&style, nullptr);
    const QStringList ids = style.colorNames(QML::Style::Advanced);
    // Without a lower bound an empty table would pass, as the loop would compare nothing.
    QVERIFY(ids.size() > 100);
    for (const QString &id : ids) {
        const QByteArray name = propertyNameOf(id).toLatin1();
        const int index = colors.metaObject()->indexOfProperty(name);
        QVERIFY2(index >= 0, name.constData());
        // Reads the property by its index and the table by the original identifier, so a property
        // tied to an entry of another colour fails too.
        QCOMPARE(colors.metaObject()->property(index).read(&colors).value<QColor>(),
                 style.getColor(id));
    }
}

void tst_StyleSingleton::withoutStyleTheFallbackPaletteDraws_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("primaryBackground") << QByteArray("primaryBackground") << QColor("#0a6ed1");
    QTest::newRow("contentBackground") << QByteArray("contentBackground") << QColor("#ffffff");
    QTest::newRow("conferenceRoomHighlightText")
        << QByteArray("conferenceRoomHighlightText") << QColor("#9fc4ea");
    // Not in the fallback palette: drawn transparent.
    QTest::newRow("callButton") << QByteArray("callButton") << QColor(Qt::transparent);
}

void tst_StyleSingleton::withoutStyleTheFallbackPaletteDraws()
{
    QFETCH(QByteArray, property);
    QFETCH(QColor, colour);
    // A Style left alive by another test would make the fallback rows meaningless, so this is
    // checked before the colours are built.
    QVERIFY(!QML::Style::current());
    QML::StyleColors colors(nullptr, nullptr);
    // A misspelt property gives an invalid QColor, which differs from Qt::transparent, so even the
    // transparent row proves that the property exists.
    QCOMPARE(colors.property(property.constData()).value<QColor>(), colour);
}

void tst_StyleSingleton::unknownIdentifierIsTransparentAndLogged()
{
    // Must exist before the lookup, or the logged line is missed.
    LogCapture capture;
    QML::StyleColors colors(nullptr, nullptr);
    QCOMPARE(colors.color(QStringLiteral("NoSuchColour")), QColor(Qt::transparent));
    QVERIFY(capture.contains(QStringLiteral("No colour for identifier: NoSuchColour")));
}

void tst_StyleSingleton::oneObjectPerEngine()
{
    QQmlEngine engine;
    const std::unique_ptr<QObject> first = createReader(engine);
    const std::unique_ptr<QObject> second = createReader(engine);
    QVERIFY(first && second);
    // Two null pointers would compare equal below, so one is checked first.
    QVERIFY(first->property("singleton").value<QObject *>());
    QCOMPARE(first->property("singleton").value<QObject *>(),
             second->property("singleton").value<QObject *>());
}

// A new brand colour reaches what views bound to it, and the branded icons
// are asked for anew; without the branded image provider there are no icons.
void tst_StyleSingleton::brandingReachesColoursAndIcons()
{
    Utils::SharedQmlEngineHelper engineHelper(nullptr);
    QML::Style style(true, nullptr);
    {
        QQmlEngine plainEngine;
        const std::unique_ptr<QObject> reader = createReader(plainEngine);
        QVERIFY(reader);
        QCOMPARE(reader->property("icon").toString(), QString());
    }
    QQmlEngine engine;
    auto *images = Providers::BrandedImageProvider::instance();
    // Added before the reader is made, because the icon binding is evaluated during creation.
    engine.addImageProvider(Providers::BrandedImageProvider::providerId, images);
    const std::unique_ptr<QObject> reader = createReader(engine);
    QVERIFY(reader);
    QCOMPARE(reader->property("background").value<QColor>(),
             style.getColor(QStringLiteral("PrimaryBackground")));
    const QString icon = reader->property("icon").toString();
    QCOMPARE(icon, images->pathPrefix() + QStringLiteral("ar6.png"));

    style.changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#123456"));
    QTRY_COMPARE(reader->property("background").value<QColor>(), QColor("#123456"));
    QTRY_COMPARE(reader->property("icon").toString(),
                 images->pathPrefix() + QStringLiteral("ar6.png"));
    // The comparison above would also pass with an unchanged prefix; this shows that the address
    // really is a new one.
    QVERIFY(reader->property("icon").toString() != icon);
}

void tst_StyleSingleton::languageChangeNotifiesTexts()
{
    QQmlEngine engine;
    const std::unique_ptr<QObject> reader = createReader(engine);
    QVERIFY(reader);
    QObject *singleton = reader->property("singleton").value<QObject *>();
    QVERIFY(singleton);
    QSignalSpy changed(singleton, SIGNAL(languageChanged()));
    // What installing a translator sends the application.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
    // wait() counts only emissions that arrive while it runs. The signal therefore has to come
    // later from the event loop; one emitted inside sendEvent would not satisfy it.
    QVERIFY(changed.wait());
    // The exact text "text" shows that languageChange adds nothing visible: it is an empty string
    // that serves to make the binding run again.
    QCOMPARE(reader->property("language").toString(), QStringLiteral("text"));
}

QTEST_MAIN(tst_StyleSingleton)
#include "tst_style_singleton.moc"
