#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Utils {
class TabData;
}

namespace Models {

// Every session UI data of the signed-in user, in creation order, whether
// or not it is shown. The communications window manager adds and removes
// the rows; the model owns none of them and only hands them to QML, so it
// knows them as tabs.
class CommunicationsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { CommsSessionUiDataRole = 368 };

    explicit CommunicationsModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addCommunication(Utils::TabData *uiData);
    void removeCommunication(Utils::TabData *uiData);

private:
    QVector<Utils::TabData *> m_UiDatas;
};

} // namespace Models
