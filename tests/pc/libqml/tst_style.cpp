/*
 * Checks the style object that hands out named colours, the font family and the colours of images.
 * Colours belong to levels, and many tests change a colour or a whole level and then look at what
 * followed: colours derived from it, the number of change signals, or a logged warning. Others
 * take colours in and out as CSV files or as branding, which in one run mode is also kept in a
 * cache for the next start. The style is a single shared instance, so init() and cleanup() build
 * and delete it around each test, together with the engine helper it needs for signalling colour
 * changes.
 */
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/on_the_fly_branding_cache_helper.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontDatabase>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using QML::Style;
using Quor::Core::Logging::LogCapture;

class tst_Style : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colorNamesByLevel_data();
    void colorNamesByLevel();
    void unknownIdentifierWarns();
    void valueCheck_data();
    void valueCheck();
    void equalValueIsCaseSensitive();
    void derivedColorsFollowUntilSetExplicitly();
    void setDefaultsByLevel();
    void invertAllAtBasic();
    void randomizeAllKeepsAlpha();
    void importCsv_data();
    void importCsv();
    void importedFontFamilyAlwaysSignals();
    void exportAtBasicWithFont();
    void noEngineNoSignal();
    void brandingColorsReplaceDefaults();
    void brandingCacheOpensTheNextStart();
    void imageColorByState_data();
    void imageColorByState();
    void imageBase_data();
    void imageBase();
    void secondInstanceIsAnError();
    void fontsRegistered();

private:
    QUrl writeFile(const QByteArray &content);

    // Replaced in init(), which removes the folder of the previous test with its files.
    QScopedPointer<QTemporaryDir> m_Dir;
    // Guarded pointers become null when their object is deleted, so a test may delete the helper
    // or the style itself and cleanup() then deletes null, which does nothing.
    QPointer<Utils::SharedQmlEngineHelper> m_EngineHelper;
    QPointer<Style> m_Style;
};

void tst_Style::init()
{
    // The run mode is global and brandingCacheOpensTheNextStart() changes it. It is set before the
    // style is made, because a starting style may take its colours from the branding cache.
    Kelvo::Setting::Settings::setRunMode(Kelvo::Setting::Settings::FullClient);
    m_Dir.reset(new QTemporaryDir);
    m_EngineHelper = new Utils::SharedQmlEngineHelper(nullptr);
    m_Style = new Style(true, nullptr);
}

void tst_Style::cleanup()
{
    // The style has to be gone before the next init(), since a second one beside it logs an error.
    delete m_Style;
    delete m_EngineHelper;
}

// Writes to the same path each time, so a later call replaces the earlier content. The file is
// closed when the function returns, which makes the content complete before the caller imports it.
QUrl tst_Style::writeFile(const QByteArray &content)
{
    const QString path = m_Dir->filePath(QStringLiteral("colors.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return QUrl::fromLocalFile(path);
}

// Each level includes more names than the one below, with 7, 33 and 129.
void tst_Style::colorNamesByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("basic") << 0 << 7 << "CellSelectedBackground"
                           << "TertiaryBackground";
    QTest::newRow("standard") << 1 << 33 << "AccentText"
                              << "TertiaryBackground";
    // The order goes by character code, where capitals come before small letters; that is why a
    // name starting with "c" comes last here.
    QTest::newRow("advanced") << 2 << 129 << "AccentMissedCalls"
                              << "conferenceRoomWhiteText";
}

void tst_Style::colorNamesByLevel()
{
    QFETCH(int, level);
    const QStringList names = m_Style->colorNames(level);
    QFETCH(int, count);
    QCOMPARE(names.size(), count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(names.first(), first);
    QCOMPARE(names.last(), last);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
}

void tst_Style::unknownIdentifierWarns()
{
    LogCapture capture;
    QVERIFY(!m_Style->getColor(QStringLiteral("NoSuchColor")).isValid());
    QVERIFY(capture.contains(QStringLiteral("Unsupported color id: NoSuchColor")));
    // A blank in the identifier is caught by an assertion, which is logged and returns an invalid
    // colour without ending the program.
    QVERIFY(!m_Style->getColor(QStringLiteral("No Such")).isValid());
    QVERIFY(capture.contains(QStringLiteral("!id.contains(' ') failed")));
}

// A refused value leaves the default in place, so "#dcdcdc" as the expected colour marks the
// refused rows. "#80ff0000" is refused because it carries an alpha part, while "#f00" is taken and
// read as "#ff0000".
void tst_Style::valueCheck_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("argb refused") << "#80ff0000"
                                  << "#dcdcdc";
    QTest::newRow("rgb") << "#f00"
                         << "#ff0000";
    QTest::newRow("rrggbb") << "#00ff00"
                            << "#00ff00";
    QTest::newRow("name") << "blue"
                          << "#0000ff";
    QTest::newRow("nonsense refused") << "#xyz"
                                      << "#dcdcdc";
}

void tst_Style::valueCheck()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    LogCapture capture;
    m_Style->changeColor(QStringLiteral("Separators"), value);
    // The name with alpha is compared to show that the colour is opaque: "#ff0000" has to read
    // "#ffff0000".
    QCOMPARE(m_Style->getColor(QStringLiteral("Separators")).name(QColor::HexArgb),
             QStringLiteral("#ff") + expected.mid(1));
    // The warning has to appear in the refused rows and be absent in the others.
    QCOMPARE(capture.contains(QStringLiteral("invalid color: ") + value),
             expected == QLatin1String("#dcdcdc"));
}

