#pragma once

#include "Utils/Windows/qml_help_interface.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVector>
#include <QtGui/QKeySequence>

class QMenu;
class QQmlContext;
class QQmlImageProviderBase;

namespace Utils {
class Functor;
class TextFieldActionsHandler;
namespace Menu {
class MenuModel;
}
} // namespace Utils

namespace QML {

// The base of every window whose content is QML: a view on the shared engine
// with a context of its own, so what one window publishes is invisible to the
// others. The window is the context object, so QML names its properties
// directly (rootWindow, newNimbraStyle ...). It gives all windows one
// behaviour: application shortcuts whatever has the focus, always on top,
// delayed full screen, size limits per class, activation, and context menus
// shown as QML or native menus.
class Window : public Utils::QmlHelpInterface
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysOnTop READ isAlwaysOnTop WRITE setAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    // Turns true once the window has shown its first frame; QML makes what
    // the first frame can do without (the menu bar) after it.
    Q_PROPERTY(bool firstFrameShown READ isFirstFrameShown NOTIFY firstFrameShownChanged)
    // Always empty; translated texts append it to follow the language.
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty NOTIFY languageChanged)
    Q_PROPERTY(QObject *rootWindow READ self CONSTANT)
    Q_PROPERTY(QObject *rootView READ self CONSTANT)
    Q_PROPERTY(QObject *rootObject READ rootObject CONSTANT)
    Q_PROPERTY(QObject *newNimbraStyle READ style NOTIFY nimbraStyleChanged)
    Q_PROPERTY(QObject *brandedImgs READ brandedImages NOTIFY nimbraStyleChanged)
    Q_PROPERTY(QObject *flippedImages READ flippedImages CONSTANT)
    Q_PROPERTY(QObject *textFieldActionsHandler READ textFieldActionsHandler CONSTANT)
    Q_PROPERTY(bool altPressed READ isAltPressed WRITE setAltPressed NOTIFY altPressedChanged)
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ menuModel NOTIFY menuModelChanged)

public:
    // alwaysOnTop: keep the window above others even when setting 81 is off.
    Window(bool alwaysOnTop, bool unused, bool addApplicationShortcuts, QWindow *parent);
    explicit Window(QWindow *parent = nullptr);
    ~Window() override;

    // Loads the window's QML into its own context; resizeToRoot gives the
    // window the root item's size (at least minimumSize()).
    bool loadQML(const QString &url, bool resizeToRoot);
    // The same, with a typed object of the window's own beside it: the QML
    // names its properties as it names the window's.
    bool loadQML(const QString &url, bool resizeToRoot, QObject *contextObject);
    void setContextProperty(const QString &name, QObject *value);
    // The engine owns the provider; the window removes it again when it goes.
    void addImageProvider(const QString &id, QQmlImageProviderBase *provider);
    // At most one functor per sequence; the functor runs after the key event
    // has reached the focused item.
    void addShortcut(const QKeySequence &shortcut, Utils::Functor *functor);
    // force: also take the foreground from another process.
    void doShowAndActivate(bool force);
    void foreground();
    void setForeground();
    // A null handler makes a new one, child of the window.
    Utils::TextFieldActionsHandler *
    setTextFieldActionsHandler(Utils::TextFieldActionsHandler *handler);
    bool isMaximized() const;

    bool isAlwaysOnTop() const;
    bool isFullscreen() const;
    bool isFirstFrameShown() const;
    QString languageChangeProperty() const;
    bool isAltPressed() const;
    void setAltPressed(bool pressed);
    Utils::Menu::MenuModel *menuModel() const;

    virtual void setTitle(const QString &title);
    virtual QString getTitle() const;
    virtual QSize minimumSize() const;
    virtual QSize maximumSize() const;

    Q_INVOKABLE void notifyAccessibility(QObject *obj);
    Q_INVOKABLE QSize boundSizeToLimit(const QSize &original, const QSize &limit) const;
    Q_INVOKABLE QString elideToFitWithOtherText(const QString &textToElide, const QFont &font,
                                                int elideMode, const QString &otherText,
                                                const QFont &otherFont, int totalWidth) const;
    Q_INVOKABLE void ensureWindowFitsScreen(const QSize &newSize);
    Q_INVOKABLE void positionWindowToCenter();
    // Where the pointer is, in this window's coordinates.
    Q_INVOKABLE QPoint pointerPosition() const;

