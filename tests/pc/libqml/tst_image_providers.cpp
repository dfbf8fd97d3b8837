/*
 * Checks how images reach QML through two providers: one recolours stored black images with the
 * current style colours, the other serves a grabbed item upside down. A branded request drops the
 * leading number of its id, finds the stored image and the colour for the state in its file name,
 * and returns it recoloured and, if asked, resized. The groups behind this come from a JSON
 * resource that is checked against a table. Providers and style are shared by all tests, so a
 * changed colour or counter carries over to the next one, and the test of the URL counter has to
 * run first.
 */
#include "Providers/branded_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <quor/log_capture.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Providers::BrandedImageProvider;
using Providers::FlippedImageProvider;
using Quor::Core::Logging::LogCapture;

class tst_ImageProviders : public QObject
{
    Q_OBJECT

private slots:
    // The slots run in the order of their declaration, which the counter test below relies on.
    void initTestCase();
    void cleanupTestCase();

    // Stays first, because its first check expects a counter that no colour change has moved yet.
    void prefixWrapsAfterTenThousandChanges();
    void groupings_data();
    void groupings();
    void everyGroupedPathIsOneResource();
    void stateColoursTheOneStoredImage();
    void deskPhoneImagesDifferFromOwnLine_data();
    void deskPhoneImagesDifferFromOwnLine();
    void colorize_data();
    void colorize();
    void requestedSize_data();
    void requestedSize();
    void ungroupedPathGivesNullImage();
    void flippedServesLatestGrabMirrored();
    void flippedCounterIsProcessWide();

private:
    QJsonObject readGroupings() const;

    Utils::SharedQmlEngineHelper *m_EngineHelper = nullptr;
    // Kept so that tests can change colours and emit colorsChanged. As a child of the fixture it
    // outlives the providers, which cleanupTestCase() deletes.
    QML::Style *m_Style = nullptr;
};

void tst_ImageProviders::initTestCase()
{
    m_EngineHelper = new Utils::SharedQmlEngineHelper(this);
    m_Style = new QML::Style(true, this);
}

// No engine was given these providers, so none owns them and the test deletes them itself. This
// happens while the style still exists.
void tst_ImageProviders::cleanupTestCase()
{
    delete BrandedImageProvider::instance();
    delete FlippedImageProvider::instance();
}

