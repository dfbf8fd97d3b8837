/*
 * Keeps a selection of windows that can be undone. selectWindow() and unSelectWindows() change the
 * working set, setWindowsForScraping() stores it as committed, and rollBackWindowSelection()
 * returns to the committed one. Signals go out only when a value really changes.
 */
#include "kelvo/webcollab/window_model.h"

#include <brisk/scraping_object.h>

namespace Kelvo {
namespace Webcollab {

WindowModel::WindowModel(QObject *parent)
    : QObject(parent)
{ }

QObject *WindowModel::getWindowScraper() const
{
    return m_WindowScraper;
}

void WindowModel::setWindowScraper(BriskClient::ScrapingObject *scraper)
{
    if (m_WindowScraper == scraper)
        return;
    m_WindowScraper = scraper;
    emit windowScraperChanged();
}

void WindowModel::selectWindow(qint64 windowId)
{
    if (m_Selected.contains(windowId))
        return;
    m_Selected.insert(windowId);
    emit selectionChanged();
}

void WindowModel::unSelectWindows()
{
    if (m_Selected.isEmpty())
        return;
    m_Selected.clear();
    emit selectionChanged();
}

void WindowModel::setWindowsForScraping()
{
    // The working selection stays as it is, so there is nothing to signal.
    m_Committed = m_Selected;
}

void WindowModel::rollBackWindowSelection()
{
    if (m_Selected == m_Committed)
        return;
    // With 1 and 2 committed and 3 added since, the selection is 1 and 2 again; before any commit
    // it becomes empty.
    m_Selected = m_Committed;
    emit selectionChanged();
}

} // namespace Webcollab
} // namespace Kelvo
