#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/webcollab/application_icons.h"
#include "kelvo/webcollab/scraper_model.h"
#include "kelvo/webcollab/window_model.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QImage>

class QTimer;

namespace BriskClient {
class ScrapingObject;
}

namespace Kelvo {
namespace Webcollab {

class ShareViewport;

// The screen-share room of one communication session: who holds the floor,
// whether the user shares or views, what the user's share captures (the
// capture targets of the capture library) and how a viewed share is shown.
class KELVO_EXPORT WebcollabNew : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Webcollab::WebcollabNew::State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool isFloorHolder READ isFloorHolder NOTIFY isFloorHolderChanged)
    Q_PROPERTY(QString floorHolderJid READ floorHolderJid NOTIFY currentSharerChanged)
    Q_PROPERTY(QString floorHolderName READ floorHolderName NOTIFY currentSharerChanged)
    Q_PROPERTY(QString shareId READ getShareId CONSTANT)
    Q_PROPERTY(bool isOwner READ isOwner CONSTANT)
    Q_PROPERTY(bool otherShareOngoing READ isOtherShareOngoing NOTIFY currentSharerChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY stateChanged)
    Q_PROPERTY(bool canShareMss READ canStart NOTIFY stateChanged)
    Q_PROPERTY(bool useMss READ getUseMss CONSTANT)
    Q_PROPERTY(bool shareOlvane READ getShareOlvane WRITE setShareOlvane NOTIFY shareOlvaneChanged)
    Q_PROPERTY(bool fitToScreenMode READ getFitToScreenMode NOTIFY viewChanged)
    Q_PROPERTY(int scalePercentage READ getScalePercentage NOTIFY viewChanged)
    Q_PROPERTY(int minScalePercentage READ getMinScalePercentage CONSTANT)
    Q_PROPERTY(int maxScalePercentage READ getMaxScalePercentage CONSTANT)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY viewChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY viewChanged)
    Q_PROPERTY(double translationX READ getTranslationX WRITE setTranslationX NOTIFY viewChanged)
    Q_PROPERTY(double translationY READ getTranslationY WRITE setTranslationY NOTIFY viewChanged)
    Q_PROPERTY(QObject *currentScraper READ getCurrentScraper WRITE setCurrentScraper NOTIFY
                   currentScraperChanged)
    Q_PROPERTY(QObject *displayScraperModel READ displayScraperModel CONSTANT)
    Q_PROPERTY(QObject *applicationScraperModel READ applicationScraperModel CONSTANT)
    Q_PROPERTY(QObject *windowModel READ windowModel CONSTANT)
    Q_PROPERTY(QObject *applicationIcons READ applicationIcons CONSTANT)
    Q_PROPERTY(bool preparingShare READ isPreparingShare NOTIFY preparingShareChanged)
    Q_PROPERTY(bool previewEnabled READ isPreviewEnabled WRITE setPreviewEnabled NOTIFY
                   previewEnabledChanged)
    Q_PROPERTY(int sharePreviewId READ getSharePreviewId NOTIFY sharePreviewIdChanged)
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
    ~WebcollabNew() override;

    State getState() const { return m_State; }
    void setState(State state);
    QString getShareId() const { return m_ShareId; }
    bool hasRoom() const { return m_State != None && m_State != Error; }
    // The user's share may start: nobody shares, or the user views another's share.
    bool canStart() const;
    bool isOwner() const { return m_Owner; }
    bool isStoppedByOwner() const { return m_StoppedByOwner; }
    QString floorHolderJid() const { return m_FloorHolder; }
    QString floorHolderName() const { return m_FloorHolderName; }
    bool isFloorHolder() const;
    // Someone else shares in this room.
    bool isOtherShareOngoing() const;
    // Set as the server reports the sharer; empty when nobody shares.
    void setFloorHolder(const QString &jid, const QString &name = QString());
    bool getUseMss() const { return m_UseMss; }
    // Whether the user's share shows the application's own windows too.
    bool getShareOlvane() const { return m_ShareOlvane; }

    // The capture targets and the one the user's share uses.
    QObject *getCurrentScraper() const;
    BriskClient::ScrapingObject *currentScrapingObject() const;
    ScraperModel *displayScraperModel() const { return m_Displays; }
    ScraperModel *applicationScraperModel() const { return m_Applications; }
    WindowModel *windowModel() const { return m_Windows; }
    ApplicationIcons *applicationIcons() const { return m_ApplicationIcons; }
    bool isPreparingShare() const { return m_PreparingShare; }
    bool isPreviewEnabled() const { return m_PreviewEnabled; }
    int getSharePreviewId() const { return m_SharePreviewId; }
    // What the user's share shows now (the current target's picture); null
    // while the user shares nothing.
    QImage getSharePreview() const;
    // Whether desktop effects are on, as the selector last asked (recorded only).
    bool isAeroEnabled() const { return m_Aero; }

    // The view of a viewed share.
    bool getFitToScreenMode() const;
    int getScalePercentage() const;
    int getMinScalePercentage() const;
    int getMaxScalePercentage() const;
    double getScale() const;
    double getTranslationX() const;
    double getTranslationY() const;
    QSizeF getFitToScreenSize() const;
    double contentWidth() const;
    double contentHeight() const;
    QImage lastFrame() const { return m_LastFrame; }

    // A participant's share arrives (the server's frames) or ends (empty jid).
    void setViewedShare(const QString &jid, const QString &name);
    // A new picture of the viewed share.
    void receiveFrame(const QImage &frame);

