#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Configuration {
class Config;
}
} // namespace Kelvo

namespace Models {

// The kinds of new communication the main window's creation button offers,
// chosen once from the server configuration.
class CreationUiModes : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(
        Mode selectedMode READ getSelectedMode WRITE setSelectedMode NOTIFY selectedModeChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Mode { NewChat = 0, NewContact = 1, NewGroup = 2, NewMyRoomInvitation = 3 };
    Q_ENUM(Mode)

    // config may be null: only the modes that need no configuration are offered.
    CreationUiModes(Mode initialMode, const Kelvo::Configuration::Config *config, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    Mode getSelectedMode() const;
    void setSelectedMode(Mode mode);
    // The invitation row goes when remove is set (its mode, when selected,
    // gives way to the first row), else it is appended (if absent) when
    // allowed is set; countChanged follows only a change.
    void toggleMyRoomMode(bool remove, bool allowed);

signals:
    void selectedModeChanged(Models::CreationUiModes::Mode mode);
    void countChanged();

private:
    QVector<Mode> m_Modes;
    Mode m_SelectedMode;
};

} // namespace Models
