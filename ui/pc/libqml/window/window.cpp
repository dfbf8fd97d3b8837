#include "window.h"

#include "Providers/flipped_image_provider.h"
#include "Utils/checked_connect.h"
#include "Utils/window_manager.h"
#include "libqml/utils/style.h"

#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace QML {

namespace {

bool alwaysOnTopSetting()
{
    using Kelvo::Setting::SettingKey;
    return Kelvo::Setting::Settings(SettingKey::ApplicationType)
        .value(SettingKey::AlwaysOnTop)
        .toBool();
}

} // namespace

Window::Window(bool alwaysOnTop, bool unused, bool addApplicationShortcuts, QWindow *parent)
    : Utils::QmlHelpInterface(parent)
    , m_Context(new QQmlContext(rootContext()))
    , m_AlwaysOnTop(alwaysOnTop)
{
    Q_UNUSED(unused)
    Q_UNUSED(addApplicationShortcuts)
    if (alwaysOnTop || alwaysOnTopSetting())
        applyAlwaysOnTop(true);
    setIcon(QGuiApplication::windowIcon());
    setResizeMode(QQuickView::SizeRootObjectToView);
    m_Context->setContextObject(this);
    if (Style *styleObject = Style::instance())
        CONNECT(styleObject, &Style::colorsChanged, this, &Window::nimbraStyleChanged);
    CONNECT(this, &QWindow::windowStateChanged, this, &Window::onWindowStateChanged);
}

Window::Window(QWindow *parent)
    : Window(false, false, true, parent)
{ }

Window::~Window()
{
    emit closing();
    if (QQmlEngine *qmlEngine = engine()) {
        for (const QString &id : qAsConst(m_ImageProviderIds))
            qmlEngine->removeImageProvider(id);
    }
    if (m_Context)
        m_Context->deleteLater();
}

bool Window::loadQML(const QString &url, bool resizeToRoot)
{
    const QUrl source = QUrl::fromUserInput(url);
    auto *component = new QQmlComponent(engine(), source, this);
    if (component->isError()) {
        LOG_ERROR << component->errorString();
        for (const QQmlError &error : component->errors())
            LOG_ERROR << error.toString();
        delete component;
        return false;
    }
    QObject *object = component->create(m_Context);
    if (object)
        object->setParent(this);
    setContent(source, component, object);
    if (!resizeToRoot)
        return true;
    CHECK_RETURN_VAL(rootObject(), false);
    QSize size(static_cast<int>(rootObject()->width()), static_cast<int>(rootObject()->height()));
    size = size.isEmpty() ? minimumSize() : size.expandedTo(minimumSize());
    resize(size);
    return true;
}

void Window::setContextProperty(const QString &name, QObject *value)
{
    if (m_Context)
        m_Context->setContextProperty(name, value);
}

void Window::addImageProvider(const QString &id, QQmlImageProviderBase *provider)
{
    engine()->addImageProvider(id, provider);
    m_ImageProviderIds.append(id);
}

bool Window::isAlwaysOnTop() const
{
    return m_AlwaysOnTop;
}

bool Window::isFullscreen() const
{
    return m_IsFullscreen;
}

QString Window::languageChangeProperty() const
{
    return QString();
}

bool Window::isAltPressed() const
{
    return m_AltPressed;
}

void Window::setAltPressed(bool pressed)
{
    if (m_AltPressed == pressed)
        return;
    m_AltPressed = pressed;
    emit altPressedChanged();
}

bool Window::deleteOnClose() const
{
    return true;
}

QSize Window::minimumSize() const
{
    return QSize();
}

bool Window::setAlwaysOnTop(bool onTop)
{
    return applyAlwaysOnTop(onTop);
}

// A failed topmost call leaves the flag as it was.
bool Window::applyAlwaysOnTop(bool onTop)
{
    const bool applied = Utils::setWindowTopmost(this, onTop);
    if (applied && onTop != m_AlwaysOnTop) {
        m_AlwaysOnTop = onTop;
        emit alwaysOnTopChanged(onTop);
    }
    return applied;
}

bool Window::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
        emit leaveEvent();
        break;
    case QEvent::Close:
        if (!deleteOnClose()) {
            event->ignore();
            return true;
        }
        event->accept();
        deleteLater();
        break;
    case QEvent::LanguageChange:
        emit languageChanged();
        event->accept();
        break;
    default:
        break;
    }
    return Utils::QmlHelpInterface::event(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    Utils::QmlHelpInterface::resizeEvent(event);
    emit sizeChanged();
}

void Window::onWindowStateChanged(Qt::WindowState windowState)
{
    const bool fullscreen = windowState & Qt::WindowFullScreen;
    if (fullscreen == m_IsFullscreen)
        return;
    m_IsFullscreen = fullscreen;
    emit isFullscreenChanged(fullscreen);
}

QObject *Window::self()
{
    return this;
}

QObject *Window::style() const
{
    return Style::instance();
}

QObject *Window::flippedImages() const
{
    return Providers::FlippedImageProvider::instance();
}

} // namespace QML