// A missing resource gives an empty object instead of an error; the callers notice it because they
// compare the number of groups or paths.
QJsonObject tst_ImageProviders::readGroupings() const
{
    QFile file(QStringLiteral(":/png_color_groupings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The number in the prefix makes new URLs after a colour change, so QML does not take the old
// picture from its image cache. The first signal moves it from 0 to 1. The loop adds 9999 more,
// and the 10000th change in total brings it back to 0.
void tst_ImageProviders::prefixWrapsAfterTenThousandChanges()
{
    BrandedImageProvider *provider = BrandedImageProvider::instance();
    QCOMPARE(provider->pathPrefix(), QStringLiteral("image://branded_imgs/0/"));
    // Emits the style's signal by name. No colour has to change for the counter to move.
    QMetaObject::invokeMethod(m_Style, "colorsChanged");
    QCOMPARE(provider->pathPrefix(), QStringLiteral("image://branded_imgs/1/"));
    for (int change = 1; change < 10000; ++change)
        QMetaObject::invokeMethod(m_Style, "colorsChanged");
    QCOMPARE(provider->pathPrefix(), QStringLiteral("image://branded_imgs/0/"));
}

// The groups as the branding firm defined them: colours by state and the
// number of images, with one image of each group.
void tst_ImageProviders::groupings_data()
{
    // An empty colour means that the group must not have that key at all. The counts of all rows
    // add up to the 212 paths that everyGroupedPathIsOneResource() expects, so an image added to a
    // group changes both places.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("colors"); // normal, hover, active, active hover
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sample");
    // For groups that look the same in all four states.
    const auto all = [](const char *id) {
        const QString color = QString::fromLatin1(id);
        return QStringList{color, color, color, color};
    };
    QTest::newRow("1") << "group1" << all("SymbolicRed") << 10
                       << "windows/MainWindow/History/vm_urgent.png";
    QTest::newRow("2") << "group2"
                       << QStringList{"PrimaryContentText", "PrimaryText", "PrimaryText",
                                      "PrimaryText"}
                       << 25 << "windows/MainWindow/Dialpad/dialpad_voicemail_normal.png";
    QTest::newRow("3") << "group3" << all("PrimaryButton") << 13 << "presence/avatar_small.png";
    QTest::newRow("4") << "group4" << all("PrimaryText") << 11
                       << "windows/MainWindow/ContactMouseOver/info_normal.png";
    QTest::newRow("5")
        << "group5" << QStringList{"Icon", "SelectedIcon", "SelectedIcon", "SelectedIcon"} << 65
        << "windows/MainWindow/ActiveCommunications/activecommunication_mergecall_normal.png";
    QTest::newRow("6") << "group6" << all("ContentBackground") << 10
                       << "windows/Notifications/reply_video_normal.png";
    QTest::newRow("7") << "group7" << all("CallButton") << 4
                       << "windows/MainWindow/Dialpad/jask_call_large_normal.png";
    // Here the active state wins over hover: both active columns are red, while hover alone gives
    // SelectedIcon.
    QTest::newRow("8") << "group8"
                       << QStringList{"Icon", "SelectedIcon", "SymbolicRed", "SymbolicRed"} << 2
                       << "windows/MainWindow/Tabs/tab_overflow_right_normal.png";
    QTest::newRow("9") << "group9" << all("DimmedText") << 2
                       << "windows/CommunicationsWindow/advanced_call/search.png";
    QTest::newRow("10") << "group10" << all("CallHistoryIcon") << 3
                        << "windows/MainWindow/ContactMouseOver/joinroom_normal.png";
    QTest::newRow("11") << "group11"
                        << QStringList{"NavIcon", "SelectedNavIcon", "SelectedNavIcon",
                                       "SelectedNavIcon"}
                        << 11 << "windows/MainWindow/lp_plexa_normal.png";
    QTest::newRow("12") << "group12" << all("CallIndicator") << 2
                        << "windows/MainWindow/Tabs/video.png";
    QTest::newRow("13") << "group13" << all("SelectedThumbnailIcon") << 4
                        << "windows/CommunicationsWindow/MediaThumbnails/my_video_normal.png";
    QTest::newRow("14") << "group14" << all("SettingsHeaderText") << 8
                        << "windows/MainWindow/settings_voicemail_normal.png";
    QTest::newRow("15") << "group15" << all("SecondaryText") << 3
                        << "windows/CommunicationsWindow/ContactCard/fav_star_contact_card_on.png";
    QTest::newRow("16") << "group16" << all("PrimaryContentText") << 4
                        << "windows/MainWindow/Presence/arrow_down.png";
    QTest::newRow("17") << "group17" << all("Headers") << 2
                        << "windows/MainWindow/web_group_header_arrow.png";
    QTest::newRow("18") << "group18" << all("SharingBarText") << 7
                        << "windows/CommunicationsWindow/WebCollab/resizearrow.png";
    // Follows only the active state; hovering changes nothing.
    QTest::newRow("19") << "group19"
                        << QStringList{"AdvCallAudioIndicatorOff", "AdvCallAudioIndicatorOff",
                                       "AdvCallAudioIndicatorOn", "AdvCallAudioIndicatorOn"}
                        << 2 << "windows/CommunicationsWindow/advanced_call/speakers.png";
    QTest::newRow("20") << "group20" << all("PrimaryButton") << 3
                        << "windows/CommunicationsWindow/RoomApprovalDialog/maps-and-flags.png";
    QTest::newRow("21") << "group21"
                        << QStringList{"PrimaryBackground", "AccentText", "AccentText",
                                       "AccentText"}
                        << 3 << "windows/CommunicationsWindow/DetailsPanel/email 32x22.png";
    QTest::newRow("22") << "group22" << all("SymbolicGreen") << 1
                        << "windows/CommunicationsWindow/Participants/guest_accept_normal.png";
    QTest::newRow("23") << "group23" << all("SymbolicGray") << 2
                        << "windows/Notifications/weblinks_normal.png";
    // Only the normal colour is defined for this group and the next one, so the other three keys
    // must be absent.
    QTest::newRow("24") << "group24" << QStringList{"SelectedIcon", "", "", ""} << 2
                        << "windows/CommunicationsWindow/meeting_expired.png";
    QTest::newRow("25")
        << "group25" << QStringList{"AdvCallMenuIcon", "", "", ""} << 11
        << "windows/CommunicationsWindow/advanced_call/advanced_call_submenu_arrow.png";
    QTest::newRow("26") << "group26" << all("ShareButtonBackgroundColor") << 2
                        << "windows/CommunicationsWindow/WebCollab/hoverplay.png";
}

// Each row checks one group. The total of 26 is checked as well, because a group that the table
// does not know would otherwise go unnoticed.
void tst_ImageProviders::groupings()
{
    QFETCH(QString, group);
    QFETCH(QStringList, colors);
    QFETCH(int, count);
    QFETCH(QString, sample);
    const QJsonObject groups = readGroupings();
    QCOMPARE(groups.size(), 26);
    const QJsonObject entry = groups.value(group).toObject();
    // In the same order as the colours in the table, since both lists are read with one index.
    const QStringList keys{"color_normal", "color_hover", "color_active", "color_active_hover"};
    for (int key = 0; key < keys.size(); ++key) {
        // A missing key reads as an empty string, so comparing the value alone could not tell an
        // absent key from an empty one.
        QCOMPARE(entry.contains(keys.at(key)), !colors.at(key).isEmpty());
        QCOMPARE(entry.value(keys.at(key)).toString(), colors.at(key));
    }
    const QJsonArray images = entry.value(QLatin1String("input_images")).toArray();
    QCOMPARE(images.size(), count);
    QVERIFY(images.contains(sample));
}

// Paths are counted as they come, while their bases go into a set. Equal totals therefore mean
// that no two entries, within a group or across groups, lead to the same base.
void tst_ImageProviders::everyGroupedPathIsOneResource()
{
    const QJsonObject groups = readGroupings();
    QSet<QString> bases;
    int paths = 0;
    for (const QJsonValue &group : groups) {
        const QJsonArray images = group.toObject().value(QLatin1String("input_images")).toArray();
        for (const QJsonValue &image : images) {
            const QString path = image.toString();
            ++paths;
            // The path is the message, so a failure names the image that does not load.
            QVERIFY2(!QImage(QStringLiteral(":/png_input_images/") + path).isNull(),
                     qPrintable(path));
            bases.insert(QML::Style::getImageBase(path));
        }
    }
    QCOMPARE(paths, 212);
    QCOMPARE(bases.size(), 212);
}

// The request is for the hover file name, but the expected picture is made from the stored normal
// image, coloured with SelectedIcon. The 7 in front stands where the URL counter goes and need not
// be its current value.
void tst_ImageProviders::stateColoursTheOneStoredImage()
{
    // Sets a colour that is easy to tell from black. It stays set for the tests that follow.
    m_Style->changeColor(QStringLiteral("SelectedIcon"), QStringLiteral("#aa3300"));
    QImage expected(QStringLiteral(":/png_input_images/windows/MainWindow/call_normal.png"));
    BrandedImageProvider::colorizeImage(expected,
                                        m_Style->getColor(QStringLiteral("SelectedIcon")));
    QSize size;
    const QImage image = BrandedImageProvider::instance()->requestImage(
        QStringLiteral("7/windows/MainWindow/call_hover.png"), &size, QSize());
    QCOMPARE(image, expected);
    QCOMPARE(size, expected.size());
    // Uncoloured images are black. If colorizeImage() did nothing, both pictures would be equal
    // and still wrong, and this pixel shows it.
    QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2) != QColor(Qt::black));
}

// A call over the desk phone shows its buttons with images of their own.
void tst_ImageProviders::deskPhoneImagesDifferFromOwnLine_data()
{
    // The pairs are listed by hand because their names do not follow one pattern: "start" on the
    // own line is "answer" on the desk phone.
    QTest::addColumn<QString>("ownLine");
    QTest::addColumn<QString>("deskPhone");
    const QString folder = QStringLiteral("windows/MainWindow/ActiveCommunications/");
    QTest::newRow("hang up") << folder + "activecommunication_end_normal.png"
                             << folder + "activecommunication_end_deskphone_normal.png";
    QTest::newRow("answer") << folder + "activecommunication_start_normal.png"
                            << folder + "activecommunication_answer_deskphone_normal.png";
    QTest::newRow("decline") << folder + "activecommunication_startdecline_normal.png"
                             << folder + "activecommunication_decline_deskphone_normal.png";
}

void tst_ImageProviders::deskPhoneImagesDifferFromOwnLine()
{
    QFETCH(QString, ownLine);
    QFETCH(QString, deskPhone);
    const QImage own(QStringLiteral(":/png_input_images/") + ownLine);
    const QImage desk(QStringLiteral(":/png_input_images/") + deskPhone);
    // Checked before comparing, because a null image differs from a loaded one and a missing file
    // would pass as a different picture.
    QVERIFY(!own.isNull());
    QVERIFY(!desk.isNull());
    QVERIFY2(own != desk, qPrintable(deskPhone));
}

// Only pixels that are exactly black take the target colour, and they keep their own alpha. Black
// at alpha 128 becomes (0x12, 0x34, 0x56) at 128, and a target alpha of 127 leaves an opaque pixel
// at 255. A red value of 1 is already enough for a pixel to stay as it is.
void tst_ImageProviders::colorize_data()
{
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<QColor>("target");
    QTest::addColumn<QColor>("expected");
    const QColor target(0x12, 0x34, 0x56);
    QTest::newRow("black half transparent")
        << QColor(0, 0, 0, 128) << target << QColor(0x12, 0x34, 0x56, 128);
    QTest::newRow("nearly black stays") << QColor(1, 0, 0, 255) << target << QColor(1, 0, 0, 255);
    QTest::newRow("target alpha ignored")
        << QColor(0, 0, 0, 255) << QColor(0x12, 0x34, 0x56, 127) << QColor(0x12, 0x34, 0x56, 255);
    QTest::newRow("white stays") << QColor(255, 255, 255, 200) << target
                                 << QColor(255, 255, 255, 200);
}

// Two equal pixels show that the work goes on past the first. The ARGB32 format is not
// premultiplied, so half transparent colours read back exactly.
void tst_ImageProviders::colorize()
{
    QFETCH(QColor, pixel);
    QFETCH(QColor, target);
    QFETCH(QColor, expected);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, pixel);
    image.setPixelColor(1, 0, pixel);
    BrandedImageProvider::colorizeImage(image, target);
    QCOMPARE(image.pixelColor(0, 0), expected);
    QCOMPARE(image.pixelColor(1, 0), expected);
}

