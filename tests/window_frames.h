#pragma once

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Asks the window for a frame and waits until it has been drawn: the items
// have been polished (a list view asks its model for more rows then) and
// what they show is on the window.
inline bool waitForFrame(QQuickWindow *window, int timeoutMs = 5000)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(timeoutMs);
}

// An image still reading its file, a loader still making its item (an
// asynchronous one makes it a piece per frame, each asking for the next
// frame), or an animation that ends by itself still running (one that
// repeats for ever, a busy indicator, is left out).
inline bool isMoving(const QObject *object)
{
    if (object->inherits("QQuickImageBase"))
        return object->property("status").toInt() == 2; // Image.Loading
    if (object->inherits("QQuickLoader"))
        return object->property("status").toInt() == 2; // Loader.Loading
    if (object->inherits("QQuickAbstractAnimation"))
        return object->property("running").toBool() && object->property("loops").toInt() != -1;
    return false;
}

// What under root, through its items and their other objects (behaviours,
// transitions, states), is still moving; null when nothing is.
inline const QObject *movingObject(const QObject *root)
{
    if (isMoving(root))
        return root;
    for (const QObject *child : root->children())
        if (const QObject *moving = movingObject(child))
            return moving;
    if (const auto *item = qobject_cast<const QQuickItem *>(root))
        for (const QQuickItem *child : item->childItems())
            if (child->parent() != root)
                if (const QObject *moving = movingObject(child))
                    return moving;
    return nullptr;
}

// Waits until the window's images are loaded and its animations have ended,
// then for a frame drawn after that: what a screenshot then shows no longer
// depends on when it is taken.
inline bool waitUntilStill(QQuickWindow *window, int timeoutMs = 10000)
{
    if (!QTest::qWaitFor([window] { return !movingObject(window->contentItem()); }, timeoutMs)) {
        const QObject *moving = movingObject(window->contentItem());
        qWarning("Still moving: %s %s", moving ? moving->metaObject()->className() : "-",
                 moving ? qPrintable(moving->objectName()) : "");
        return false;
    }
    if (!waitForFrame(window, timeoutMs)) {
        qWarning("No frame drawn on %s", window->metaObject()->className());
        return false;
    }
    return true;
}

// A popup window (a menu) shown besides the given one; null when none shows.
inline QWindow *shownPopup(const QWindow *besides)
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window != besides && window->isVisible() && window->type() == Qt::Popup)
            return window;
    return nullptr;
}

// Waits until a popup (a menu) shows besides the window, on the screen and
// drawn; a widget's menu paints in the events that follow its exposure.
inline bool waitForPopupDrawn(const QWindow *besides, int timeoutMs = 15000)
{
    QWindow *popup = nullptr;
    const bool exposed = QTest::qWaitFor(
        [&popup, besides] {
            popup = shownPopup(besides);
            return popup && popup->isExposed();
        },
        timeoutMs);
    if (!exposed)
        return false;
    if (auto *quick = qobject_cast<QQuickWindow *>(popup))
        return waitUntilStill(quick);
    return true;
}
