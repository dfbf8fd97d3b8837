// The prompts of a signed-in client (password expiry, emergency-call
// disclaimer, configuration update) and the application's own actions
// (About, Help, Preferences) against the simulated server.
#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Windows/help_interface.h"
#include "event_settle.h"
#include "libqml/components/about.h"
#include "services_fixture.h"
#include "window_frames.h"

#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

using Dialogs::MessageWindow;
using Dialogs::PasswordChangeNotification;
using Quor::Core::Logging::LogCapture;
using ServicesFixture::application;
using ServicesFixture::session;

namespace {

// Goes in under configuration key 388 by default in signIn(). With an empty configuration instead,
// the expiry prompt gives way to a log line, as passwordPromptNeedsAProfilePath() shows.
const QString s_ProfilePath = QStringLiteral("/jask/profile");

// Walks the top-level widgets and takes the first one of the type that is visible. An empty title
// matches any title. Null means "not there (yet)", so callers can poll it with QTRY_VERIFY.
template<typename Window>
Window *visibleWidget(const QString &title = QString())
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *window = qobject_cast<Window *>(widget);
        if (window && window->isVisible() && (title.isEmpty() || window->windowTitle() == title))
            return window;
    }
    return nullptr;
}

// Counts by title alone, whatever the widget's class, so a duplicate prompt shows up as 2 even if
// another type of window drew it.
int countVisible(const QString &title)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return int(std::count_if(widgets.cbegin(), widgets.cend(), [&title](const QWidget *widget) {
        return widget->isVisible() && widget->windowTitle() == title;
    }));
}

QStringList buttonTexts(QWidget *window)
{
    QStringList texts;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        if (button->isVisible())
            texts << button->text();
    }
    // Sorted, so that comparisons don't depend on the button order, which differs between desktop
    // styles. Expected lists must therefore be in sorted order too, such as "Cancel" before "OK".
    texts.sort();
    return texts;
}

// Needs the exact text, mnemonic marks included, and returns null when no button has it. Unlike
// buttonTexts() it also finds hidden buttons.
QPushButton *buttonNamed(QWidget *window, const QString &text)
{
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Each comparison adds 0 or 1. The journal runs on across tests, so a count means something only
// after a clearJournal() in the same test.
int journalCount(const Kelvo::Sim::Scenario &scenario, const QString &request)
{
    int count = 0;
    for (const QJsonObject &entry : scenario.journal())
        count += entry.value(QStringLiteral("request")).toString() == request;
    return count;
}

// Later entries overwrite earlier ones, so the newest request of that name wins. Without any, the
// object is empty and each lookup in it yields an undefined value rather than an error.
QJsonObject lastRequest(const Kelvo::Sim::Scenario &scenario, const QString &request)
{
    QJsonObject found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == request)
            found = entry.value(QStringLiteral("args")).toObject();
    }
    return found;
}

// The counterpart of visibleWidget() for QWindow-based windows, the QML ones among them. The name
// is matched against the meta-object, so it must carry its namespace, as in "QML::LoginWindow".
QWindow *windowOfClass(const char *className)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->inherits(className) && window->isVisible())
            return window;
    }
    return nullptr;
}

QAction *action(Providers::MenuActionId::Value id)
{
    return application()->getMenuActionProvider()->getAction(id);
}

} // namespace

// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // While this object lives, QDesktopServices::openUrl() calls the slot below for these schemes
    // instead of starting a browser. "file" and "javascript" are caught as well, so that an
    // address of such a scheme would be recorded too, and an empty list proves that none was
    // handed over.
    UrlCatcher()
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // The handlers are registered for the whole process and refer to this object, so they must go
    // before it does.
    ~UrlCatcher() override
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    // Called by its name through the meta-object system: it must stay a slot named "open" that
    // takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test runs the private slots in declaration order, and each _data slot supplies the rows for
// the test of the same name. The order matters for the first test, which checks that nobody is
// signed in yet, while later ones sign in.
class tst_SignInPrompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Signed out first: the login window has the focus.
    void helpUsesTheFocusedWindowsContext();
    void preferencesTakesValidPropertiesOnly_data();
    void preferencesTakesValidPropertiesOnly();
    void passwordPromptByDays_data();
    void passwordPromptByDays();
    void passwordPromptNeedsAProfilePath();
    void passwordChangeOnTheServer_data();
    void passwordChangeOnTheServer();
    void disclaimerAnswers_data();
    void disclaimerAnswers();
    void configurationUpdateSignsOutForReconfiguration();
    void aboutWindowIsOneFixedWindow();
    void licenceTabKeepsItsParagraphs();
    void aboutListsTheDiagnosticsOnCtrlClick();
    void buildYearOfTheCompilerDate_data();
    void buildYearOfTheCompilerDate();

