/*
 * Offers capture targets as a list model, whose roles give a target's object, name and id.
 * setTargets() replaces the whole list inside a model reset and makes the model the parent of the
 * new targets. The list holds guarded pointers, so a target deleted elsewhere leaves an empty row
 * until the next reset; data() and targets() allow for that.
 */
#include "kelvo/webcollab/scraper_model.h"

#include <brisk/scraping_object.h>

namespace Kelvo {
namespace Webcollab {

ScraperModel::ScraperModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int ScraperModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Targets.size();
}

QVariant ScraperModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Targets.size())
        return QVariant();
    BriskClient::ScrapingObject *target = m_Targets.at(index.row());
    if (!target)
        return QVariant();
    switch (role) {
    case ScrapingObjectRole:
        return QVariant::fromValue<QObject *>(target);
    case Qt::DisplayRole:
    case NameRole:
        return target->getName();
    case TargetRole:
        return target->getTargetId();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ScraperModel::roleNames() const
{
    return {{ScrapingObjectRole, "scrapingObject"}, {NameRole, "name"}, {TargetRole, "target"}};
}

void ScraperModel::setUpdating(bool updating)
{
    if (m_Updating == updating)
        return;
    m_Updating = updating;
    emit updatingChanged();
}

// The targets passed in must be non-null and must not be in the current list, because the current
// ones are scheduled for deletion here.
void ScraperModel::setTargets(const QList<BriskClient::ScrapingObject *> &targets)
{
    const int before = m_Targets.size();
    beginResetModel();
    for (const QPointer<BriskClient::ScrapingObject> &old : qAsConst(m_Targets)) {
        // Deletion waits for the event loop, so code still using an old target during the reset
        // can finish with it.
        if (old)
            old->deleteLater();
    }
    m_Targets.clear();
    for (BriskClient::ScrapingObject *target : targets) {
        target->setParent(this);
        m_Targets.append(target);
    }
    endResetModel();
    // Sent after the reset, so listeners that read the count get the new one.
    if (before != m_Targets.size())
        emit countChanged();
}

QList<BriskClient::ScrapingObject *> ScraperModel::targets() const
{
    QList<BriskClient::ScrapingObject *> result;
    for (const QPointer<BriskClient::ScrapingObject> &target : m_Targets) {
        if (target)
            result.append(target);
    }
    return result;
}

BriskClient::ScrapingObject *ScraperModel::first() const
{
    const QList<BriskClient::ScrapingObject *> all = targets();
    return all.isEmpty() ? nullptr : all.first();
}

} // namespace Webcollab
} // namespace Kelvo
