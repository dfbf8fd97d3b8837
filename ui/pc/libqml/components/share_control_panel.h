#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {
class CommunicationSessionUiHelper;
}

namespace QML {

// The floating "Share Controls" window of the user's running share: state,
// pause and resume, stop, switching the target, a live preview and the
// microphone. Frameless and on top; dragged and resized from its QML. Its
// size survives in the user's settings.
class ShareControlPanel : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *session READ getSession NOTIFY sessionDeleted)
    Q_PROPERTY(QString sessionTitle READ getSessionTitle NOTIFY sessionDeleted)

public:
    static const QString s_QmlUrl;
    // Between the panel and the top-right corner of the screen's area.
    static constexpr int s_CornerMargin = 20;

    ShareControlPanel(QObject *session, Utils::CommunicationSessionUiHelper *helper,
                      Kelvo::Sessions::SessionManagerBase *sessionManager,
                      QWindow *parent = nullptr);
    ~ShareControlPanel() override;

    QObject *getSession() const;
    QString getSessionTitle() const;
    // Puts the panel's top-right corner 20 pixels left of and below the area's.
    void positionOnScreen(const QRect &area);
    // Where positionOnScreen puts a panel of that width.
    static QPoint cornerPosition(const QRect &area, int width);

    Q_INVOKABLE QSize getPreviousSize() const;

signals:
    void sessionDeleted();
    void showShareSelector();

public slots:
    void moveBy(int dx, int dy);
    void resizeBy(int dx, int dy);
    void ensurePanelFitsScreen(const QSize &newSize);
    void osxWindowShadowTweak();

private:
    QPointer<QObject> m_Session;
    QPointer<Utils::CommunicationSessionUiHelper> m_Helper;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
};

} // namespace QML
