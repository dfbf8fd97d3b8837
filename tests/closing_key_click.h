#pragma once

#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>

// A key click on a window that the key may close: QTest's click would send
// the release to the window even after the press deleted it. The release goes
// only to a window that is still there, as the windowing system does.
inline void closingKeyClick(QWindow *window, Qt::Key key,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPointer<QWindow> open(window);
    QTest::keyPress(window, key, modifiers);
    if (open)
        QTest::keyRelease(window, key, modifiers);
}
