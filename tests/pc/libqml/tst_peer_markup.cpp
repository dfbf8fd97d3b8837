#include "libqml/qml_types.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// Names a peer or the server chose, shown in search results and in the rows
// of a menu bar's menus: their markup shows as text and no picture they name
// is fetched. A listener on the loopback logs every request; each test ends
// by laying out a picture of its own and waits for that request, so that the
// requests seen before it are all there are.
class tst_PeerMarkup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedSearchFetchesNothing_data();
    void typedSearchFetchesNothing();
    void menuRowShowsMarkupAsText_data();
    void menuRowShowsMarkupAsText();

private:
    QString picture(const QString &path) const;
    // Loads the QML with "%1" as the listener's address into a shown view.
    QQuickItem *show(const QString &qml);
    // The paths asked for until the given one came.
    QStringList requestsUntil(const QString &path);

    QQmlEngine m_Engine;
    QTcpServer m_Listener;
    std::unique_ptr<QQuickView> m_View;
};

void tst_PeerMarkup::initTestCase()
{
    m_Engine.addImportPath(QStringLiteral("qrc:/modules"));
    QML::registerQmlTypes();
    QVERIFY(m_Listener.listen(QHostAddress::LocalHost));
}

void tst_PeerMarkup::init()
{
    m_View = std::make_unique<QQuickView>(&m_Engine, nullptr);
}

void tst_PeerMarkup::cleanup()
{
    m_View.reset();
    while (QTcpSocket *socket = m_Listener.nextPendingConnection())
        delete socket;
}

QString tst_PeerMarkup::picture(const QString &path) const
{
    return QStringLiteral("<img src=http://127.0.0.1:%1/%2>")
        .arg(m_Listener.serverPort())
        .arg(path);
}

QQuickItem *tst_PeerMarkup::show(const QString &qml)
{
    m_View->setResizeMode(QQuickView::SizeRootObjectToView);
    m_View->resize(320, 60);
    auto *component = new QQmlComponent(&m_Engine, m_View.get());
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/tests/peer_markup.qml")));
    QObject *root = component->create();
    if (!root) {
        qWarning() << component->errors();
        return nullptr;
    }
    m_View->setContent(component->url(), component, root);
    m_View->show();
    if (!QTest::qWaitForWindowExposed(m_View.get()))
        return nullptr;
    return qobject_cast<QQuickItem *>(root);
}

QStringList tst_PeerMarkup::requestsUntil(const QString &path)
{
    // A picture of the test's own, laid out as rich text, is the last request.
    QQmlComponent text(&m_Engine);
    text.setData(
        QStringLiteral("import QtQuick 2.15\nText { textFormat: Text.RichText; text: \"%1\" }")
            .arg(picture(path))
            .toUtf8(),
        QUrl(QStringLiteral("qrc:/tests/control.qml")));
    auto *control = qobject_cast<QQuickItem *>(text.create());
    if (!control)
        return {text.errorString()};
    control->setParent(m_View->rootObject());
    control->setParentItem(m_View->rootObject());
    QStringList paths;
    QList<QTcpSocket *> sockets;
    const bool arrived = QTest::qWaitFor(
        [&] {
            while (QTcpSocket *socket = m_Listener.nextPendingConnection())
                sockets.append(socket);
            for (QTcpSocket *socket : qAsConst(sockets)) {
                if (!socket->canReadLine() || socket->property("read").toBool())
                    continue;
                socket->setProperty("read", true);
                paths.append(QString::fromLatin1(socket->readLine().split(' ').value(1)));
            }
            return paths.contains(QLatin1Char('/') + path);
        },
        10000);
    qDeleteAll(sockets);
    if (!arrived)
        qWarning() << "the control picture was never asked for";
    return paths;
}

void tst_PeerMarkup::typedSearchFetchesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selected");
    QTest::newRow("hit") << "eve" << false;
    QTest::newRow("no hit") << "zq" << false;
    QTest::newRow("selected row") << "eve" << true;
}