private:
    // The default configuration holds just the profile path. Passing {} or another map replaces it
    // as a whole, so a test that gives its own values runs without that path unless it adds it.
    bool signIn(const QMap<int, QVariant> &configuration = {{388, s_ProfilePath}})
    {
        return ServicesFixture::signIn(*m_Scenario, configuration);
    }
    // Answers the next modal question with the button of that text (empty: closes it).
    void answerQuestionWhenShown(const QString &button);
    QQuickItem *aboutItem(const char *name) const;

    // One scenario serves all the tests, so journal entries outlive the test that caused them.
    QScopedPointer<Kelvo::Sim::Scenario> m_Scenario;
    // Turns null by itself when the About window is deleted, which aboutItem() relies on.
    QPointer<QML::About> m_About;
};

// Runs once before the first test. The scenario attaches to the client the application already
// has; registering the error type lets it travel as a signal argument through queued connections.
void tst_SignInPrompts::initTestCase()
{
    m_Scenario.reset(new Kelvo::Sim::Scenario(*application()->getClient()));
    qRegisterMetaType<Kelvo::Jask::JaskErrorInfo>();
}

// Runs after each test and each data row. A failed QVERIFY returns from the test at once and
// leaves its prompt open; the next test would then find that old window through visibleWidget() or
// count it.
void tst_SignInPrompts::cleanup()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->isVisible()
            && (qobject_cast<MessageWindow *>(widget)
                || qobject_cast<PasswordChangeNotification *>(widget)))
            widget->close();
    }
    // Windows that delete themselves on closing do so through a deferred-delete event. Sending
    // these now, for all objects, makes sure they are gone before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_SignInPrompts::helpUsesTheFocusedWindowsContext()
{
    QVERIFY(!session());
    UrlCatcher catcher;
    Utils::setHelpSiteAddress(QStringLiteral("https://help.test.example/pellam"));
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::InterfaceLanguage, QStringLiteral("de"));
    // The window may not be up yet, hence the wait. The help context follows the focused window,
    // so the login window must really hold the focus before help is called; requestActivate() only
    // asks for it.
    QTRY_VERIFY(windowOfClass("QML::LoginWindow"));
    QWindow *login = windowOfClass("QML::LoginWindow");
    login->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), login);
    application()->cbActionHelp();
    // No waiting here: the address has to reach the desktop before cbActionHelp() returns.
    QCOMPARE(catcher.opened.size(), 1);
    const QUrlQuery query(catcher.opened.first());
    QCOMPARE(query.queryItemValue(QStringLiteral("context")), QStringLiteral("loginWindow"));
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de"));
}

// A null QVariant sets no property at all, 99 is a number outside the enumeration, and the text
// "Advanced" is no number. All three must leave page 0 active; only 7 switches the page.
void tst_SignInPrompts::preferencesTakesValidPropertiesOnly_data()
{
    // The active page stays unless a valid property names another one.
    QTest::addColumn<QVariant>("page");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << QVariant() << 0;
    QTest::newRow("advanced") << QVariant(7) << 7;
    QTest::newRow("no key of the enumeration") << QVariant(99) << 0;
    QTest::newRow("no number") << QVariant(QStringLiteral("Advanced")) << 0;
}

void tst_SignInPrompts::preferencesTakesValidPropertiesOnly()
{
    QFETCH(QVariant, page);
    QFETCH(int, expected);
    QAction *preferences = action(Providers::MenuActionId::ActionPreferences);
    auto *model = application()->findChild<Utils::Settings::SettingsModel *>();
    QVERIFY(model);
    // Starts each row from the General page, so that an expected 0 means "unchanged" and not a
    // leftover of the row before.
    model->activatePage(Utils::Settings::SettingsPageType::General);
    preferences->setProperty("SettingsPageTypeProperty", page);
    preferences->setProperty("SettingsSectionTypeProperty", 12345);
    preferences->trigger();
    QVERIFY(model->getActivePage());
    QCOMPARE(int(model->getActivePage()->getType()), expected);
    // The properties serve one trigger only. They must be gone afterwards even when their value
    // was refused, or the next plain trigger would reuse them.
    QVERIFY(!preferences->property("SettingsPageTypeProperty").isValid());
    QVERIFY(!preferences->property("SettingsSectionTypeProperty").isValid());
    model->activatePage(Utils::Settings::SettingsPageType::Invalid);
}

