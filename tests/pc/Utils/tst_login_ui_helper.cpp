/*
 * Drives the login helper through the login handler's signals and checks what the user gets to
 * see: message windows for a failed discovery or an ended session, and the prompt for proxy
 * credentials. A proxy request does not return until its prompt is answered or closed, so a test
 * first queues its actions with whenPromptOpen, then makes the request, and checks the outcome
 * afterwards. The outcome shows in the QAuthenticator that was passed in and in the
 * proxyAuthenticationProvided signal. Windows are looked up among the application's visible
 * top-level widgets, so cleanup has to close what a test leaves open.
 */
#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/Launch/login_ui_helper.h"
#include "Utils/Services/client_services.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/id_p_list_model.h>
#include <kelvo/network_proxy/session_proxy_factory.h>
#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QWindow>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

using Dialogs::MessageWindow;
using Dialogs::SimpleCredentialsDialog;
using Kelvo::LoginHandler;
using Kelvo::NetworkProxy::SessionProxyFactory;
using Quor::Core::Logging::LogCapture;
using Utils::LoginUiHelper;

namespace {

// Used for both requests in the factory test, where the second one must find the credentials kept
// for this host.
const QNetworkProxy s_Proxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.orvik.example"), 8080);

template<typename Window>
QList<Window *> openWindows()
{
    QList<Window *> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *typed = qobject_cast<Window *>(window);
        // Closed windows stay in the list until their deferred deletion has run, so the visibility
        // check is what keeps them out of the counts.
        if (typed && typed->isVisible())
            found << typed;
    }
    return found;
}

// Returns null for no prompt and also for more than one, so a test that looks up the prompt fails
// as well if a second one has opened.
SimpleCredentialsDialog *openCredentialsDialog()
{
    const QList<SimpleCredentialsDialog *> dialogs = openWindows<SimpleCredentialsDialog>();
    return dialogs.size() == 1 ? dialogs.first() : nullptr;
}

// Returns null if no child has both this name and this type, and most callers use the result
// unchecked. The names are those of the form's widgets, which promptForm checks one by one.
template<typename Widget>
Widget *part(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

QString messageText(MessageWindow *window)
{
    return window->getTextLabel()->text();
}

// Runs action inside the prompt's wait, once the prompt is open.
void whenPromptOpen(std::function<void(SimpleCredentialsDialog *)> action)
{
    // The timer needs a running event loop, and the next one to run is the prompt's own wait. This
    // must therefore be called before the request: afterwards would be too late, as the request
    // does not return while the prompt is open. The action is copied because this function has
    // ended by the time it runs.
    QTimer::singleShot(0, [action] {
        SimpleCredentialsDialog *dialog = openCredentialsDialog();
        QVERIFY(dialog);
        action(dialog);
    });
}

// Types key by key, as a user would. The keys add to what a field already holds, so the fields
// must be empty for the tests' comparisons to fit.
void fillIn(SimpleCredentialsDialog *dialog)
{
    QTest::keyClicks(part<QLineEdit>(dialog, "usernameEdit"), QStringLiteral("proxyuser"));
    QTest::keyClicks(part<QLineEdit>(dialog, "passwordEdit"), QStringLiteral("proxy-secret"));
}

void closeAll()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->close();
    // Windows that delete themselves on closing only post a deferred delete. Sending those events
    // now removes the windows at once, so that they do not linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stands in for the browser: records the addresses the program opens.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Has to remain a slot with this name and one QUrl parameter: QDesktopServices looks it up by
    // the string "open", so a mismatch shows only at run time.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Most tests use the helper made in init. It must connect itself to the login handler, since the
// tests only emit the handler's signals and expect windows to follow.
class tst_LoginUiHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void discoverFailureMessage_data();
    void discoverFailureMessage();
    void authorizationFailureText_data();
    void authorizationFailureText();
    void acceptedExpiryOpensProviderOnlySignedOut_data();
    void acceptedExpiryOpensProviderOnlySignedOut();
    void intendedPurposeIsItsText();
    void nullProxyFactoryIsLoggedNotConnected();

    void promptForm_data();
    void promptForm();
    void promptWindow();
    void promptShowsProxyAsPlainText();
    void proxyAnswer_data();
    void proxyAnswer();
    void returnInUserNameOnlyMovesFocus();
    void secondRequestRaisesTheOpenPrompt();
    void factoryGetsTheAnswerAndKeepsIt();
    void closedSessionEndsTheWaitWithoutAnswer();
    void promptPicture();

private:
    // The messages reach the user through the record's prompts.
    Dialogs::MessageWindowPrompts m_Prompts;
    // Declared before the helper, which keeps a pointer to it, and after the prompts it refers to,
    // so destruction runs in the safe direction.
    Utils::ClientServices m_Services;
    std::unique_ptr<Kelvo::Client> m_Client;
    std::unique_ptr<LoginUiHelper> m_Helper;
};

