#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace Kelvo {
namespace Webcollab {

// The screen-share room of one communication session: who holds the floor,
// whether the user shares or views. Capture itself is not simulated; a share
// has state but no frames.
class KELVO_EXPORT WebcollabNew : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Webcollab::WebcollabNew::State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool isFloorHolder READ isFloorHolder NOTIFY isFloorHolderChanged)
    Q_PROPERTY(QString floorHolderJid READ floorHolderJid NOTIFY currentSharerChanged)
    Q_PROPERTY(QString shareId READ getShareId CONSTANT)
    Q_PROPERTY(bool isOwner READ isOwner CONSTANT)
public:
    enum State {
        None = 0,
        Initializing = 1,
        Ready = 2,
        Joining = 3,
        Joined = 4,
        Sharing = 5,
        SharePaused = 6,
        ViewingShare = 7,
        Reconnecting = 8,
        Leaving = 9,
        Error = 10
    };
    Q_ENUM(State)

    // ownJid: the user's own address, to tell the user's share from others'.
    WebcollabNew(const QString &shareId, const QString &ownJid, bool owner,
                 QObject *parent = nullptr);

    State getState() const { return m_State; }
    void setState(State state);
    QString getShareId() const { return m_ShareId; }
    bool hasRoom() const { return m_State != None && m_State != Error; }
    bool isOwner() const { return m_Owner; }
    bool isStoppedByOwner() const { return m_StoppedByOwner; }
    QString floorHolderJid() const { return m_FloorHolder; }
    bool isFloorHolder() const;
    // Someone else shares in this room.
    bool isOtherShareOngoing() const;
    // Set as the server reports the sharer; empty when nobody shares.
    void setFloorHolder(const QString &jid);
    // Not available without capture: an empty image.
    QImage getSharePreview() const { return QImage(); }

public slots:
    void pauseShare();
    void resumeShare();

signals:
    void stateChanged(Kelvo::Webcollab::WebcollabNew::State state);
    void isFloorHolderChanged();
    void currentSharerChanged(QString oldSharerJid, QString newSharerJid);
    void roomClosed();
    void shareStopped();
    void stoppedForContentDestroyed();
    void briskError(uint code, int type);

private:
    void changeShare(State from, State to, const QString &request);

    const QString m_ShareId;
    const QString m_OwnJid;
    const bool m_Owner;
    State m_State = None;
    QString m_FloorHolder;
    bool m_StoppedByOwner = false;
};

} // namespace Webcollab
} // namespace Kelvo
