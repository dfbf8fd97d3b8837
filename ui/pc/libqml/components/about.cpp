/*
 * Shows a fixed-size window whose values come from the application's metadata and from constants
 * set at build time. They are exposed as properties for QML, while the shortcut functions pass
 * through to the shortcut handler, whose changes are relayed as shortcutsChanged. The title is set
 * from C++, so a language change has to renew it here.
 */
#include "about.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/shortcut_handler.h"
#include "Utils/Windows/window_manager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>

namespace QML {

namespace {

const QSize s_Size(360, 360);

} // namespace

About::About(Utils::ShortcutHandler *shortcutHandler, bool alwaysOnTop, QWindow *parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_ShortcutHandler(shortcutHandler)
{
    updateTitle();
    loadQML(QStringLiteral("qrc:/windows/About/About.qml"), false);
    resize(s_Size);
    // Comes after resize, so that the final size is the one being centred.
    Utils::centerOnMainWindowScreen(this);
    CONNECT(shortcutHandler, &Utils::ShortcutHandler::shortcutsChanged, this,
            &About::shortcutsChanged);
}

About::~About() = default;

void About::updateTitle()
{
    setTitle(tr("About %1").arg(QCoreApplication::applicationName()));
}

QString About::productName() const
{
    return QCoreApplication::applicationName();
}

QString About::organizationName() const
{
    const QString name = QCoreApplication::organizationName();
    // The suffix is added for this one name; another organization name is shown as it is.
    return name == QLatin1String("Tarvent") ? name + QStringLiteral(", Inc") : name;
}

int About::yearOfBuildDate(const QString &buildDate)
{
    // The compiler pads a single-digit day: "Jan  5 2024" becomes "Jan 5 2024", which fits the
    // single spaces of the format.
    const QString collapsed = buildDate.simplified();
    // The C locale reads the English month names whatever the user's language is.
    return QLocale::c().toDate(collapsed, QStringLiteral("MMM d yyyy")).year();
}

int About::buildYear() const
{
    return yearOfBuildDate(QStringLiteral(__DATE__));
}

QString About::qtversionInfo() const
{
    return tr("version %1 build %2")
        .arg(QString::fromLatin1(qVersion()), QStringLiteral("h0bb6b54_945"));
}

QString About::dravoBuildInfo() const
{
    return tr("build %1").arg(QStringLiteral("911_gdfbed259e4"));
}

QSize About::minimumSize() const
{
    return s_Size;
}

QSize About::maximumSize() const
{
    return s_Size;
}

QStringList About::activeShortcuts() const
{
    // The handler may be destroyed before the window; the list is then empty.
    return m_ShortcutHandler ? m_ShortcutHandler->activeShortcuts() : QStringList();
}

void About::shortcutLinkClicked(const QString &name)
{
    if (m_ShortcutHandler)
        m_ShortcutHandler->shortcutLinkClicked(name);
}

bool About::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return Window::event(event);
}

// Escape closes the window, as it closes the other dialogs.
void About::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    Window::keyPressEvent(event);
}

} // namespace QML