void tst_Style::equalValueIsCaseSensitive()
{
    QSignalSpy changed(m_Style.data(), &Style::colorsChanged);
    m_Style->setColor(QStringLiteral("ContentBackground"), QStringLiteral("#ffffff"),
                      Style::Advanced, true);
    QCOMPARE(changed.count(), 0);
    // The same white written in capitals counts as a change, so the texts are compared and not the
    // colours they mean.
    m_Style->setColor(QStringLiteral("ContentBackground"), QStringLiteral("#FFFFFF"),
                      Style::Advanced, true);
    QCOMPARE(changed.count(), 1);
}

void tst_Style::derivedColorsFollowUntilSetExplicitly()
{
    QSignalSpy changed(m_Style.data(), &Style::colorsChanged);
    // Changing this one colour also sets those derived from it. They take its red, green and blue
    // but keep an alpha of their own, 153 of 255 for the chat text and 76 for the separators.
    m_Style->changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#123456"));
    QVERIFY(changed.count() > 0);
    const QColor chatText = m_Style->getColor(QStringLiteral("ChatPrimaryText"));
    QCOMPARE(chatText.name(), QStringLiteral("#123456"));
    QCOMPARE(chatText.alpha(), 153);
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")), QColor(QStringLiteral("#123456")));
    QCOMPARE(m_Style->getColor(QStringLiteral("UnselectedTabSeparators")).alpha(), 76);

    // The second change is not followed: the button colour got its value from the first one and
    // now keeps it.
    m_Style->changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#654321"));
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")).name(), QStringLiteral("#123456"));

    // Restoring the defaults brings the button back to "#0a203f" and lets it follow the next
    // change again.
    m_Style->setDefaults(Style::Standard);
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")).name(), QStringLiteral("#0a203f"));
    m_Style->changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#654321"));
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")).name(), QStringLiteral("#654321"));
}

void tst_Style::setDefaultsByLevel()
{
    m_Style->changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#123456"));
    m_Style->changeColor(QStringLiteral("FocusRing"), QStringLiteral("#010203"));

    // The basic level restores only its own few colours. FocusRing is not one of them and keeps
    // the value set above.
    m_Style->setDefaults(Style::Basic);
    QCOMPARE(m_Style->getColor(QStringLiteral("FocusRing")).name(), QStringLiteral("#010203"));
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryBackground")).name(),
             QStringLiteral("#0a203f"));

    // Advanced restores every colour but derives nothing.
    m_Style->changeColor(QStringLiteral("PrimaryBackground"), QStringLiteral("#123456"));
    m_Style->setDefaults(Style::Advanced);
    QCOMPARE(m_Style->getColor(QStringLiteral("FocusRing")).name(), QStringLiteral("#96e3ff"));
    QCOMPARE(m_Style->getColor(QStringLiteral("ChatPrimaryText")).name(),
             QStringLiteral("#0a203f"));
    QCOMPARE(m_Style->getColor(QStringLiteral("ChatPrimaryText")).alpha(), 153);
}

