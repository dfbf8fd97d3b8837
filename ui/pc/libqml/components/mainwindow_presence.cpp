/*
 * Drives the presence dialog, the jumps to presence and queue settings, and the separate
 * BlfWindow. The dialog's model and the window are created on demand, and later calls work on the
 * existing objects. Settings pages are not opened here but requested through the openSettingsPage
 * signal. createBlfWindow has to succeed before showBlfWindow can do anything, and both end in
 * placeBlfWindow, which positions the window relative to the main one.
 */
#include "mainwindow_presence.h"

#include "Models/recent_numbers_model.h"
#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "libqml/components/blf_window.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtGui/QWindow>

namespace QML {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;

// Built anew for each use and tied to the given session's user data. The window's on-top choice is
// read through it and its shown state is written through it.
Kelvo::Setting::Settings userSettings(Kelvo::Sessions::SessionManagerBase *session)
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(session));
}

} // namespace

MainWindowPresence::MainWindowPresence(const MainWindowServices &services,
                                       Utils::MenuHandler *menuHandler, const QWindow &window,
                                       QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_MenuHandler(menuHandler)
    , m_Window(window)
{ }

MainWindowPresence::~MainWindowPresence()
{
    // The window gets no parent from this class, so it has to be deleted by hand. The QPointer
    // turns null if the window was destroyed earlier, and deleting null does nothing.
    delete m_BlfWindow;
}

QAbstractItemModel *MainWindowPresence::recentNumbers() const
{
    return m_RecentNumbers;
}

bool MainWindowPresence::isShowAdvancedPresenceDialog() const
{
    return m_ShowAdvancedPresenceDialog;
}

void MainWindowPresence::setShowAdvancedPresenceDialog(bool show)
{
    // The signal goes out only on a real change, so opening a dialog that is already open notifies
    // nobody.
    if (show == m_ShowAdvancedPresenceDialog)
        return;
    m_ShowAdvancedPresenceDialog = show;
    emit showAdvancedPresenceDialogChanged(show);
}

void MainWindowPresence::openAdvancedPresenceDialog()
{
    if (!m_RecentNumbers) {
        m_RecentNumbers = new Models::RecentNumbersModel(
            m_Services.session, m_Services.contacts(),
            m_Services.session ? m_Services.session->searchController() : nullptr, this);
        if (Utils::PresenceHelper *presence
            = m_Services.factory ? m_Services.factory->getPresenceHelper() : nullptr) {
            // The current number is added by hand because the signal reports only later changes;
            // connecting alone would leave out a number that was set before the first opening.
            m_RecentNumbers->addOwnPresenceTransferNumber(presence->getOwnTransferNumber());
            CONNECT(presence, &Utils::PresenceHelper::ownPresenceTransferNumberChanged,
                    m_RecentNumbers, &Models::RecentNumbersModel::addOwnPresenceTransferNumber);
        }
    }
    setShowAdvancedPresenceDialog(true);
}

void MainWindowPresence::enableRules()
{
    Utils::PresenceHelper *presence
        = m_Services.factory ? m_Services.factory->getPresenceHelper() : nullptr;
    // Without a factory or its presence helper there is no menu to extend, and the call ends here.
    CHECK_RETURN(presence);
    presence->createConfigureAction();
    // The unique connection matters when this is called again: a second ordinary one would make
    // each trigger request the settings page twice.
    UNIQUE_CONNECT(presence, &Utils::PresenceHelper::configureActionTriggered, this,
                   &MainWindowPresence::openRules);
}

void MainWindowPresence::openRules()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::Services,
                          Utils::Settings::SettingsSectionType::PresenceRules, -1);
}

void MainWindowPresence::openCallCenterQueues()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::Services,
                          Utils::Settings::SettingsSectionType::Queues, -1);
}

void MainWindowPresence::createBlfWindow(bool blfAvailable)
{
    LOG_INFO << "blfAvailable: " << blfAvailable;
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // An existing window ends the call here, which makes repeated availability reports harmless. A
    // missing contacts object must also stop it, since the window's model is taken from it just
    // below.
    if (!blfAvailable || m_BlfWindow || !m_Services.isConfigOn(ConfigItem::TeamTelephony)
        || !contacts)
        return;
    m_BlfWindow = new BlfWindow(
        contacts->getModel(Kelvo::Contacts::Contacts::BlfKind), m_Services.session, m_MenuHandler,
        m_Services.factory, m_Services.commsWindowManager,
        userSettings(m_Services.session).value(SettingKey::BlfWindowOnTop, true).toBool(),
        m_Services.isConfigOn(ConfigItem::CallTransfer));
    placeBlfWindow();
}

void MainWindowPresence::showBlfWindow()
{
    // Nothing is stored or shown unless createBlfWindow has made the window, so a call that comes
    // too early leaves the shown setting as it was.
    CHECK_RETURN(m_BlfWindow);
    userSettings(m_Services.session).setValue(SettingKey::BlfWindowShown, true);
    m_BlfWindow->showAndActivate();
    placeBlfWindow();
}

void MainWindowPresence::placeBlfWindow()
{
    // With StartMinimized on, both the position and the window's preferences are left alone, on
    // creation as well as on each show.
    if (!m_BlfWindow || m_Services.isConfigOn(ConfigItem::StartMinimized))
        return;
    // The frame geometry includes the title bar and borders, so the placement starts from the main
    // window's outer edge and not from its content area.
    m_BlfWindow->placeBeside(m_Window.frameGeometry());
    m_BlfWindow->applyPreferences();
}

void MainWindowPresence::changeBlfSortField(bool firstName)
{
    // Without a window the choice is not kept here for a later one.
    if (m_BlfWindow)
        m_BlfWindow->changePrimarySortField(firstName
                                                ? Kelvo::Models::ContactGroupSortProxy::FirstName
                                                : Kelvo::Models::ContactGroupSortProxy::LastName);
}

} // namespace QML