// Typing into the search field as a user does, then clearing it.
void tst_PeerMarkup::typedSearchFetchesNothing()
{
    QFETCH(QString, typed);
    QFETCH(bool, selected);
    // A picture of its own per row: Qt remembers the pictures it fetched.
    const QString name = picture(QStringLiteral("name-") + QTest::currentDataTag())
        + QStringLiteral(" Eve <b>Bold</b>");
    QQuickItem *root = show(QStringLiteral(R"(
import QtQuick 2.15
import Tarvent.Controls 2.0
Column {
    property alias field: field
    property alias label: label
    width: 300
    TextInput { id: field; objectName: "field"; width: 300; height: 20; focus: true }
    SearchMarkedText {
        id: label
        width: 300
        plainText: "%1"
        searchText: field.text
        marking: !%2
        markStyle: "color:#000000; background-color:#ffff00;"
        font.pixelSize: 14
    }
}
)")
                                .arg(QString(name).replace(QLatin1Char('"'), QLatin1String("\\\"")))
                                .arg(selected ? QStringLiteral("true") : QStringLiteral("false")));
    QVERIFY(root);
    auto *field = root->property("field").value<QQuickItem *>();
    auto *label = root->property("label").value<QObject *>();
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
    for (const QChar c : typed)
        QTest::keyClick(m_View.get(), c.toLatin1());
    QTRY_COMPARE(field->property("text").toString(), typed);
    // Text.RichText while marking; then only the escaped name is laid out.
    const bool rich = label->property("textFormat").toInt() == 1;
    QCOMPARE(rich, !selected);
    const QString shown = label->property("text").toString();
    QVERIFY2(!rich || shown.contains(QLatin1String("&lt;img")), qPrintable(shown));
    QVERIFY2(!rich || !shown.contains(QLatin1String("<img")), qPrintable(shown));
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(m_View.get(), Qt::Key_Backspace);
    QTRY_COMPARE(field->property("text").toString(), QString());
    QCOMPARE(label->property("text").toString(), name);
    QCOMPARE(requestsUntil(QStringLiteral("control")), QStringList{QStringLiteral("/control")});
}

void tst_PeerMarkup::menuRowShowsMarkupAsText_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("shown");
    QTest::newRow("peer name")
        << "%1 Tom && <b>Jerry</b>" << false
        << "&lt;img src=http://127.0.0.1:%2/row&gt; Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;";
    QTest::newRow("peer name, mnemonics shown")
        << "%1 <font color=red>x</font>" << true
        << "&lt;img src=http://127.0.0.1:%2/row&gt; &lt;font color=red&gt;x&lt;/font&gt;";
    QTest::newRow("own row") << "&Groups" << false << "Groups";
    QTest::newRow("own row, mnemonics shown") << "&Groups" << true << "<u>G</u>roups";
    QTest::newRow("trailing ampersand") << "A&" << true << "A&amp;";
}

// The label the menu bar's menus draw a row with.
void tst_PeerMarkup::menuRowShowsMarkupAsText()
{
    QFETCH(QString, row);
    QFETCH(bool, underline);
    QFETCH(QString, shown);
    const QString text = QString(row).replace(
        QLatin1String("%1"), picture(QStringLiteral("row-") + QTest::currentDataTag()));
    QQuickItem *root = show(QStringLiteral(R"(
import QtQuick 2.15
import "qrc:/modules/Tarvent/Controls/Menu"
MenuRowLabel {
    rowText: "%1"
    underlineMnemonic: %2
}
)")
                                .arg(QString(text).replace(QLatin1Char('"'), QLatin1String("\\\"")))
                                .arg(underline ? QStringLiteral("true") : QStringLiteral("false")));
    QVERIFY(root);
    QObject *label = root;
    QCOMPARE(
        label->property("text").toString(),
        QString(shown).replace(
            QLatin1String("%2/row"),
            QStringLiteral("%1/row-%2").arg(m_Listener.serverPort()).arg(QTest::currentDataTag())));
    QCOMPARE(requestsUntil(QStringLiteral("control")), QStringList{QStringLiteral("/control")});
}

QTEST_MAIN(tst_PeerMarkup)

#include "tst_peer_markup.moc"