void tst_LoginUiHelper::init()
{
    // The prompts are set before the helper exists, so it has a way to show messages from its
    // first signal on.
    m_Services.setPrompts(&m_Prompts);
    m_Client = std::make_unique<Kelvo::Client>(nullptr, nullptr);
    m_Helper = std::make_unique<LoginUiHelper>(m_Client->getLoginHandler(), &m_Services, nullptr);
}

void tst_LoginUiHelper::cleanup()
{
    // The helper was given the client's login handler and therefore goes before the client.
    // Windows are closed last, when no helper is left to react to their closing.
    m_Helper.reset();
    m_Client.reset();
    closeAll();
}

void tst_LoginUiHelper::discoverFailureMessage_data()
{
    QTest::addColumn<bool>("isCodeIncorrect");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong access code") << true << "Incorrect Access Code"
                                       << "Incorrect access code. Please try again.";
    QTest::newRow("unreachable server")
        << false << "Server Error"
        << "Error occurred while connecting to server.\nPlease try again later.";
}

void tst_LoginUiHelper::discoverFailureMessage()
{
    QFETCH(bool, isCodeIncorrect);
    QFETCH(QString, title);
    QFETCH(QString, text);
    emit m_Client->getLoginHandler()->kiroDiscoverFailed(isCodeIncorrect);
    // Polled because the window may open from the event loop and not within the emit.
    QTRY_COMPARE(openWindows<MessageWindow>().size(), 1);
    MessageWindow *window = openWindows<MessageWindow>().first();
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(messageText(window), text);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Without a parent and non-modal, the message blocks no other window. The stay-on-top flag is
    // what keeps it from getting lost behind them.
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::NonModal);
}

void tst_LoginUiHelper::authorizationFailureText_data()
{
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<QString>("selectedUrl");
    QTest::addColumn<QString>("text");
    const QString signedOut = QStringLiteral(
        "You have been signed out. Either your login information has changed or there was a "
        "server error. Sign in again or contact your service provider if the problem persists.");
    // A helper without a login handler is a valid case: it gives the same general text as a
    // handler with no provider selected.
    QTest::newRow("no identity providers") << false << QString() << signedOut;
    QTest::newRow("no selected provider") << true << QString() << signedOut;
    QTest::newRow("selected provider") << true << "https://idp.orvik.example/sso"
                                       << "Your session has expired. Sign in again to continue.";
}

void tst_LoginUiHelper::authorizationFailureText()
{
    QFETCH(bool, withHandler);
    QFETCH(QString, selectedUrl);
    QFETCH(QString, text);
    LoginHandler *handler = m_Client->getLoginHandler();
    handler->getIdPListModel()->setSelectedUrl(selectedUrl);
    // A second helper is used so that the handler can be null. Its slot is called directly and not
    // through the signal, so m_Helper does not react too and exactly one window opens.
    LoginUiHelper helper(withHandler ? handler : nullptr, &m_Services, nullptr);
    helper.onAuthorizationFailed();
    QTRY_COMPARE(openWindows<MessageWindow>().size(), 1);
    MessageWindow *window = openWindows<MessageWindow>().first();
    QCOMPARE(window->windowTitle(), QStringLiteral("Signed Out"));
    QCOMPARE(messageText(window), text);
    QCOMPARE(window->windowModality(), Qt::NonModal);
}

