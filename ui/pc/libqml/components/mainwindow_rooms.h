#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo::Models {
class ChatRoomsFilter;
}

namespace Utils {
class ChatRoomActions;
class MyRoomHelper;
class WindowManagerChatHelper;
} // namespace Utils

namespace QML {

class MainWindowNavigation;
class MainWindowStatus;

// The rooms of the main window: the chat rooms list and its menu, and the
// user's own meeting room with its links.
class MainWindowRooms : public QObject
{
    Q_OBJECT

public:
    MainWindowRooms(const MainWindowServices &services, const MainWindowNavigation &navigation,
                    const MainWindowStatus &status, QObject *parent);

    Kelvo::Models::ChatRoomsFilter *filter() const;
    Utils::ChatRoomActions *actions() const;
    // The manager's chat helper the room rows' menu works with, if any.
    Utils::WindowManagerChatHelper *chatHelper() const;
    bool hasMyRoom() const;
    bool isMyRoomReady() const;
    QString myRoomToolTip() const;

    // A double-click or Enter on a room's row enters the room.
    Q_INVOKABLE void joinRoom(const QString &roomJid);
    // Only while the rooms show.
    void clearAndFetchRooms();
    void setMyRoomReady();
    // Contacts dropped on the My Room button are not invited from here.
    void startMyRoom(const QString &dropped);
    void copyMeetingLink();
    void emailMeetingLink();
    void copyGuestLink();
    void emailGuestLink();
    void getInvitation();
    // The question does not block; only its own button replaces the link.
    void resetGuestLink();

signals:
    void myRoomReadyChanged();

private:
    void createActions();
    Utils::MyRoomHelper &myRoomHelper();

    MainWindowServices m_Services;
    const MainWindowNavigation &m_Navigation;
    const MainWindowStatus &m_Status;
    QPointer<Kelvo::Models::ChatRoomsFilter> m_Filter;
    Utils::ChatRoomActions *m_Actions = nullptr;
    Utils::WindowManagerChatHelper *m_ChatHelper = nullptr;
    QPointer<Utils::MyRoomHelper> m_MyRoomHelper;
    bool m_MyRoomReady = false;
};

} // namespace QML
