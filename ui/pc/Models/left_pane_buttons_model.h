#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <memory>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Models {

// The buttons of the main window's left pane, one per view the server
// configuration offers, sorted by their configured positions. It remembers
// the view last shown (kept in the user's settings between sessions) and
// reports every view shown to the usage statistics.
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int lastActiveView READ getLastActiveView)
    Q_PROPERTY(int lastActiveIndex READ getLastActiveIndex)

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

    enum Roles { ButtonTypeRole = 295, PositionRole = 351, ButtonIndexRole = 352 };

    struct LeftPaneButton
    {
        LeftPaneButtonType type;
        int position;
        QString confName;
        int index;
    };

    LeftPaneButtonsModel(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);
    // Stores the configuration name of the last active view (user setting 8).
    ~LeftPaneButtonsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int getLastActiveView() const;
    int getLastActiveIndex() const;

    Q_INVOKABLE void setLastActiveView(int type, int index = 0);
    Q_INVOKABLE static QString getToolTip(int type);
    Q_INVOKABLE QString getConfDefaultButtonAsString() const;
    Q_INVOKABLE int confNameToButtonType(const QString &confName) const;
    Q_INVOKABLE int confNameToButtonIndex(const QString &confName) const;

    // The icon of a button type under the branded image prefix, without the
    // state suffix and the file ending.
    static QString iconPath(LeftPaneButtonType type, int index);

public slots:
    // The branded image prefix changes with the style's colours: views read
    // the icons again.
    void updateIconColors();

private:
    void buildButtons();
    void addButton(LeftPaneButtonType type, const QString &confName, int index, int positionItem,
                   int &defaultPosition);
    void chooseInitialView();
    const LeftPaneButton *findButton(const QString &confName) const;
    QString confNameOf(int type, int index) const;
    bool isConfigOn(int item) const;
    QString userData() const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Configuration::Config> m_Config;
    QVector<std::shared_ptr<LeftPaneButton>> m_Buttons;
    int m_LastActiveView = ContactsButton;
    int m_LastActiveIndex = 0;
};

} // namespace Models
