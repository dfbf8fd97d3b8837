/*
 * Asks for confirmation before the Team Telephony window is closed. Yes stores the checkbox in the
 * user's settings, emits accepted and closes; No only closes, so a changed checkbox is then not
 * saved. The question is composed in code, both at construction and after a language change.
 */
#include "team_telephony_close_dialog.h"

#include "Utils/Core/checked_connect.h"
#include "ui_team_telephony_close_dialog.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QEvent>

namespace Dialogs {

TeamTelephonyCloseDialog::TeamTelephonyCloseDialog(Kelvo::Sessions::SessionManagerBase *session,
                                                   bool alwaysOnTop)
    : Widgets::Window(nullptr, alwaysOnTop, true)
    , m_Ui(std::make_unique<Ui::ConfirmTeamTelephonyWindowClose>())
    , m_Session(session)
{
    m_Ui->setupUi(this);
    setCanMaximize(false);
    resize(500, 150);
    setResizable(false);
    setTexts();
    CONNECT(m_Ui->yesButton, &QPushButton::clicked, this,
            &TeamTelephonyCloseDialog::dialogAccepted);
    CONNECT(m_Ui->noButton, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because deleting the form through unique_ptr needs its complete type, which the
// header only declares.
TeamTelephonyCloseDialog::~TeamTelephonyCloseDialog() = default;

void TeamTelephonyCloseDialog::setTexts()
{
    // The menu name is translated on its own and put in for %1, so translators of the long
    // sentence must keep that placeholder.
    const QString question
        = tr("By closing this window, you will no longer be able to receive team call status "
             "updates. To open the window again, go to %1 > Team Telephony.\n\nAre you sure you "
             "want to close the window?")
              .arg(tr("Options"));
    m_Ui->label->setText(question);
    m_Ui->label->setAccessibleDescription(question);
}

void TeamTelephonyCloseDialog::dialogAccepted()
{
    // m_Session is a QPointer and turns null if the session is destroyed while the question is
    // open, so userDataOf() can be given null.
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(Kelvo::Setting::SettingKey::BlfConfirmClose,
                  m_Ui->alwaysAskCheckBox->isChecked());
    emit accepted();
    close();
}

void TeamTelephonyCloseDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_Ui->retranslateUi(this);
        // Runs after retranslateUi() so that the composed question is what remains in the label.
        setTexts();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
