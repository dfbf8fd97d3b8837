/*
 * Offers a list of creation modes, each with an image path and a tool tip, and remembers which one
 * is selected. The constructor decides the rows from the configuration and does not keep it, so
 * later changes come only through toggleMyRoomMode(), whose caller says whether the invitation is
 * allowed. Selection is stored as a mode rather than a row number, so it survives rows coming and
 * going. Removing the selected mode moves the selection to the first row.
 */
#include "creation_ui_modes.h"

#include <kelvo/configuration/config.h>
#include <quor/checks.h>

using Kelvo::Configuration::ConfigItem;

namespace Models {

namespace {

// Configuration items.

bool configured(const Kelvo::Configuration::Config *config, int item)
{
    // A null configuration counts as every item being off.
    return config && config->value(item).toBool();
}

QString imagePath(CreationUiModes::Mode mode)
{
    // There is no default case, so a compiler can warn when a new mode is missing here; a value
    // outside the enum gets an empty path.
    switch (mode) {
    case CreationUiModes::NewChat:
        return QStringLiteral("windows/MainWindow/new_chat");
    case CreationUiModes::NewContact:
        return QStringLiteral("windows/MainWindow/new_contact");
    case CreationUiModes::NewGroup:
        return QStringLiteral("windows/MainWindow/new_group");
    case CreationUiModes::NewMyRoomInvitation:
        return QStringLiteral("windows/MainWindow/new_myroom_invite");
    }
    return QString();
}

QString toolTip(CreationUiModes::Mode mode)
{
    switch (mode) {
    case CreationUiModes::NewChat:
        return CreationUiModes::tr("New Chat");
    case CreationUiModes::NewContact:
        return CreationUiModes::tr("New Contact");
    case CreationUiModes::NewGroup:
        return CreationUiModes::tr("New Group");
    case CreationUiModes::NewMyRoomInvitation:
        return CreationUiModes::tr("New My Room Invitation");
    }
    return QString();
}

} // namespace

CreationUiModes::CreationUiModes(Mode initialMode, const Kelvo::Configuration::Config *config,
                                 QObject *parent)
    : QAbstractListModel(parent)
    , m_SelectedMode(initialMode)
{
    // Chat needs both items on; either one alone does not add the row.
    if (configured(config, ConfigItem::Chat) && configured(config, ConfigItem::GroupMessaging))
        m_Modes.append(NewChat);
    // These two depend on no item and are never removed, so the list is never empty and
    // toggleMyRoomMode() has a first row to fall back on.
    m_Modes.append(NewContact);
    m_Modes.append(NewGroup);
    // The cross-launch item rules the invitation out even when the room item is on.
    if (configured(config, ConfigItem::MyRoom) && !configured(config, ConfigItem::CrossLaunchRoom))
        m_Modes.append(NewMyRoomInvitation);
}

int CreationUiModes::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_Modes.size();
}

QVariant CreationUiModes::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_Modes.size())
        return QVariant();
    const Mode mode = m_Modes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return mode;
    case Qt::DecorationRole:
        return imagePath(mode);
    case Qt::ToolTipRole:
        return toolTip(mode);
    default:
        LOG_ERROR << "false failed. break with failed assertion";
        return QVariant();
    }
}

CreationUiModes::Mode CreationUiModes::getSelectedMode() const
{
    return m_SelectedMode;
}

void CreationUiModes::setSelectedMode(Mode mode)
{
    // Setting the current mode again emits nothing, which keeps a two-way QML binding from
    // echoing.
    if (m_SelectedMode == mode)
        return;
    m_SelectedMode = mode;
    emit selectedModeChanged(mode);
}

void CreationUiModes::toggleMyRoomMode(bool remove, bool allowed)
{
    // -1 when the row is absent, which makes a repeated removal or a repeated addition do nothing.
    const int row = m_Modes.indexOf(NewMyRoomInvitation);
    if (remove && row >= 0) {
        beginRemoveRows(QModelIndex(), row, row);
        m_Modes.remove(row);
        endRemoveRows();
        // Emitted after endRemoveRows(), so a binding that reads count again gets the new size.
        emit countChanged();
        // The page of a mode that is no longer offered gives way to the first one.
        if (m_SelectedMode == NewMyRoomInvitation && !m_Modes.isEmpty())
            setSelectedMode(m_Modes.first());
    } else if (!remove && row < 0 && allowed) {
        // The row goes to the end, where the constructor puts it too, so removing it and adding it
        // back restores the same order.
        beginInsertRows(QModelIndex(), m_Modes.size(), m_Modes.size());
        m_Modes.append(NewMyRoomInvitation);
        endInsertRows();
        emit countChanged();
    }
}

} // namespace Models
