#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace QML {

// The "Share" window: a preview of the chosen capture target and the
// displays and applications to choose from, with "Start Sharing" and
// "Cancel". Its opener loads the QML and shows it; closing it by the frame
// counts as cancelling.
class BriskShareSelector : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *session READ getSession NOTIFY sessionDeleted)

public:
    static const QString s_QmlUrl;

    // session: a Kelvo::Controllers::CommunicationSession, followed until it goes.
    BriskShareSelector(QObject *session, bool alwaysOnTop, QWindow *parent = nullptr);

    QObject *getSession() const;
    QSize minimumSize() const override;
    // Turns desktop effects back on, as the share room's state allows, emits
    // closed and lets the window go.
    bool handleClose() override;

    // Turns desktop effects back on when the share room is idle, joined or
    // viewing (states 0, 4 and 7).
    Q_INVOKABLE void reEnableAero();

signals:
    void sessionDeleted();
    void accepted();
    void cancelled();
    void closed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QObject> m_Session;
};

} // namespace QML
