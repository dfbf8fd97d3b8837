// Contact pictures of the "avatars" provider: a contact's own picture, the
// default picture an id's ending chooses, and the round cut of the
// software renderer.
#include "Providers/avatar_image_provider.h"
#include "Providers/branded_image_provider.h"
#include "libqml/utils/style.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/setting/settings.h>

#include <QtTest/QTest>

using Providers::AvatarImageProvider;

// The table cases come in pairs: a function ending in _data supplies the rows for the slot of the
// same name.
class tst_AvatarImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaultPictureByEnding_data();
    void defaultPictureByEnding();
    void defaultPictureAtTheRequestedSize_data();
    void defaultPictureAtTheRequestedSize();
    void softwareRendererCutsTheCorners_data();
    void softwareRendererCutsTheCorners();
};

void tst_AvatarImageProvider::initTestCase()
{
    new QML::Style(true, this);
}

void tst_AvatarImageProvider::cleanupTestCase()
{
    // The renderer switch is static and outlives the case that set it, so it is put back here.
    Kelvo::Setting::Settings::setIs2dRendererEnabled(false);
    // Deleted here, while the application object still exists, and not at program exit.
    delete Providers::BrandedImageProvider::instance();
}

void tst_AvatarImageProvider::defaultPictureByEnding_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("picture");

    // This id also ends in "/call", so the longer ending has to be tested first to get the small
    // picture.
    QTest::newRow("small call") << "7/small/call"
                                << ":/presence/avatar_callonly_small.png";
    QTest::newRow("call") << "default/call"
                          << ":/presence/avatar_callonly.png";
    QTest::newRow("small group") << "default/small/group"
                                 << ":/presence/avatar_group_small.png";
    QTest::newRow("group") << "default/group"
                           << ":/presence/avatar_group.png";
    // The public room picture is found only through the small ending, although its file name has
    // no "_small".
    QTest::newRow("small public room") << "default/small/publicroom"
                                       << ":/presence/avatar_publicroom.png";
    // Without "small" the id falls through to the general picture.
    QTest::newRow("public room has no ending of its own") << "default/publicroom"
                                                          << ":/presence/avatar.png";
    QTest::newRow("small") << "12/small"
                           << ":/presence/avatar_small.png";
    QTest::newRow("endings are case-sensitive") << "12/Small"
                                                << ":/presence/avatar.png";
    QTest::newRow("no ending") << "default/avatar"
                               << ":/presence/avatar.png";
}

void tst_AvatarImageProvider::defaultPictureByEnding()
{
    QFETCH(QString, id);
    QFETCH(QString, picture);
    // The choice is a static function of the id alone, so no provider or contact store is needed.
    QCOMPARE(AvatarImageProvider::defaultPictureFor(id), picture);
}

void tst_AvatarImageProvider::defaultPictureAtTheRequestedSize_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");

    QTest::newRow("avatar 48") << "default/avatar" << QSize(48, 48);
    QTest::newRow("small call 24") << "default/small/call" << QSize(24, 24);
    QTest::newRow("group 64") << "default/group" << QSize(64, 64);
}

// An unknown contact gets the branded default picture; without a contact
// store too.
void tst_AvatarImageProvider::defaultPictureAtTheRequestedSize()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    // The store stays empty, so no id can match a contact.
    Kelvo::Contacts::Contacts contacts;
    // The cast gives both list elements the same type; a bare nullptr would keep the compiler from
    // deducing the list.
    for (Kelvo::Contacts::Contacts *store :
         {&contacts, static_cast<Kelvo::Contacts::Contacts *>(nullptr)}) {
        AvatarImageProvider provider(store);
        QSize size;
        // The ending still counts behind the prefix: "404/default/group" asks for the group
        // picture.
        const QPixmap picture = provider.requestPixmap("404/" + id, &size, requested);
        QVERIFY(!picture.isNull());
        // The reported size and the real size of the pixmap are checked separately, since the
        // provider sets them in two ways.
        QCOMPARE(size, requested);
        QCOMPARE(picture.size(), requested);
    }
}

void tst_AvatarImageProvider::softwareRendererCutsTheCorners_data()
{
    QTest::addColumn<bool>("software");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    const QSize small(40, 40);
    // The corners stay opaque here, because with OpenGL the rounding is left to QML.
    QTest::newRow("OpenGL: square, QML masks") << false << "0/small" << small << small;
    QTest::newRow("software: already round") << true << "0/small" << small << small;
    // The id may also be an address, which must lead to the same picture as the identifier 0.
    QTest::newRow("by chat address") << true << "me@orvik.example" << small << small;
    // An invalid size means no scaling, so the 80 by 80 source size is expected.
    QTest::newRow("software, no size asked: round at its own size")
        << true << "0" << QSize() << QSize(80, 80);
    QTest::newRow("OpenGL, no size asked: as it is") << false << "0" << QSize() << QSize(80, 80);
}

// The contact's own picture, found by its identifier or its address.
void tst_AvatarImageProvider::softwareRendererCutsTheCorners()
{
    QFETCH(bool, software);
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    Kelvo::Contacts::Contacts contacts;
    contacts.createOwnContact(QStringLiteral("me@orvik.example"));
    QPixmap own(80, 80);
    // One solid colour keeps the centre exactly red after scaling, and any transparency must then
    // come from the round cut.
    own.fill(Qt::red);
    contacts.ownContact()->getPresence()->setAvatar(own, QStringLiteral("image://avatars/0"));
    // Set before the request, and for both values, so no row depends on the one before it.
    Kelvo::Setting::Settings::setIs2dRendererEnabled(software);

    AvatarImageProvider provider(&contacts);
    QSize size;
    const QImage image = provider.requestPixmap(id, &size, requested).toImage();
    QCOMPARE(size, expected);
    // For 40 by 40 this is pixel (20, 20), well inside the circle.
    const QPoint centre(expected.width() / 2, expected.height() / 2);
    QCOMPARE(QColor(image.pixel(centre)), QColor(Qt::red));
    // QColor built from a pixel value ignores its alpha, so the colour check above would not
    // notice a transparent centre.
    QCOMPARE(qAlpha(image.pixel(centre)), 255);
    // Pixel (0, 0) lies outside the inscribed circle, so it is fully transparent exactly when the
    // software renderer is on.
    QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, software);
}

QTEST_MAIN(tst_AvatarImageProvider)
#include "tst_avatar_image_provider.moc"