void tst_LoginUiHelper::acceptedExpiryOpensProviderOnlySignedOut_data()
{
    QTest::addColumn<LoginHandler::LoginState>("state");
    QTest::addColumn<bool>("opens");
    // Only the signed-out state opens the provider's page. In the other three states, accepting
    // the message just closes it.
    QTest::newRow("signed out") << LoginHandler::SignedOut << true;
    QTest::newRow("signing in") << LoginHandler::SigningIn << false;
    QTest::newRow("signed in") << LoginHandler::SignedIn << false;
    QTest::newRow("initializing") << LoginHandler::Initializing << false;
}

void tst_LoginUiHelper::acceptedExpiryOpensProviderOnlySignedOut()
{
    QFETCH(LoginHandler::LoginState, state);
    QFETCH(bool, opens);
    const QUrl provider(QStringLiteral("https://idp.orvik.example/sso"));
    LoginHandler *handler = m_Client->getLoginHandler();
    Kelvo::Models::IdPListModel *idPList = handler->getIdPListModel();
    idPList->setProviders({{Kelvo::Models::IdPListModel::Okta, provider.toString()}});
    // Row 0 is the only provider in the list set just before, and selecting it makes its address
    // the one to open.
    idPList->handleLoginModeSelection(0);
    handler->setLoginState(state);
    UrlRecorder browser;
    // From here on https addresses go to the recorder instead of a real browser, which a test run
    // must not start.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

    m_Helper->onAuthorizationFailed();
    QTRY_COMPARE(openWindows<MessageWindow>().size(), 1);
    part<QDialogButtonBox>(openWindows<MessageWindow>().first(), "buttonBox")
        ->button(QDialogButtonBox::Ok)
        ->click();
    // The recorder is a local object, so it is taken out again before it goes out of scope. The
    // click has already done its work by then, as the comparison below reads the list without
    // waiting.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(browser.opened, opens ? QList<QUrl>{provider} : QList<QUrl>());
}

void tst_LoginUiHelper::intendedPurposeIsItsText()
{
    // The purpose is simply the variant's text: a string stays as it is, the number 3 becomes "3",
    // and an invalid variant gives an empty string.
    QCOMPARE(m_Helper->getIntendedPurposeString(QVariant(QStringLiteral("Smart Card Logon"))),
             QStringLiteral("Smart Card Logon"));
    QCOMPARE(m_Helper->getIntendedPurposeString(QVariant(3)), QStringLiteral("3"));
    QCOMPARE(m_Helper->getIntendedPurposeString(QVariant()), QString());
}

void tst_LoginUiHelper::nullProxyFactoryIsLoggedNotConnected()
{
    LogCapture capture;
    QSignalSpy provided(m_Helper.get(), &LoginUiHelper::proxyAuthenticationProvided);
    m_Helper->connectSessionProxyFactory(nullptr);
    // The whole list is compared, so the null factory must produce exactly one message. The inner
    // quotation marks belong to the logged text.
    QCOMPARE(capture.messages(),
             QStringList{"(proxyFactory) failed. \"Signal receiver must not be NULL because it "
                         "causes a crash.\""});
    QCOMPARE(capture.records().first().level, int(Quor::Core::Logging::Error));
}

void tst_LoginUiHelper::promptForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    // The dialog and the two layouts have no text, so their last column stays empty and is not
    // compared.
    QTest::newRow("dialog") << "credentialsDialog"
                            << "QDialog" << QString();
    QTest::newRow("title") << "titleLabel"
                           << "QLabel"
                           << "Enter your credentials";
    QTest::newRow("user name label") << "usernameLabel"
                                     << "QLabel"
                                     << "Username";
    QTest::newRow("user name") << "usernameEdit"
                               << "QLineEdit"
                               << "ann";
    QTest::newRow("password label") << "passwordLabel"
                                    << "QLabel"
                                    << "Password";
    QTest::newRow("password") << "passwordEdit"
                              << "QLineEdit"
                              << "given";
    QTest::newRow("OK") << "okButton"
                        << "QPushButton"
                        << "OK";
    QTest::newRow("Cancel") << "cancelButton"
                            << "QPushButton"
                            << "Cancel";
    QTest::newRow("rows") << "verticalLayout"
                          << "QVBoxLayout" << QString();
    QTest::newRow("buttons row") << "horizontalLayout"
                                 << "QHBoxLayout" << QString();
}