// Five days left gives the notice with "Update Now", and -1, already expired, goes straight to the
// form with "Update". With onlyNotify set, the same -1 gives the notice again.
void tst_SignInPrompts::passwordPromptByDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("onlyNotify");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("okText");
    QTest::newRow("expires in 5 days")
        << 5 << false << int(PasswordChangeNotification::ExpiryNotice) << "Update Now";
    QTest::newRow("expired") << -1 << false << int(PasswordChangeNotification::PasswordForm)
                             << "Update";
    QTest::newRow("expired, notice only")
        << -1 << true << int(PasswordChangeNotification::ExpiryNotice) << "Update Now";
}

void tst_SignInPrompts::passwordPromptByDays()
{
    QFETCH(int, days);
    QFETCH(bool, onlyNotify);
    QFETCH(int, state);
    QFETCH(QString, okText);
    QVERIFY(signIn());
    m_Scenario->credentialsUpdateNeeded(days, onlyNotify);
    QTRY_VERIFY(visibleWidget<PasswordChangeNotification>());
    PasswordChangeNotification *dialog = visibleWidget<PasswordChangeNotification>();
    QCOMPARE(dialog->state(), state);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Password"));
    QVERIFY(buttonNamed(dialog, okText));
    // A second request raises the same window.
    m_Scenario->credentialsUpdateNeeded(days, onlyNotify);
    // Lets pending events run first, so that a wrongly opened second window would exist by the
    // time of the count.
    QVERIFY(settleEvents());
    QCOMPARE(countVisible(QStringLiteral("Update Password")), 1);
}

void tst_SignInPrompts::passwordPromptNeedsAProfilePath()
{
    LogCapture capture;
    QVERIFY(signIn({}));
    m_Scenario->credentialsUpdateNeeded(-1, false);
    // The log line marks the moment the request was handled. Checking for the missing window
    // before that would pass simply because nothing had happened yet.
    QTRY_VERIFY(capture.contains(QStringLiteral("Jask profile path not configured")));
    QVERIFY(!visibleWidget<PasswordChangeNotification>());
}

// Code 0 stands for success. For 12 the label must hold the server's text with its tags as sent,
// then a line break and "Error Code:12".
void tst_SignInPrompts::passwordChangeOnTheServer_data()
{
    QTest::addColumn<int>("refusalCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("changed") << 0 << "The password has been changed successfully.";
    QTest::newRow("refused") << 12 << "Too <i>weak</i>\nError Code:12";
}

void tst_SignInPrompts::passwordChangeOnTheServer()
{
    QFETCH(int, refusalCode);
    QFETCH(QString, message);
    QVERIFY(signIn());
    // With -1 and no notice-only flag the dialog opens as the form, so the three password fields
    // can be filled in directly.
    m_Scenario->credentialsUpdateNeeded(-1, false);
    QTRY_VERIFY(visibleWidget<PasswordChangeNotification>());
    PasswordChangeNotification *dialog = visibleWidget<PasswordChangeNotification>();
    // Armed before the click, so that the request sent by okClicked() is the one that is refused.
    if (refusalCode)
        m_Scenario->failNext(QStringLiteral("changePassword"), refusalCode,
                             QStringLiteral("Too <i>weak</i>"));
    m_Scenario->clearJournal();
    dialog->findChild<QLineEdit *>(QStringLiteral("oldPassEdit"))
        ->setText(ServicesFixture::Password);
    dialog->findChild<QLineEdit *>(QStringLiteral("newPassEdit"))
        ->setText(QStringLiteral("N3w-Pw"));
    dialog->findChild<QLineEdit *>(QStringLiteral("newPassEdit2"))
        ->setText(QStringLiteral("N3w-Pw"));
    dialog->okClicked();
    // The answer comes through the event loop. Leaving RequestSent is the sign that it has
    // arrived, for a success and a refusal alike, and only then are label and title final.
    QTRY_VERIFY(dialog->state() != PasswordChangeNotification::RequestSent);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("textLabel"))->text(), message);
    QCOMPARE(dialog->windowTitle(),
             refusalCode ? QStringLiteral("Password update failed")
                         : QStringLiteral("Update Password"));
    // The journal never holds the passwords.
    const QJsonObject args = lastRequest(*m_Scenario, QStringLiteral("changePassword"));
    QCOMPARE(args.value(QStringLiteral("username")).toString(), ServicesFixture::User);
    // The key must be there first: a missing one would read as an empty string, differ from both
    // passwords and let the next two checks pass for nothing.
    for (const char *key : {"oldPassword", "newPassword"}) {
        QVERIFY(args.contains(QLatin1String(key)));
        QVERIFY(args.value(QLatin1String(key)).toString() != QStringLiteral("N3w-Pw"));
        QVERIFY(args.value(QLatin1String(key)).toString() != ServicesFixture::Password);
    }
    if (!refusalCode) {
        // The session's credentials hold the new password.
        QCOMPARE(application()
                     ->getClient()
                     ->getUserCredentials()
                     .getCredentials(Kelvo::Utils::Credentials::SignInCredentials)
                     .getPassword(),
                 QStringLiteral("N3w-Pw"));
    }
}

