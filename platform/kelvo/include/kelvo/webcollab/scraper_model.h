#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPointer>

namespace BriskClient {
class ScrapingObject;
}

namespace Kelvo {
namespace Webcollab {

// The capture targets of one kind (displays or applications) that the share
// selector offers. The model owns its scraping objects; a refresh replaces
// them, and the old ones are deleted later.
class KELVO_EXPORT ScraperModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool updating READ isUpdating NOTIFY updatingChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ScrapingObjectRole = Qt::UserRole + 1, NameRole, TargetRole };

    explicit ScraperModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isUpdating() const { return m_Updating; }
    void setUpdating(bool updating);
    // Takes ownership of the targets.
    void setTargets(const QList<BriskClient::ScrapingObject *> &targets);
    QList<BriskClient::ScrapingObject *> targets() const;
    BriskClient::ScrapingObject *first() const;

signals:
    void updatingChanged();
    void countChanged();

private:
    QList<QPointer<BriskClient::ScrapingObject>> m_Targets;
    bool m_Updating = false;
};

} // namespace Webcollab
} // namespace Kelvo