// A valid size is met exactly, even if it distorts the picture: 30 by 12 from a square of 48. If
// the width is zero or no size is given, the stored 48 by 48 is returned.
void tst_ImageProviders::requestedSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("square") << QSize(24, 24) << QSize(24, 24);
    QTest::newRow("aspect ignored") << QSize(30, 12) << QSize(30, 12);
    QTest::newRow("zero width") << QSize(0, 16) << QSize(48, 48);
    QTest::newRow("none") << QSize() << QSize(48, 48);
}

// The size reported through the pointer is that of the returned picture, after scaling, not that
// of the stored one.
void tst_ImageProviders::requestedSize()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    QSize size;
    const QImage image = BrandedImageProvider::instance()->requestImage(
        QStringLiteral("3/windows/MainWindow/chat_active.png"), &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
}

// A path outside the groups fails an assertion that logs and returns instead of ending the
// program. The size starts at 5 by 5 to show that the provider leaves it alone in this case.
void tst_ImageProviders::ungroupedPathGivesNullImage()
{
    // Has to exist before the request to catch its log line.
    LogCapture capture;
    QSize size(5, 5);
    const QImage image = BrandedImageProvider::instance()->requestImage(
        QStringLiteral("3/windows/Nowhere/thing_normal.png"), &size, QSize(24, 24));
    QVERIFY(image.isNull());
    QCOMPARE(size, QSize(5, 5));
    QVERIFY(capture.contains(QStringLiteral("style->isBrandedImage( imagePath ) failed. Returning "
                                            "from failed assertion with return value")));
}

