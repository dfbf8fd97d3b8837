#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

namespace BriskClient {
class ScrapingObject;
}

namespace Kelvo {
namespace Webcollab {

// The windows chosen for a share of single windows: a pending selection that
// the selector edits, and the selection a share uses once committed.
class KELVO_EXPORT WindowModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *windowScraper READ getWindowScraper NOTIFY windowScraperChanged)
public:
    explicit WindowModel(QObject *parent = nullptr);

    QObject *getWindowScraper() const;
    void setWindowScraper(BriskClient::ScrapingObject *scraper);
    QSet<qint64> selectedWindows() const { return m_Selected; }
    QSet<qint64> windowsForScraping() const { return m_Committed; }

public slots:
    void selectWindow(qint64 windowId);
    void unSelectWindows();
    // The pending selection becomes the one that is shared.
    void setWindowsForScraping();
    // The pending selection goes back to the one that is shared.
    void rollBackWindowSelection();

signals:
    void windowScraperChanged();
    void selectionChanged();

private:
    QPointer<BriskClient::ScrapingObject> m_WindowScraper;
    QSet<qint64> m_Selected;
    QSet<qint64> m_Committed;
};

} // namespace Webcollab
} // namespace Kelvo
