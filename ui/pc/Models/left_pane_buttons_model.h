#pragma once

#include <QtCore/QAbstractListModel>

namespace Models {

// The buttons of the main window's left pane, one per view the server
// configuration offers, in their configured order.
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum LeftPaneButtonType {
        ContactsButton = 0,
        RoomsButton = 1,
        CallHistoryButton = 2,
        ChatHistoryButton = 3,
        DialpadButton = 4,
        DirectoryButton = 5,
        WebButton = 6,
        PlexaButton = 7,
        SettingsButton = 8
    };
    Q_ENUM(LeftPaneButtonType)

    explicit LeftPaneButtonsModel(QObject *parent);

    // No buttons until a session's configuration chooses them.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
