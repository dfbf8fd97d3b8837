#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>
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
    Q_PROPERTY(bool otherShareOngoing READ isOtherShareOngoing NOTIFY currentSharerChanged)
    Q_PROPERTY(bool canStart READ hasRoom NOTIFY stateChanged)
    Q_PROPERTY(bool useMss READ getUseMss CONSTANT)
    Q_PROPERTY(bool shareOlvane READ getShareOlvane WRITE setShareOlvane NOTIFY shareOlvaneChanged)
    Q_PROPERTY(bool fitToScreenMode READ getFitToScreenMode NOTIFY viewChanged)
    Q_PROPERTY(int scalePercentage READ getScalePercentage NOTIFY viewChanged)
    Q_PROPERTY(int minScalePercentage READ getMinScalePercentage CONSTANT)
    Q_PROPERTY(int maxScalePercentage READ getMaxScalePercentage CONSTANT)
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

    // The scales of a viewed share that the view menu offers.
    static constexpr double s_50PercentScale = 0.5;
    static constexpr double s_100PercentScale = 1.0;
    static constexpr double s_200PercentScale = 2.0;

    // ownJid: the user's own address, to tell the user's share from others'.
    // useMss: the room shares through the meeting server.
    WebcollabNew(const QString &shareId, const QString &ownJid, bool owner,
                 QObject *parent = nullptr, bool useMss = false);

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
    bool getUseMss() const { return m_UseMss; }
    // Whether the user's share shows the application's own windows too.
    bool getShareOlvane() const { return m_ShareOlvane; }
    // The viewed share fits the window, or is shown at a scale of its own.
    bool getFitToScreenMode() const { return m_FitToScreen; }
    int getScalePercentage() const { return m_ScalePercentage; }
    int getMinScalePercentage() const;
    int getMaxScalePercentage() const;

public slots:
    // The user's share: each asks the server ("share" with its "op") and
    // changes the state once the server took it; asked in another state it
    // is logged and ignored.
    void startShare();
    void pauseShare();
    void resumeShare();
    void stopShare();
    // Ends the share of the participant who holds the floor.
    void stop();
    void setShareOlvane(bool shareOlvane);
    // How the viewed share is shown; only the client's view changes.
    void setFitToScreenMode();
    void scale(double factor);
    void incrementScaleStep();
    void decrementScaleStep();

signals:
    void stateChanged(Kelvo::Webcollab::WebcollabNew::State state);
    void isFloorHolderChanged();
    void currentSharerChanged(QString oldSharerJid, QString newSharerJid);
    void roomClosed();
    void shareStopped();
    void stoppedForContentDestroyed();
    void briskError(uint code, int type);
    void shareOlvaneChanged(bool shareOlvane);
    void viewChanged();

private:
    void changeShare(const QVector<State> &from, State to, const QString &op);
    void onShareChanged(State to);
    void setScalePercentage(int percentage);

    const QString m_ShareId;
    const QString m_OwnJid;
    const bool m_Owner;
    State m_State = None;
    QString m_FloorHolder;
    bool m_StoppedByOwner = false;
    const bool m_UseMss;
    bool m_ShareOlvane = false;
    bool m_FitToScreen = true;
    int m_ScalePercentage = 100;
};

} // namespace Webcollab
} // namespace Kelvo