// Polls from a timer because a modal question runs its own event loop and holds up the code that
// opened it; the timer still fires inside that loop. It must be started before the question is
// triggered.
void tst_SignInPrompts::answerQuestionWhenShown(const QString &button)
{
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, [timer, button] {
        MessageWindow *question = visibleWidget<MessageWindow>(QStringLiteral("E911 Disclosure"));
        if (!question)
            return;
        // Stopped before the click, since closing the question can run further events and another
        // tick must not answer twice.
        timer->stop();
        timer->deleteLater();
        if (button.isEmpty())
            question->close();
        else
            buttonNamed(question, button)->click();
    });
    timer->start();
}

// An empty "journaled" means no answer reaches the server, and "opened" tells whether the address
// goes to the desktop. Rejecting opens a web address but not a file one; in "disabled" mode there
// is only OK, and closing the window counts as a rejection; "exit" opens the address without a
// journaled answer.
void tst_SignInPrompts::disclaimerAnswers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("journaled");
    QTest::addColumn<bool>("opened");
    const QStringList both{QStringLiteral("Cancel"), QStringLiteral("OK")};
    QTest::newRow("accepted") << ""
                              << "https://e911.test.example"
                              << "OK" << both << "disclaimerAccepted" << false;
    QTest::newRow("rejected") << ""
                              << "https://e911.test.example"
                              << "Cancel" << both << "disclaimerRejected" << true;
    QTest::newRow("disabled, closed")
        << "disabled"
        << "https://e911.test.example"
        << "" << QStringList{QStringLiteral("OK")} << "disclaimerRejected" << true;
    QTest::newRow("exit") << "exit"
                          << "https://e911.test.example"
                          << "Cancel" << both << "" << true;
    QTest::newRow("no web address") << ""
                                    << "file:///etc/passwd"
                                    << "Cancel" << both << "disclaimerRejected" << false;
}

void tst_SignInPrompts::disclaimerAnswers()
{
    QFETCH(QString, mode);
    QFETCH(QString, address);
    QFETCH(QString, answer);
    QFETCH(QStringList, buttons);
    QFETCH(QString, journaled);
    QFETCH(bool, opened);
    QVERIFY(signIn({{411, mode}, {412, address}}));
    UrlCatcher catcher;
    m_Scenario->clearJournal();
    QStringList shownButtons;
    // Reads the buttons while the question is up, as they can't be read once it is answered. This
    // timer is therefore started before the answering one, at the same interval.
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, [&shownButtons, timer] {
        if (MessageWindow *question
            = visibleWidget<MessageWindow>(QStringLiteral("E911 Disclosure"))) {
            shownButtons = buttonTexts(question);
            timer->deleteLater();
        }
    });
    timer->start();
    answerQuestionWhenShown(answer);
    m_Scenario->showDisclaimerDialog();
    QTRY_VERIFY(!shownButtons.isEmpty());
    QTRY_VERIFY(!visibleWidget<MessageWindow>(QStringLiteral("E911 Disclosure")));
    QCOMPARE(shownButtons, buttons);
    if (!journaled.isEmpty())
        QTRY_COMPARE(journalCount(*m_Scenario, journaled), 1);
    // The wait above ends at the first matching entry. Settling and then adding up both kinds also
    // catches a second or a contrary answer: "accepted" must give 1 + 0, "exit" 0 + 0.
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(*m_Scenario, QStringLiteral("disclaimerAccepted"))
                 + journalCount(*m_Scenario, QStringLiteral("disclaimerRejected")),
             journaled.isEmpty() ? 0 : 1);
    QCOMPARE(catcher.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
}

