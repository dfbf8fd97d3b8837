#pragma once

#include "Widgets/window.h"

#include <kelvo/sessions/sub_session.h>
#include <kelvo/utils/shared_pointer.h>

#include <QXmppDataForm.h>

#include <QtCore/QRegExp>

#include <memory>

class QRegExpValidator;

namespace Ui {
class ConfigureRoomDialog;
}

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Models {
namespace Chat {
class RoomMembersModel;
}
} // namespace Models

namespace Dialogs {

// "Create Room" / "Edit Room": the name, privacy and history of a chat room
// and, for an edited private room, its members to remove. Confirming fills
// the room's form (a copy of the server's) and hands it back as a
// submission; any other close is a cancellation.
class ConfigureRoom : public Widgets::Window
{
    Q_OBJECT

public:
    ConfigureRoom(const QString &jid, const QXmppDataForm &configuration, bool createMode,
                  int maxHistory, Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                  QWidget *parent = nullptr);
    ~ConfigureRoom() override;

    // The room's members, as the server lists them.
    void addMembers(const QStringList &ids);
    QString getHelpContext() const override;

signals:
    void roomConfigAccepted(QString jid, QXmppDataForm configuration, bool createMode);
    void roomConfigCanceled(QString jid);
    void removeParticipants(QString roomJid, QStringList jids);

public slots:
    void onXmppSessionStateChanged(const Kelvo::Sessions::SubSession *session,
                                   Kelvo::Sessions::SubSession::State state);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void accepted();
    void enableCreateIfValidName();
    void removeClicked();
    void privateStatusChanged(bool isPrivate);
    void enableCreate();
    void disableCreate();

private:
    void setTexts();
    void loadConfiguration();
    // Fills the form from the controls; returns whether the room was members-only.
    bool fillConfiguration();

    std::unique_ptr<Ui::ConfigureRoomDialog> m_Ui;
    const QString m_Jid;
    QXmppDataForm m_Configuration;
    const bool m_CreateMode;
    bool m_XmppSessionConnected = true;
    bool m_Accepted = false;
    const int m_MaxHistory;
    const QRegExp m_NameCleanupRegExp;
    QRegExpValidator *m_NameValidator;
    Models::Chat::RoomMembersModel *m_MembersModel;
};

} // namespace Dialogs
