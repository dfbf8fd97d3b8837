/*
 * Keeps a single logger window and its show-on-startup option. The window lives from the first
 * instance() call until it is deleted, and a later call builds another. The option is held in the
 * application settings, not in the window.
 */
#include "qml_logger_window.h"

#include <kelvo/setting/settings.h>

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

const QString KQmlFile = QStringLiteral("qrc:/windows/QmlLoggerWindow/QmlLoggerWindow.qml");

Kelvo::Setting::Settings applicationSettings()
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType);
}

} // namespace

QPointer<QmlLoggerWindow> QmlLoggerWindow::m_Instance;

QmlLoggerWindow::QmlLoggerWindow()
    : Window(false, false, true, nullptr)
{
    loadQML(KQmlFile, false);
    resize(600, 800);
    setTitle(QStringLiteral("QML Logger"));
}

QmlLoggerWindow::~QmlLoggerWindow()
{
    // A QPointer clears only in the QObject destructor, so this keeps instance() from returning a
    // half-destroyed window while the base classes are torn down.
    if (m_Instance == this)
        m_Instance = nullptr;
}

QmlLoggerWindow *QmlLoggerWindow::instance()
{
    // An existing window is returned as it is, neither raised nor activated again.
    if (!m_Instance) {
        m_Instance = new QmlLoggerWindow;
        m_Instance->showAndActivate();
    }
    return m_Instance;
}

void QmlLoggerWindow::destroyInstance()
{
    delete m_Instance;
}

bool QmlLoggerWindow::alwaysShowOnStartup() const
{
    return applicationSettings().value(SettingKey::ShowQmlLoggerOnStartup).toBool();
}

void QmlLoggerWindow::setAlwaysShowOnStartup(bool show)
{
    applicationSettings().setValue(SettingKey::ShowQmlLoggerOnStartup, show);
    emit alwaysShowOnStartupChanged(show);
}

void QmlLoggerWindow::showAndActivate()
{
    show();
    raise();
    requestActivate();
}

} // namespace QML
