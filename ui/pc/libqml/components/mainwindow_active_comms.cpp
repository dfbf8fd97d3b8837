/*
 * Shows one model of active communications through two chains, one built with the meetings flag
 * off and one with it on. In a chain the rows pass from the model through a sorted filter into a
 * list, whose own selection model is handed to a selection handler. Both handlers answer the same
 * signal of the shared model.
 */
#include "mainwindow_active_comms.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/active_selection_handler.h"
#include "mainwindow_services.h"

#include <kelvo/models/active_comms_filter.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QItemSelectionModel>

namespace QML {

MainWindowActiveComms::MainWindowActiveComms(const MainWindowServices &services, QObject *parent)
    : QObject(parent)
    , m_Model(new Kelvo::Models::ActiveCommsModel(
          services.session ? services.session->commsSessionController() : nullptr, this))
{
    CONNECT(m_Model, &Kelvo::Models::ActiveCommsModel::countChanged, this,
            &MainWindowActiveComms::countChanged);
    // createList() fills m_CommsList through its reference parameter, so it has to run before the
    // handler below reads that pointer, which is null until then.
    m_CommsFilter = createList(false, m_CommsList);
    m_CommsSelection
        = new Utils::ActiveSelectionHandler(m_CommsList, m_CommsList->selectionModel(), this);
    // The returned filter is not kept in a member as the other one is; the meetings list reads it
    // as its source.
    createList(true, m_MeetingsList);
    m_MeetingsSelection
        = new Utils::ActiveSelectionHandler(m_MeetingsList, m_MeetingsList->selectionModel(), this);
    // A call that comes in is made current in both lists.
    for (Utils::ActiveSelectionHandler *handler : {m_CommsSelection, m_MeetingsSelection})
        CONNECT(m_Model, &Kelvo::Models::ActiveCommsModel::selectActiveSession, handler,
                &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
}

Kelvo::Models::ActiveCommsFilter *
MainWindowActiveComms::createList(bool meetings, Kelvo::Models::SelectionHandler *&list)
{
    auto *filter = new Kelvo::Models::ActiveCommsFilter(!Kelvo::Setting::Settings::isUCaaSVariant(),
                                                        meetings, this);
    filter->setSourceModel(m_Model);
    filter->sort(0, Qt::DescendingOrder);
    list = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ActiveCommsItem, this);
    list->setSourceModel(filter);
    // The selection model is built on the list itself, so its indexes belong to the list and not
    // to the filter or the shared model.
    list->setSelectionModel(new QItemSelectionModel(list, this));
    return filter;
}

Kelvo::Models::ActiveCommsModel *MainWindowActiveComms::model() const
{
    return m_Model;
}

QAbstractItemModel *MainWindowActiveComms::commsFilter() const
{
    return m_CommsFilter;
}

Kelvo::Models::SelectionHandler *MainWindowActiveComms::commsList() const
{
    return m_CommsList;
}

Utils::ActiveSelectionHandler *MainWindowActiveComms::commsSelection() const
{
    return m_CommsSelection;
}

Kelvo::Models::SelectionHandler *MainWindowActiveComms::meetingsList() const
{
    return m_MeetingsList;
}

Utils::ActiveSelectionHandler *MainWindowActiveComms::meetingsSelection() const
{
    return m_MeetingsSelection;
}

bool MainWindowActiveComms::isEmpty() const
{
    // Counts the rows of the shared model before filtering, so a row that a filter hides still
    // makes this false.
    return m_Model->rowCount() == 0;
}

void MainWindowActiveComms::clearSelections()
{
    m_CommsList->selectionModel()->clearSelection();
    m_MeetingsList->selectionModel()->clearSelection();
}

void MainWindowActiveComms::selectActiveSession()
{
    m_CommsSelection->activeSelectionSessionLookup();
    m_MeetingsSelection->activeSelectionSessionLookup();
}

} // namespace QML
