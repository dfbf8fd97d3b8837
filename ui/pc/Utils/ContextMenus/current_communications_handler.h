#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Kelvo

namespace Utils {

class CommunicationSessionUiData;
class CommunicationsWindowManager;
class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The open communications at the end of the main window's Conversations
// menu: one entry per communication, titled as its tab, whose sub-menu is
// that communication's own Communication menu; the label above them says
// whether there are any.
class CurrentCommunicationsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sectionTitle READ getSectionTitle NOTIFY sectionTitleChanged)

public:
    CurrentCommunicationsHandler(Menu::MenuModel *menu, MenuActionStore *store,
                                 CommunicationsWindowManager *commsWindowManager,
                                 Kelvo::Controllers::CommsSessionController *commsSessionCtrl,
                                 QObject *parent);

    QString getSectionTitle() const;

signals:
    void sectionTitleChanged();

protected:
    bool event(QEvent *event) override;

private slots:
    void onSessionCreated(Kelvo::Controllers::CommunicationSession *sess);
    void onSessionDestroyed();
    void onCommsUiDataDestroyed(QObject *uiData);

private:
    Menu::MenuItem *createMenuItem(CommunicationSessionUiData *uiData);
    void bindSectionTitle(MenuActionStore *store);

    QPointer<Menu::MenuModel> m_Menu;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    QList<Kelvo::Controllers::CommunicationSession *> m_Sessions;
    QHash<QObject *, QPointer<Menu::MenuItem>> m_Rows;
};

} // namespace Utils