void tst_LoginUiHelper::promptForm()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    // Lives on the stack although it has WA_DeleteOnClose set, so it must not be closed here: Qt
    // would then try to delete an object it does not own.
    SimpleCredentialsDialog dialog(QStringLiteral("Sign In"),
                                   QStringLiteral("Enter your credentials"), QStringLiteral("ann"),
                                   QStringLiteral("given"), false);
    // The form lies inside the window's own frame layout.
    QDialog *form = dialog.findChild<QDialog *>();
    QVERIFY(form);
    // findChild looks only at descendants, so the form itself has to be matched by its own name
    // first.
    QObject *object = form->objectName() == name ? form : form->findChild<QObject *>(name);
    QVERIFY(object);
    // Compares the exact class and not a base class, so replacing a plain QLabel by a subclass
    // would fail here.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    if (auto *label = qobject_cast<QLabel *>(object))
        QCOMPARE(label->text(), text);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        QCOMPARE(edit->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(object))
        QCOMPARE(button->text(), text);
}

void tst_LoginUiHelper::promptWindow()
{
    SimpleCredentialsDialog dialog(QStringLiteral("Sign In"), QString(), QString(), QString(),
                                   false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sign In"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!dialog.parentWidget());
    // Size limits, margins and rows belong to the inner form, while title, modality and flags
    // belong to the window around it.
    auto *form = part<QDialog>(&dialog, "credentialsDialog");
    QCOMPARE(form->minimumSize(), QSize(333, 180));
    QCOMPARE(form->maximumSize(), QSize(400, 300));
    QCOMPARE(form->sizePolicy(),
             QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));
    auto *rows = qobject_cast<QVBoxLayout *>(form->layout());
    QVERIFY(rows);
    QCOMPARE(rows->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(rows->spacing(), 5);
    QCOMPARE(rows->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(rows->stretch(0), 1);
    QCOMPARE(part<QLineEdit>(form, "passwordEdit")->echoMode(), QLineEdit::Password);
    auto *title = part<QLabel>(form, "titleLabel");
    QVERIFY(title->wordWrap());
    // The alignment is masked first because it may hold further flags, which do not matter here.
    QCOMPARE(title->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
}

void tst_LoginUiHelper::promptShowsProxyAsPlainText()
{
    // The host name contains markup on purpose. As plain text the label shows the tags literally,
    // followed by a colon and the port; as rich text they would vanish and change how the server
    // is shown.
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("<b>proxy</b>"), 3128);
    QAuthenticator authenticator;
    whenPromptOpen([](SimpleCredentialsDialog *dialog) {
        auto *label = part<QLabel>(dialog, "titleLabel");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(),
                 QStringLiteral("Proxy authentication required for server: <b>proxy</b>:3128"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Proxy Authentication"));
        // Closing ends the wait. Without it the emit below would not return and the test would
        // hang.
        dialog->close();
    });
    emit m_Client->getLoginHandler()->requestProxyCredentials(proxy, &authenticator);
}

void tst_LoginUiHelper::proxyAnswer_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answered");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Return in the password field") << "return" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("frame close button") << "frame" << false;
}

void tst_LoginUiHelper::proxyAnswer()
{
    QFETCH(QString, how);
    QFETCH(bool, answered);
    QSignalSpy provided(m_Helper.get(), &LoginUiHelper::proxyAuthenticationProvided);
    QAuthenticator authenticator;
    // A user name is set beforehand so that the rows without an answer prove something: the helper
    // must replace it with an empty one, not just leave the authenticator untouched.
    authenticator.setUser(QStringLiteral("before"));
    whenPromptOpen([how](SimpleCredentialsDialog *dialog) {
        fillIn(dialog);
        if (how == QLatin1String("ok"))
            part<QPushButton>(dialog, "okButton")->click();
        else if (how == QLatin1String("return"))
            QTest::keyClick(part<QLineEdit>(dialog, "passwordEdit"), Qt::Key_Return);
        else if (how == QLatin1String("cancel"))
            part<QPushButton>(dialog, "cancelButton")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(part<QLineEdit>(dialog, "passwordEdit"), Qt::Key_Escape);
        else
            dialog->windowHandle()->close();
    });
    // Returns only once the queued action has ended the prompt, so the checks that follow need no
    // waiting.
    emit m_Client->getLoginHandler()->requestProxyCredentials(s_Proxy, &authenticator);

    const QString user = answered ? QStringLiteral("proxyuser") : QString();
    const QString password = answered ? QStringLiteral("proxy-secret") : QString();
    QCOMPARE(authenticator.user(), user);
    QCOMPARE(authenticator.password(), password);
    // Giving up is reported too: Cancel, Escape and the frame's button each send the signal once,
    // with empty user and password and the host name without its port.
    QCOMPARE(provided.count(), 1);
    QCOMPARE(provided.first(), (QVariantList{user, password, s_Proxy.hostName()}));
    // The closed prompt is deleted by a deferred event, which is sent here so that the check below
    // sees the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openWindows<SimpleCredentialsDialog>().isEmpty());
}

void tst_LoginUiHelper::returnInUserNameOnlyMovesFocus()
{
    QSignalSpy provided(m_Helper.get(), &LoginUiHelper::proxyAuthenticationProvided);
    QAuthenticator authenticator;
    // All three start with values that fail the checks, so an action that never ran cannot pass.
    // They are recorded inside the wait and checked after it, because a failing QVERIFY in the
    // action would skip the Cancel and leave the request waiting.
    bool stillOpen = false;
    int answersBeforeCancel = -1;
    bool focusOnPassword = false;
    whenPromptOpen([&](SimpleCredentialsDialog *dialog) {
        auto *username = part<QLineEdit>(dialog, "usernameEdit");
        username->setFocus();
        QTest::keyClicks(username, QStringLiteral("proxyuser"));
        QTest::keyClick(username, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        answersBeforeCancel = provided.count();
        focusOnPassword = dialog->focusWidget() == part<QLineEdit>(dialog, "passwordEdit");
        part<QPushButton>(dialog, "cancelButton")->click();
    });
    emit m_Client->getLoginHandler()->requestProxyCredentials(s_Proxy, &authenticator);
    QVERIFY(stillOpen);
    QCOMPARE(answersBeforeCancel, 0);
    QVERIFY(focusOnPassword);
    // The one signal comes from Cancel, since the count taken before it was still 0.
    QCOMPARE(provided.count(), 1);
}

void tst_LoginUiHelper::secondRequestRaisesTheOpenPrompt()
{
    QSignalSpy provided(m_Helper.get(), &LoginUiHelper::proxyAuthenticationProvided);
    QAuthenticator first;
    QAuthenticator second;
    second.setUser(QStringLiteral("untouched"));
    LoginHandler *handler = m_Client->getLoginHandler();
    whenPromptOpen([handler, &second](SimpleCredentialsDialog *) {
        // These requests arrive while the first is still waiting. They return at once without an
        // answer, which is why the second authenticator keeps its user name at the end.
        emit handler->requestProxyCredentials(s_Proxy, &second);
        emit handler->requestProxyCredentials(s_Proxy, &second);
        // The raise comes from the event loop, still inside the first wait.
        whenPromptOpen([](SimpleCredentialsDialog *dialog) {
            // Three requests have been made by now, but there must be a single prompt, and its
            // answer goes to the first request alone.
            QCOMPARE(openWindows<SimpleCredentialsDialog>().size(), 1);
            fillIn(dialog);
            part<QPushButton>(dialog, "okButton")->click();
        });
    });
    emit handler->requestProxyCredentials(s_Proxy, &first);
    QCOMPARE(first.user(), QStringLiteral("proxyuser"));
    QCOMPARE(second.user(), QStringLiteral("untouched"));
    QCOMPARE(provided.count(), 1);
}

void tst_LoginUiHelper::factoryGetsTheAnswerAndKeepsIt()
{
    SessionProxyFactory factory;
    // Connected explicitly, as the factory is a separate object from the login handler. From here
    // on its requests use the same prompt.
    m_Helper->connectSessionProxyFactory(&factory);
    QSignalSpy asked(&factory, &SessionProxyFactory::proxyAuthenticationRequired);
    whenPromptOpen([](SimpleCredentialsDialog *dialog) {
        QVERIFY(part<QLabel>(dialog, "titleLabel")->text().endsWith(":8080"));
        fillIn(dialog);
        QTest::keyClick(part<QLineEdit>(dialog, "passwordEdit"), Qt::Key_Return);
    });
    QAuthenticator first;
    factory.authenticate(s_Proxy, &first);
    QCOMPARE(first.user(), QStringLiteral("proxyuser"));

    // The host's credentials are known now: no second prompt.
    QAuthenticator later;
    // No action is queued for this call. If the factory asked again, the prompt would stay open
    // with nobody to answer it, so returning at all already shows that the kept credentials were
    // used.
    factory.authenticate(s_Proxy, &later);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(later.user(), QStringLiteral("proxyuser"));
    QCOMPARE(later.password(), QStringLiteral("proxy-secret"));
}

void tst_LoginUiHelper::closedSessionEndsTheWaitWithoutAnswer()
{
    SessionProxyFactory factory;
    m_Helper->connectSessionProxyFactory(&factory);
    QSignalSpy provided(m_Helper.get(), &LoginUiHelper::proxyAuthenticationProvided);
    // Heap-allocated, and gone once the wait has ended, as the aborted request's is.
    auto *authenticator = new QAuthenticator;
    // Follows the prompt across its deletion, so the test can tell a closed prompt from a deleted
    // one.
    QPointer<SimpleCredentialsDialog> prompt;
    LoginUiHelper *helper = m_Helper.get();
    whenPromptOpen([helper, &prompt](SimpleCredentialsDialog *dialog) {
        prompt = dialog;
        fillIn(dialog);
        // Ends the wait from inside, with both fields filled in, to show that typed credentials
        // are not taken as an answer when the session goes away.
        emit helper->sessionClosed();
    });
    factory.authenticate(s_Proxy, authenticator);
    // Deleted before the late click below, so nothing may write to it through the closed prompt
    // any more.
    delete authenticator;

    QVERIFY(prompt);
    QVERIFY(!prompt->isVisible());
    // A late OK on the closed prompt reaches nobody.
    part<QPushButton>(prompt, "okButton")->click();
    // This is where a closed session differs from Cancel, which sends one signal with empty
    // values. Here no signal is sent at all.
    QCOMPARE(provided.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!prompt);

    // The next request asks again.
    whenPromptOpen([](SimpleCredentialsDialog *dialog) { dialog->close(); });
    QAuthenticator next;
    factory.authenticate(s_Proxy, &next);
    // Closing this second prompt sends the usual empty answer, so the ended wait has not left the
    // helper blocked for later requests.
    QCOMPARE(provided.count(), 1);
}

// Saved where PROXY_PROMPT_SCREENSHOT says, filled in as a user would.
void tst_LoginUiHelper::promptPicture()
{
    QImage picture;
    whenPromptOpen([&picture](SimpleCredentialsDialog *dialog) {
        fillIn(dialog);
        // Grabbed during the wait, since the prompt is gone once the request returns.
        picture = dialog->grab().toImage();
        dialog->close();
    });
    QAuthenticator authenticator;
    emit m_Client->getLoginHandler()->requestProxyCredentials(s_Proxy, &authenticator);
    QVERIFY(!picture.isNull());
    // 333 by 180 is the form's minimum size, so a smaller picture would mean the prompt was not
    // laid out properly.
    QVERIFY(picture.width() >= 333 && picture.height() >= 180);
    // Without the variable the path is empty and nothing is written; the checks on the picture
    // above run either way.
    const QString path = qEnvironmentVariable("PROXY_PROMPT_SCREENSHOT");
    if (!path.isEmpty())
        QVERIFY(picture.save(path));
}

// The .moc include has to follow because classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(tst_LoginUiHelper)
#include "tst_login_ui_helper.moc"
