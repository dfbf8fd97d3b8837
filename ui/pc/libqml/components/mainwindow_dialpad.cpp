/*
 * Ties the dialpad's text to the call actions. Each new number is stored on the text holder as
 * typed and, in normalised form, given to the selection, whose provider feeds the sorted button
 * model. The stored text is also the last resort when the latest dialled number is asked for.
 */
#include "mainwindow_dialpad.h"

#include "Models/dialpad_buttons_model.h"
#include "mainwindow_selection.h"

#include <kelvo/actions/provider.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/apache_logger.h>

namespace QML {

namespace {

// Has to match the name of the holder's property: for an unknown name Qt creates a dynamic
// property, which QML bindings would not follow.
const char s_DialpadText[] = "dialpadText";

} // namespace

// The call buttons of the dialpad: the calls of the selection's actions.
MainWindowDialpad::MainWindowDialpad(const MainWindowServices &services,
                                     MainWindowSelection &selection, QObject &textHolder,
                                     QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Selection(selection)
    , m_TextHolder(textHolder)
    , m_Buttons(new Models::DialpadButtonsModel(this))
{
    m_Buttons->setSourceModel(m_Selection.actions());
    m_Buttons->sort(0, Qt::AscendingOrder);
}

QAbstractItemModel *MainWindowDialpad::buttons() const
{
    return m_Buttons;
}

void MainWindowDialpad::setNumber(const QString &number)
{
    using Kelvo::Utils::PhoneNumberParser;
    LOG_INFO << "Dialpad text: " << number;
    m_TextHolder.setProperty(s_DialpadText, number);
    // A partial or invalid number clears the dial number, so the actions do not keep an earlier
    // one.
    m_Selection.setDialNumber(PhoneNumberParser::isValidPhoneNumber(number)
                                  ? PhoneNumberParser::normalizePhoneNumber(number)
                                  : QString());
}

QString MainWindowDialpad::lastDialedNumber() const
{
    QString number;
    if (const Kelvo::Controllers::CommsSessionController *controller
        = m_Services.session ? m_Services.session->commsSessionController() : nullptr) {
        LOG_INFO << "Get number from internal call controller.";
        number = controller->getLastDialedNumber();
    }
    // Reached with an empty string both without a session controller and when that controller
    // knows no number.
    if (number.isEmpty()) {
        LOG_INFO << "Get number from dialed history item.";
        number = m_TextHolder.property(s_DialpadText).toString();
    }
    LOG_INFO << "Last dialed: " << number;
    return number;
}

} // namespace QML