void tst_SignInPrompts::configurationUpdateSignsOutForReconfiguration()
{
    const QString title = QStringLiteral("Configuration Update");
    QVERIFY(signIn({}));
    m_Scenario->showConfigureUpdateDialog();
    QTRY_VERIFY(visibleWidget<MessageWindow>(title));
    // Asked twice while the first question is still open: the window must be reused, not doubled.
    m_Scenario->showConfigureUpdateDialog();
    QVERIFY(settleEvents());
    QCOMPARE(countVisible(title), 1);
    MessageWindow *question = visibleWidget<MessageWindow>(title);
    QCOMPARE(buttonTexts(question),
             (QStringList{QStringLiteral("Ignore"), QStringLiteral("Sign Out")}));
    buttonNamed(question, QStringLiteral("Sign Out"))->click();
    QTRY_VERIFY(!session());
    // Cleared between sign-out and the new sign-in, so that lastRequest() below can only find the
    // latter.
    m_Scenario->clearJournal();
    Kelvo::LoginHandler *login = application()->getClient()->getLoginHandler();
    // The session ends before this check; the login handler must also report SignedOut before a
    // new sign-in is started.
    QTRY_COMPARE(login->getLoginState(), Kelvo::LoginHandler::SignedOut);
    QVERIFY(login->signIn(ServicesFixture::User, ServicesFixture::Password));
    QTRY_VERIFY(session());
    // A missing "reconfigure" would be an undefined value, which doesn't equal true, so the flag
    // must really have been sent.
    QCOMPARE(
        lastRequest(*m_Scenario, QStringLiteral("signIn")).value(QStringLiteral("reconfigure")),
        QJsonValue(true));
}

// Null as long as the window, its root object or the item is missing, which lets tests poll while
// the QML loads. It searches QObject children, so items that are only visual children aren't found
// this way.
QQuickItem *tst_SignInPrompts::aboutItem(const char *name) const
{
    return m_About && m_About->rootObject()
        ? m_About->rootObject()->findChild<QQuickItem *>(QLatin1String(name))
        : nullptr;
}