signals:
    void isFullscreenChanged(bool fullscreen);
    void firstFrameShownChanged();
    void sizeChanged();
    void languageChanged();
    void alwaysOnTopChanged(bool onTop);
    void menuBarFocusOut(Qt::FocusReason reason = Qt::OtherFocusReason);
    void altPressedChanged();
    void ncAreaClicked();
    void nimbraStyleChanged();
    void menuModelChanged();
    void openQmlMenu(QPoint pos);
    void leaveEvent();
    void closing();
    void windowScreenChanged();

public slots:
    // Deletes the last QMenu shown as a QML menu when it was marked so.
    static void aboutToOpenMenu();
    // pos in window coordinates, (0, 0) for the mouse position. Setting 53
    // decides between a QML menu and a native one.
    void openMenu(QMenu *menu, QPoint pos, bool deleteOnClose, Utils::Menu::MenuModel *menuModel);
    virtual void showAndActivate();
    virtual bool setAlwaysOnTop(bool onTop);
    // Asked for a close event: true lets the window close and deletes it
    // later (never under the event or signal that closed it), false keeps it.
    virtual bool handleClose();
    void setFullscreen(bool set);

protected slots:
    void setMinMaxSizes();
    int calcTextWidth(const QString &text, const QFont &font) const;
    void onActiveChanged();
    virtual bool onDesktopVisibleChanged(bool desktopVisible);
    void onNCAreaClicked(WId id);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void changeFullScreenState();
    void onWindowStateChanged(Qt::WindowState windowState);
    void closeCurrentMenu();
    void disconnectMenuClosingSignals();
    void onSceneGraphError(QQuickWindow::SceneGraphError error, const QString &message);
    void onFirstFrameSwapped();

private:
    void addApplicationShortcuts();
    void addCloseWindowShortcut();
    void makeConnections();
    bool applyAlwaysOnTop(bool onTop);
    void openQmlMenuFor(QMenu *menu, QPoint pos, bool deleteOnClose,
                        Utils::Menu::MenuModel *menuModel);
    void openNativeMenu(QMenu *menu, QPoint pos, bool deleteOnClose,
                        Utils::Menu::MenuModel *menuModel);
    void connectMenuClosingSignals();
    QObject *self();
    QObject *style() const;
    QObject *brandedImages() const;
    QObject *flippedImages() const;
    QObject *textFieldActionsHandler() const;

    static QPointer<QMenu> s_OpenedMenu;

    Utils::TextFieldActionsHandler *m_TextFieldActionsHandler = nullptr;
    QPointer<QQmlContext> m_Context;
    QStringList m_ImageProviderIds;
    QPointer<QMenu> m_Menu;
    QPointer<Utils::Menu::MenuModel> m_MenuModel;
    bool m_AlwaysOnTop;
    bool m_FirstExpose = true;
    bool m_IsFullscreen = false;
    bool m_FirstFrameShown = false;
    // Frames are swapped on the render thread: the first one reaches the
    // window queued, and the connection goes with it.
    QMetaObject::Connection m_FirstFrameConnection;
    QMap<QKeySequence, QPointer<Utils::Functor>> m_ShortcutSequences;
    bool m_AltPressed = false;
    QTimer m_FullScreenTimer;
    // Batches the colour changes of one change set into one notification,
    // so a branding change reloads every branded image once.
    QTimer m_StyleChangeTimer;
    int m_SavedWindowState = Qt::WindowNoState;
    QVector<QMetaObject::Connection> m_MenuClosingConnections;
};

} // namespace QML