// Top half red, bottom half blue: the mirrored grab starts with blue.
void tst_ImageProviders::flippedServesLatestGrabMirrored()
{
    // The scene is written to a temporary file because the view loads it from a URL. Two
    // rectangles of 40 by 20 make a picture of 40 by 40.
    QTemporaryDir dir;
    QFile qml(dir.filePath(QStringLiteral("halves.qml")));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.15\n"
              "Column { Rectangle { width: 40; height: 20; color: 'red' }\n"
              "         Rectangle { width: 40; height: 20; color: 'blue' } }\n");
    qml.close();
    QQuickView view(QUrl::fromLocalFile(qml.fileName()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // grabToImage() only starts the grab, and the picture is there once ready has been emitted.
    // The window has to be exposed first, as the grab is made while it renders.
    QSharedPointer<QQuickItemGrabResult> grab = view.rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());

    FlippedImageProvider *provider = FlippedImageProvider::instance();
    const QString first = provider->toImageSource(grab.data());
    // Without a grab the counter still moves on, but the last picture is kept: the request for
    // this second source further down is answered from it.
    const QString second = provider->toImageSource(nullptr);
    QVERIFY(first.startsWith(QLatin1String("image://flipped/")));
    QCOMPARE(second.mid(16).toInt(), first.mid(16).toInt() + 1);

    QSize size;
    const QImage served = provider->requestImage(first.mid(16), &size, QSize());
    QCOMPARE(size, QSize(40, 40));
    QCOMPARE(served.pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(served.pixelColor(5, 35), QColor(Qt::red));
    // Unlike the branded provider this one keeps the proportions: 40 by 40 fitted into 10 by 20
    // gives 10 by 10.
    const QImage scaled = provider->requestImage(second.mid(16), &size, QSize(10, 20));
    QCOMPARE(scaled.size(), QSize(10, 10));
    QCOMPARE(size, QSize(10, 10));
}

// instance() makes a new provider after the old one is deleted, and the numbers must go on from
// there. Starting again would repeat earlier URLs, for which QML could show a cached picture.
void tst_ImageProviders::flippedCounterIsProcessWide()
{
    const QString before = FlippedImageProvider::instance()->toImageSource(nullptr);
    delete FlippedImageProvider::instance();
    const QString after = FlippedImageProvider::instance()->toImageSource(nullptr);
    QCOMPARE(after.mid(16).toInt(), before.mid(16).toInt() + 1);
}

QTEST_MAIN(tst_ImageProviders)
#include "tst_image_providers.moc"