void tst_Style::invertAllAtBasic()
{
    // Each part is taken from 255: "#0a203f" is 10, 32, 63 and becomes 245, 223, 192, which is
    // "#f5dfc0". The button follows as a derived colour, while FocusRing lies outside the basic
    // level and stays.
    m_Style->invertAll(Style::Basic);
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryBackground")).name(),
             QStringLiteral("#f5dfc0"));
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")).name(), QStringLiteral("#f5dfc0"));
    QCOMPARE(m_Style->getColor(QStringLiteral("FocusRing")).name(), QStringLiteral("#96e3ff"));
}

void tst_Style::randomizeAllKeepsAlpha()
{
    m_Style->randomizeAll(Style::Advanced);
    const QColor chatText = m_Style->getColor(QStringLiteral("ChatPrimaryText"));
    // Only red, green and blue are drawn at random; the transparency of the default stays.
    QCOMPARE(chatText.alpha(), 153);
    QSet<QString> distinct;
    const QStringList names = m_Style->colorNames(Style::Advanced);
    for (const QString &id : names)
        distinct.insert(m_Style->getColor(id).name());
    // name() leaves the alpha out, so no two identifiers may share the same red, green and blue,
    // even where their alpha differs.
    QCOMPARE(distinct.size(), names.size());
}

// The rows end their records with CR LF, LF, CR or nothing, and each form is read. A record needs
// exactly one comma, and a known colour is taken only if it belongs to the level of the import.
void tst_Style::importCsv_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected"); // empty: the identifier stays unknown

    QTest::newRow("basic record at basic")
        << QByteArray("PrimaryBackground,#112233\r\n") << 0 << "PrimaryBackground"
        << "#112233";
    // An import derives colours just as a single change does: only the background is in the file,
    // yet the button gets its value.
    QTest::newRow("derived follows at basic")
        << QByteArray("PrimaryBackground,#112233\r\n") << 0 << "PrimaryButton"
        << "#112233";
    QTest::newRow("advanced record at basic")
        << QByteArray("FocusRing,#112233\n") << 0 << "FocusRing"
        << "#96e3ff";
    QTest::newRow("advanced record at standard")
        << QByteArray("FocusRing,#112233\r") << 1 << "FocusRing"
        << "#96e3ff";
    QTest::newRow("advanced record at advanced")
        << QByteArray("FocusRing,#112233") << 2 << "FocusRing"
        << "#112233";
    // At the advanced level an identifier not known before is added; at the standard level it is
    // dropped.
    QTest::newRow("unknown at advanced") << QByteArray("BrandNew,#445566\r\n") << 2 << "BrandNew"
                                         << "#445566";
    QTest::newRow("unknown at standard") << QByteArray("BrandNew,#445566\r\n") << 1 << "BrandNew"
                                         << "";
    QTest::newRow("two commas") << QByteArray("FocusRing,#112233,x\r\n") << 2 << "FocusRing"
                                << "#96e3ff";
    QTest::newRow("no comma") << QByteArray("FocusRing #112233\r\n") << 2 << "FocusRing"
                              << "#96e3ff";
    QTest::newRow("later record wins")
        << QByteArray("FocusRing,#111111\r\nFocusRing,#222222\r\n") << 2 << "FocusRing"
        << "#222222";
}

void tst_Style::importCsv()
{
    QFETCH(QByteArray, content);
    QFETCH(int, level);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    m_Style->importCsv(writeFile(content), level);
    // Capturing starts after the import, so the warning looked for below comes from getColor().
    LogCapture capture;
    const QColor color = m_Style->getColor(id);
    if (expected.isEmpty()) {
        QVERIFY(!color.isValid());
        QVERIFY(capture.contains(QStringLiteral("Unsupported color id: ") + id));
    } else {
        QCOMPARE(color.name(), expected);
    }
}

void tst_Style::importedFontFamilyAlwaysSignals()
{
    QSignalSpy fontChanged(m_Style.data(), &Style::fontFamilyChanged);
    // Roboto is already the family in use, and the import signals all the same.
    m_Style->importCsv(writeFile("defaultFontFamily,Roboto\r\n"), Style::Basic);
    QCOMPARE(fontChanged.count(), 1);
    m_Style->importCsv(writeFile("defaultFontFamily,Serif\r\n"), Style::Basic);
    QCOMPARE(m_Style->getFontFamily(), QStringLiteral("Serif"));
    QCOMPARE(fontChanged.count(), 2);
    // This file was not written, so nothing is imported and the count stays.
    m_Style->importCsv(QUrl::fromLocalFile(m_Dir->filePath(QStringLiteral("none.csv"))),
                       Style::Basic);
    QCOMPARE(fontChanged.count(), 2);
}

