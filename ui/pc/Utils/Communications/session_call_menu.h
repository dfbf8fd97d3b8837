#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo

namespace Utils {

namespace Actions {
class CommunicationsWindowMenuActions;
}

// The rows of a session's call menu as QML reads them: the session's window
// actions by kind, the entries of a row's sub-menu and a row's icon. The
// transfer and conference entries are made anew at each ask; the ones made
// before for the same row are deleted then, so that opening the menu again
// and again does not pile them up, while the other row keeps its own.
class SessionCallMenu : public QObject
{
    Q_OBJECT

public:
    SessionCallMenu(Kelvo::Controllers::CommunicationSession *session,
                    Actions::CommunicationsWindowMenuActions *menuActions, QObject *parent);
    ~SessionCallMenu() override;

    // The window action of that kind; null without one, and for the start of
    // recording while a record sub-menu holds it.
    QObject *action(int type) const;
    // The entries of the sub-menu of that row: recording's start and stop, or
    // the other communications to transfer to or conference with, led by the
    // matching "New" action; empty for any other row.
    QList<QObject *> subMenu(int type);
    // The image of a recording row with the branded prefix; empty otherwise.
    QString icon(QObject *action) const;

private:
    QList<QObject *> recordEntries() const;
    QList<QObject *> transferOrConferenceEntries(int type);

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Actions::CommunicationsWindowMenuActions> m_MenuActions;
    // Parent of the transfer or conference entries of each row's latest ask,
    // by row kind.
    QHash<int, QPointer<QMenu>> m_EntriesMenus;
};

} // namespace Utils
