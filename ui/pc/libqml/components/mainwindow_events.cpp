/*
 * Passes changes of the window on to the backends concerned. A view switch clears the selections,
 * replaces the active view and then does the work particular to the old and new views; the
 * window's own events are sorted by type; text changes go to the search. The hover card is shared
 * by these paths, and several of them hide it because its row may no longer be under the pointer.
 */
#include "mainwindow_events.h"

#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/window/window.h"
#include "mainwindow_backends.h"
#include "mainwindow_contacts.h"
#include "mainwindow_history.h"
#include "mainwindow_navigation.h"
#include "mainwindow_operations.h"
#include "mainwindow_portal.h"
#include "mainwindow_search.h"
#include "mainwindow_selection.h"
#include "mainwindow_views.h"

#include <kelvo/client.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <quor/apache_logger.h>

#include <QtGui/QGuiApplication>

namespace QML {

// The backends struct is kept by reference and its pointers are read at each use, so it must
// outlive this object.
MainWindowEvents::MainWindowEvents(const MainWindowServices &services,
                                   const MainWindowBackends &backends, Window &window)
    : QObject(&window)
    , m_Services(services)
    , m_Backends(backends)
    , m_Window(window)
{ }

void MainWindowEvents::viewChanged(const QString &view)
{
    // Done while the old view is still the active one.
    m_Backends.selection->clearViewSelections();
    // The previous name is needed below to notice that the call history was left.
    const QString oldView = m_Backends.navigation->replaceActiveView(view);
    // The card belongs to a row of the view that is gone.
    hideContactCard();
    LOG_INFO << "active view: " << view << " (was " << oldView << ")";
    if (view != QLatin1String(s_CallHistoryView) && view != QLatin1String(s_ChatHistoryView))
        searchTextChanged(m_Backends.search->text(), false);
    // Calls count as seen on leaving the list, not on entering it, and not when it showed another
    // filter.
    if (oldView == QLatin1String(s_CallHistoryView)
        && m_Backends.history->filterFlag() == Kelvo::Models::TimelineFilter::Call)
        m_Backends.history->markCallLogsVisited();
    if (view == QLatin1String(s_SettingsView))
        Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(
            QStringLiteral("settings"), &m_Services.client);
    if (view == QLatin1String(s_PlexaView))
        m_Backends.portal->loadWebContent();
    // The whole directory is listed when its view first shows, not at sign-in.
    if (view == QLatin1String(s_DirectoryView))
        m_Backends.search->loadDirectory();
}

void MainWindowEvents::follow(QEvent::Type type)
{
    switch (type) {
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::Wheel:
        hideContactCard();
        break;
    case QEvent::WindowDeactivate:
        if (!m_Window.isActive())
            hideContactCard();
        break;
    case QEvent::WindowStateChange:
        // A change to another state is ignored. The flag is tested rather than compared because
        // states can be combined, such as minimised and maximised.
        if (m_Window.windowStates().testFlag(Qt::WindowMaximized)) {
            LOG_INFO << "Window state changed \"Maximized\", no need to minimizing.";
            m_Backends.operations->disableAutoMinimize();
        }
        break;
    case QEvent::Close:
        m_Backends.operations->hideToBackground();
        break;
    default:
        break;
    }
}

void MainWindowEvents::showContactCard(const QVariant &contact)
{
    // A variant that holds no QObject yields a null pointer, which is passed on as it is.
    if (m_Backends.contactMouseOver && QGuiApplication::focusWindow() == &m_Window)
        m_Backends.contactMouseOver->showForContact(contact.value<QObject *>(), false);
}

void MainWindowEvents::hideContactCard()
{
    if (m_Backends.contactMouseOver)
        m_Backends.contactMouseOver->hideMouseOver();
}

void MainWindowEvents::searchTextChanged(const QString &text, bool clearSelection)
{
    // The row under the card may leave the list with the new text.
    hideContactCard();
    m_Backends.search->textChanged(text, clearSelection);
}

void MainWindowEvents::retranslate()
{
    m_Backends.contacts->retranslate();
    m_Backends.search->retranslate();
    m_Backends.callSettingsToolbar->retranslate();
}

} // namespace QML