void tst_Style::exportAtBasicWithFont()
{
    const QString path = m_Dir->filePath(QStringLiteral("export.csv"));
    m_Style->exportCsv(QUrl::fromLocalFile(path), true, Style::Basic);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    const QList<QByteArray> lines = content.split('\n');
    // The lines are the 7 basic colours and the font, whose export is asked for by the second
    // argument.
    QCOMPARE(lines.size(), 9); // 8 lines and the empty rest after the last line end
    QVERIFY(content.endsWith("defaultFontFamily,Roboto\r\n"));
    QCOMPARE(content.count("\r\n"), 8);
    // Splitting at the line feed leaves the carriage return at the end of each line.
    QCOMPARE(lines.first(), QByteArray("CellSelectedBackground,#f0f0f0\r"));
}

void tst_Style::noEngineNoSignal()
{
    // Without the helper there is no shared engine, and the style then changes its colours without
    // signalling.
    delete m_EngineHelper;
    QVERIFY(!Utils::SharedQmlEngineHelper::getSharedQmlEngine());
    QSignalSpy changed(m_Style.data(), &Style::colorsChanged);
    m_Style->invertAll(Style::Advanced);
    QCOMPARE(changed.count(), 0);
}

void tst_Style::brandingColorsReplaceDefaults()
{
    m_Style->changeColor(QStringLiteral("FocusRing"), QStringLiteral("#010203"));
    QSignalSpy changed(m_Style.data(), &Style::colorsChanged);
    // Branding starts from the defaults, so the FocusRing set above is lost. Two colours are given
    // but one signal is sent, and the button follows the new background.
    m_Style->setOnTheFlyBrandingColors(
        {{QStringLiteral("LoginBackground"), QStringLiteral("#336699")},
         {QStringLiteral("PrimaryBackground"), QStringLiteral("#204060")}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_Style->getColor(QStringLiteral("LoginBackground")).name(),
             QStringLiteral("#336699"));
    QCOMPARE(m_Style->getColor(QStringLiteral("PrimaryButton")).name(), QStringLiteral("#204060"));
    QCOMPARE(m_Style->getColor(QStringLiteral("FocusRing")).name(), QStringLiteral("#96e3ff"));
    // In the run mode set by init() the branding is not written to the cache.
    QVERIFY(!QFile::exists(
        Kelvo::Utils::OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath()));
}

void tst_Style::brandingCacheOpensTheNextStart()
{
    // In this mode the branding colours are also written to the cache file, one CSV record for
    // each colour.
    Kelvo::Setting::Settings::setRunMode(Kelvo::Setting::Settings::FullClientUCaaS);
    m_Style->setOnTheFlyBrandingColors(
        {{QStringLiteral("LoginBackground"), QStringLiteral("#336699")}});
    const QString cache
        = Kelvo::Utils::OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath();
    QFile file(cache);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("LoginBackground,#336699\r\n"));

    // The old style is deleted first, as two at once are an error. The new one stands for the next
    // start and has to find the cached colour by itself.
    delete m_Style;
    m_Style = new Style(true, nullptr);
    QCOMPARE(m_Style->getColor(QStringLiteral("LoginBackground")).name(),
             QStringLiteral("#336699"));
    // The cached value is the new default, so restoring defaults keeps it.
    m_Style->setDefaults(Style::Advanced);
    QCOMPARE(m_Style->getColor(QStringLiteral("LoginBackground")).name(),
             QStringLiteral("#336699"));

    m_Style->resetOnTheFlyBranding();
    // The file is still there after the reset and has to be removed here, or it could colour a
    // later start in this mode.
    QVERIFY(QFile::remove(cache));
    Kelvo::Setting::Settings::setRunMode(Kelvo::Setting::Settings::FullClient);
}

// The end of the file name picks the state, and the image's group names a colour for each state.
// "_active_hover" is a state of its own, and a name without a suffix gets a colour too.
void tst_Style::imageColorByState_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("colorId"); // empty: an invalid colour
    QTest::newRow("normal") << "windows/MainWindow/call_normal.png"
                            << "Icon";
    QTest::newRow("hover") << "windows/MainWindow/call_hover.png"
                           << "SelectedIcon";
    QTest::newRow("active") << "windows/MainWindow/Tabs/tab_overflow_down_active.png"
                            << "SymbolicRed";
    QTest::newRow("active hover")
        << "windows/CommunicationsWindow/advanced_call/headset_active_hover.png"
        << "AdvCallAudioIndicatorOn";
    QTest::newRow("no suffix") << "presence/avatar.png"
                               << "PrimaryButton";
    // The group has no colour for hovering, so the lookup goes on with an empty identifier.
    QTest::newRow("group without hover") << "windows/MainWindow/new_tab_small_hover.png"
                                         << "";
}