public slots:
    // The user's share: each asks the server ("share" with its "op" and the
    // target) and changes the state once the server took it; asked in
    // another state it is logged and ignored.
    void startShare();
    void pauseShare();
    void resumeShare();
    void stopShare();
    // Ends the share of the participant who holds the floor.
    void stop();
    void setShareOlvane(bool shareOlvane);
    void setCurrentScraper(QObject *scraper);
    // The first display, unless a target is chosen already.
    void setDefaultScraper();
    // Reads the displays, windows and applications anew.
    void updateScrapers();
    void setAero(bool enabled);
    void setPreparingShare();
    void unsetPreparingShare();
    void setPreviewEnabled(bool enabled);

    // How the viewed share is shown; only the client's view changes.
    void setFitToScreenMode();
    void setOneToOneScale();
    void scale(double factor);
    void addScale(double delta);
    void incrementScaleStep();
    void decrementScaleStep();
    void startPinch();
    void updatePinchScale(double pinchScale);
    void setTranslationX(double x);
    void setTranslationY(double y);
    void scroll(double dx, double dy);
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();
    void setViewWidth(int width);
    void setViewHeight(int height);
    // Emits frameChanged with the latest frame, when there is one.
    void requestLastShareFrameUpdate();

signals:
    void stateChanged(Kelvo::Webcollab::WebcollabNew::State state);
    void isFloorHolderChanged();
    void currentSharerChanged(QString oldSharerJid, QString newSharerJid);
    void currentScraperChanged();
    void preparingShareChanged();
    void previewEnabledChanged();
    void sharePreviewIdChanged();
    void joinedShareWhilePreparing();
    void roomClosed();
    void roomIsClosing(uint secs);
    void shareStopped();
    void stoppedForContentDestroyed();
    // type: a BriskClient::ErrorType.
    void briskError(uint code, int type);
    void shareOlvaneChanged(bool shareOlvane);
    void viewChanged();
    void viewUpdated();
    void frameChanged(const QImage &frame);

private:
    void changeShare(const QVector<State> &from, State to, const QString &op);
    void onShareChanged(State to);
    void updatePreviewTimer();
    void updateFrameTimer();
    void onFrameDue();

    const QString m_ShareId;
    const QString m_OwnJid;
    const bool m_Owner;
    State m_State = None;
    QString m_FloorHolder;
    QString m_FloorHolderName;
    bool m_StoppedByOwner = false;
    const bool m_UseMss;
    bool m_ShareOlvane = false;
    bool m_Aero = true;
    bool m_PreparingShare = false;
    bool m_PreviewEnabled = false;
    int m_SharePreviewId = 0;
    ScraperModel *m_Displays;
    ScraperModel *m_Applications;
    WindowModel *m_Windows;
    ApplicationIcons *m_ApplicationIcons;
    ShareViewport *m_Viewport;
    QPointer<BriskClient::ScrapingObject> m_CurrentScraper;
    // Renews the share preview while it is shown.
    QTimer *m_PreviewTimer;
    // The viewed share's frames, one a second while a view shows them.
    QTimer *m_FrameTimer;
    QImage m_LastFrame;
};

} // namespace Webcollab
} // namespace Kelvo
