#pragma once

#include "Utils/qml_help_interface.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QQmlContext;
class QQmlImageProviderBase;

namespace QML {

// The base of every window whose content is QML: a view on the shared engine
// with a context of its own, so what one window publishes is invisible to the
// others. The window is the context object, so QML names its properties
// directly (rootWindow, newNimbraStyle ...).
class Window : public Utils::QmlHelpInterface
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysOnTop READ isAlwaysOnTop WRITE setAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    // Always empty; translated texts append it to follow the language.
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty NOTIFY languageChanged)
    Q_PROPERTY(QObject *rootWindow READ self CONSTANT)
    Q_PROPERTY(QObject *rootView READ self CONSTANT)
    Q_PROPERTY(QObject *rootObject READ rootObject CONSTANT)
    Q_PROPERTY(QObject *newNimbraStyle READ style NOTIFY nimbraStyleChanged)
    Q_PROPERTY(QObject *flippedImages READ flippedImages CONSTANT)
    Q_PROPERTY(bool altPressed READ isAltPressed WRITE setAltPressed NOTIFY altPressedChanged)

public:
    // alwaysOnTop: keep the window above others even when setting 81 is off.
    Window(bool alwaysOnTop, bool unused, bool addApplicationShortcuts, QWindow *parent);
    explicit Window(QWindow *parent = nullptr);
    ~Window() override;

    // Loads the window's QML into its own context; resizeToRoot gives the
    // window the root item's size (at least minimumSize()).
    bool loadQML(const QString &url, bool resizeToRoot);
    void setContextProperty(const QString &name, QObject *value);
    // The engine owns the provider; the window removes it again when it goes.
    void addImageProvider(const QString &id, QQmlImageProviderBase *provider);

    bool isAlwaysOnTop() const;
    bool isFullscreen() const;
    QString languageChangeProperty() const;
    bool isAltPressed() const;
    void setAltPressed(bool pressed);

    virtual bool deleteOnClose() const;
    virtual QSize minimumSize() const;

signals:
    void isFullscreenChanged(bool fullscreen);
    void sizeChanged();
    void languageChanged();
    void alwaysOnTopChanged(bool onTop);
    void altPressedChanged();
    void nimbraStyleChanged();
    void leaveEvent();
    void closing();

public slots:
    virtual bool setAlwaysOnTop(bool onTop);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onWindowStateChanged(Qt::WindowState windowState);

private:
    bool applyAlwaysOnTop(bool onTop);
    QObject *self();
    QObject *style() const;
    QObject *flippedImages() const;

    QPointer<QQmlContext> m_Context;
    QStringList m_ImageProviderIds;
    bool m_AlwaysOnTop;
    bool m_IsFullscreen = false;
    bool m_AltPressed = false;
};

} // namespace QML