void tst_Style::imageColorByState()
{
    QFETCH(QString, path);
    QFETCH(QString, colorId);
    // Set to a value of its own, so the hover row shows that an image takes the current colour and
    // not the default.
    m_Style->changeColor(QStringLiteral("SelectedIcon"), QStringLiteral("#112233"));
    LogCapture capture;
    const QColor color = m_Style->getImageColor(path);
    if (colorId.isEmpty()) {
        QVERIFY(!color.isValid());
        // The identifier is empty, so the message ends right after the colon.
        QVERIFY(capture.contains(QStringLiteral("Unsupported color id: ")));
    } else {
        QCOMPARE(color, m_Style->getColor(colorId));
    }
    // This holds in the row without a hover colour as well: an image counts as branded through its
    // group, not through the state asked for.
    QVERIFY(m_Style->isBrandedImage(path));
}

// The base is the path without its state and extension; "_active_hover" goes as a whole. The
// original is the picture to be coloured, mostly the "_normal" one.
void tst_Style::imageBase_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("original"); // empty: not branded
    QTest::newRow("active hover") << "windows/MainWindow/call_active_hover.png"
                                  << "windows/MainWindow/call"
                                  << "windows/MainWindow/call_normal.png";
    // Here the group names the active picture as its original, so even the normal path leads to
    // "_active".
    QTest::newRow("listed active") << "windows/MainWindow/call_end_normal.png"
                                   << "windows/MainWindow/call_end"
                                   << "windows/MainWindow/call_end_active.png";
    QTest::newRow("ungrouped") << "windows/Nowhere/thing_hover.png"
                               << "windows/Nowhere/thing"
                               << "";
}

void tst_Style::imageBase()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QFETCH(QString, original);
    // Works on the path alone, without an instance or a group, so the ungrouped row gets a base
    // too.
    QCOMPARE(Style::getImageBase(path), base);
    LogCapture capture;
    QCOMPARE(m_Style->getOriginalImagePath(path), original);
    if (original.isEmpty()) {
        QVERIFY(capture.contains(QStringLiteral("isBrandedImage( imageBase ) failed. Returning "
                                                "from failed assertion with return value")));
        // An image outside all groups gets black and a logged assertion, not an invalid colour as
        // a group without the state does.
        QCOMPARE(m_Style->getImageColor(path), QColor(Qt::black));
        QVERIFY(capture.contains(QStringLiteral("isBrandedImage( imagePath ) failed. Returning "
                                                "from failed assertion with return value")));
    }
}

void tst_Style::secondInstanceIsAnError()
{
    LogCapture capture;
    // The failed assertion is only logged: the constructor goes on and the new object takes over
    // as the shared instance. It lives on the stack and is gone before cleanup() deletes the first
    // one.
    Style second(false, nullptr);
    QVERIFY(capture.contains(QStringLiteral("!m_self failed")));
    QCOMPARE(Style::instance(), &second);
    // With false as the first argument the style knows no group for an image that the other tests
    // find branded.
    QVERIFY(!second.isBrandedImage(QStringLiteral("windows/MainWindow/call_normal.png")));
}

// The faces are registered in the background; asking for the family waits for them.
void tst_Style::fontsRegistered()
{
    // Has to come before the look into the font database, since this call is what waits for the
    // registration.
    QCOMPARE(m_Style->getFontFamily(), QStringLiteral("Roboto"));
    const QStringList faces = QFontDatabase().styles(QStringLiteral("Roboto"));
    // The face is passed as the message, so a failure names the one that is missing.
    for (const char *face : {"Regular", "Medium", "Italic", "Light"})
        QVERIFY2(faces.contains(QLatin1String(face)), face);
    QCOMPARE(m_Style->getSegoeFont(), QStringLiteral("Segoe UI Emoji"));
    QCOMPARE(m_Style->getLogoSource(),
             QStringLiteral("qrc:/windows/LoginWindow/login_window_bg.png"));
}

QTEST_MAIN(tst_Style)
#include "tst_style.moc"
