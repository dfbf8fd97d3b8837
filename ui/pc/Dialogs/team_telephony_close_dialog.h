#pragma once

#include "Widgets/window.h"

#include <QtCore/QPointer>

#include <memory>

namespace Ui {
class ConfirmTeamTelephonyWindowClose;
}

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Dialogs {

// "Warning": asks whether the Team Telephony window should really close (it
// then hides until it is opened again from the menu) and whether to keep
// asking (user setting 30).
class TeamTelephonyCloseDialog : public Widgets::Window
{
    Q_OBJECT

public:
    TeamTelephonyCloseDialog(Kelvo::Sessions::SessionManagerBase *session, bool alwaysOnTop);
    ~TeamTelephonyCloseDialog() override;

signals:
    void accepted();

public slots:
    // "Yes": keeps the choice of asking again, closes.
    void dialogAccepted();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setTexts();

    std::unique_ptr<Ui::ConfirmTeamTelephonyWindowClose> m_Ui;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Dialogs
