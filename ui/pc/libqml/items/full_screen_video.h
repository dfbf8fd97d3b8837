#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

namespace QML {

// The non-visual item of a video voice mail's player that would switch its
// video to a full-screen window and back. Nothing decodes video here, so a
// switch to full screen is logged and refused: the item hands the playback
// straight back (exitFullScreen) and the inline player goes on.
class FullScreenVideo : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *entry READ entry WRITE setEntry NOTIFY entryChanged)

public:
    explicit FullScreenVideo(QQuickItem *parent = nullptr);

    QObject *entry() const;
    void setEntry(QObject *entry);

signals:
    void entryChanged(QObject *entry);
    // Called by the player; answered by exitFullScreen.
    void enterFullScreen(bool continuePlayback);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);

private:
    void refuseFullScreen(bool continuePlayback);

    QPointer<QObject> m_Entry;
};

} // namespace QML