void tst_SignInPrompts::aboutWindowIsOneFixedWindow()
{
    application()->cbActionAbout();
    m_About = qobject_cast<QML::About *>(windowOfClass("QML::About"));
    QVERIFY(m_About);
    QCOMPARE(m_About->title(), QStringLiteral("About %1").arg(QCoreApplication::applicationName()));
    QCOMPARE(m_About->size(), QSize(360, 360));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(m_About->minimumSize(), QSize(360, 360));
    QCOMPARE(m_About->maximumSize(), QSize(360, 360));
    application()->cbActionAbout();
    int abouts = 0;
    // Hidden windows count as well, so a second About that was created but not shown would also
    // fail the test.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        abouts += window->inherits("QML::About");
    QCOMPARE(abouts, 1);
    QTRY_VERIFY(aboutItem("versionBlock"));
    QVERIFY(aboutItem("versionBlock")
                ->property("text")
                .toString()
                .contains(QStringLiteral("Version 22.7.3<")));
    QVERIFY(aboutItem("details")->property("text").toString().contains(
        QStringLiteral("Build 22.7.3.269")));

    QVERIFY(QTest::qWaitForWindowExposed(m_About));
    // The window draws itself for the picture: what it shows has loaded.
    QTRY_VERIFY(!movingObject(m_About->contentItem()));
    QVERIFY(settleEvents());
    const QImage shot = m_About->grabWindow();
    QVERIFY(!shot.isNull());
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/about_info.png");
    // QImage::save() doesn't create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The License tab shows the licence as its paragraphs: each numbered
// section starts a line of its own.
void tst_SignInPrompts::licenceTabKeepsItsParagraphs()
{
    application()->cbActionAbout();
    m_About = qobject_cast<QML::About *>(windowOfClass("QML::About"));
    QVERIFY(m_About);
    QVERIFY(QTest::qWaitForWindowExposed(m_About));
    // A Repeater's tab: through the visual tree.
    const std::function<QQuickItem *(QQuickItem *)> findTab = [&findTab](QQuickItem *item) {
        if (item->objectName() == QLatin1String("tab2"))
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findTab(child))
                return found;
        // The cast gives this return the same type as the others; a bare nullptr would make the
        // lambda's deduced return types conflict.
        return static_cast<QQuickItem *>(nullptr);
    };
    QTRY_VERIFY(m_About->rootObject() && findTab(m_About->rootObject()));
    QQuickItem *tab = findTab(m_About->rootObject());
    // The click is aimed at the window, so the tab's centre is translated from its own coordinates
    // to those of the scene.
    QTest::mouseClick(m_About, Qt::LeftButton, Qt::NoModifier,
                      tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
    QTRY_VERIFY(aboutItem("eula"));
    QQuickItem *eula = aboutItem("eula");
    QString text;
    // Fetches the text without its markup, so that a position found in it is also valid for
    // positionToRectangle() below.
    QVERIFY(QMetaObject::invokeMethod(eula, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                      Q_ARG(int, eula->property("length").toInt())));
    for (const char *section : {"1. Grant", "2. Restrictions", "6. No warranty", "9. Questions"}) {
        const int position = text.indexOf(QLatin1String(section));
        QVERIFY2(position > 0, section);
        QRectF where;
        QVERIFY(QMetaObject::invokeMethod(eula, "positionToRectangle", Q_RETURN_ARG(QRectF, where),
                                          Q_ARG(int, position)));
        // A section that starts its own line sits at the left edge, x near 0. Run on behind the
        // previous paragraph, it would normally lie further right; the 2 leaves room for rounding.
        QVERIFY2(where.x() < 2,
                 qPrintable(QStringLiteral("%1 at x %2").arg(section).arg(where.x())));
    }
    // The window draws itself for the picture: what it shows has loaded.
    QTRY_VERIFY(!movingObject(m_About->contentItem()));
    QVERIFY(settleEvents());
    QVERIFY(m_About->grabWindow().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/about_license.png")));
    // cleanup() closes only message and password windows, so the About window is closed here.
    m_About->close();
}

void tst_SignInPrompts::aboutListsTheDiagnosticsOnCtrlClick()
{
    QVERIFY(signIn({}));
    application()->cbActionAbout();
    m_About = qobject_cast<QML::About *>(windowOfClass("QML::About"));
    QVERIFY(m_About);
    QVERIFY(QTest::qWaitForWindowExposed(m_About));
    QTRY_VERIFY(aboutItem("productName"));
    QQuickItem *name = aboutItem("productName");
    const QPoint centre
        = name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint();
    // A plain click comes first to show that the list depends on the Ctrl key and not on the click
    // alone.
    QTest::mouseClick(m_About, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(settleEvents());
    QVERIFY(!aboutItem("shortcutList")->isVisible());
    QTest::mouseClick(m_About, Qt::LeftButton, Qt::ControlModifier, centre);
    QTRY_VERIFY(aboutItem("shortcutList")->isVisible());
    QStringList links;
    // The list may have children other than links, so they are picked by object name, then sorted
    // to make the comparison independent of their order.
    const QList<QQuickItem *> items = aboutItem("shortcutList")->childItems();
    for (const QQuickItem *item : items) {
        if (item->objectName() == QLatin1String("shortcutLink"))
            links << item->property("text").toString();
    }
    links.sort();
    QCOMPARE(
        links,
        (QStringList{QStringLiteral("Show QML Logger Window"), QStringLiteral("Show session debug"),
                     QStringLiteral("Show style view")}));
    m_About->close();
}

// The compiler's __DATE__ pads a single-digit day with a blank, hence the two spaces in "Mar  7
// 2025". Text in another format must yield 0 rather than a wrong year.
void tst_SignInPrompts::buildYearOfTheCompilerDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("year");
    QTest::newRow("two-digit day") << "Dec 17 2026" << 2026;
    QTest::newRow("single-digit day") << "Mar  7 2025" << 2025;
    QTest::newRow("unreadable") << "17.12.2026" << 0;
}

void tst_SignInPrompts::buildYearOfTheCompilerDate()
{
    QFETCH(QString, date);
    QFETCH(int, year);
    QCOMPARE(QML::About::yearOfBuildDate(date), year);
}

PELLAM_SERVICES_TEST_MAIN(tst_SignInPrompts)
#include "tst_sign_in_prompts.moc"
