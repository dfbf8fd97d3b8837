#pragma once

#include <kelvo/data/comms_session_participant.h>
#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Models {
namespace Chat {

// The information lines of one chat conversation (who is in the chat,
// joins and leaves, shares, notices), each rich text with its local and UTC
// time. Names placed into a line are escaped.
class ChatInfoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        LocalTimeRole = 290,
        UtcTimeRole = 291,
        ShowReadMoreLinkRole = 300,
        PlainTextRole = 313
    };

    struct InfoMessage
    {
        QString text;
        QDateTime localTime;
        QDateTime utcTime;
        bool showReadMoreLink = false;
    };

    ChatInfoModel(QObject *session, Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                  QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addInfoMessage(const QString &text, const QDateTime &localTime, const QDateTime &utcTime,
                        bool showReadMoreLink);
    void clear();
    QString getDesktopShareDisplayName(const QString &sharerJid) const;

public slots:
    void onChatParticipantsAdded(const QStringList &names, bool initialList);
    void
    onChatParticipantRemoved(const QString &name,
                             Kelvo::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                             Kelvo::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void onGuestParticipantPending(const QString &name);
    void onGuestParticipantAccepted(const QString &name);
    void onRoomClosed();
    void onCurrentSharerChanged(const QString &oldSharerJid, const QString &newSharerJid);
    void onExternalShareStarted(const QString &inviter, const QString &joinUrl);
    void onShowAddUsersInfo();

private:
    // Adds "text" with %1 the bold, escaped name and %2 the time of now.
    void addNamedLine(const QString &text, const QString &name);
    void addLineNow(const QString &text);

    QPointer<QObject> m_CommsSession;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QVector<InfoMessage> m_InfoMessages;
};

} // namespace Chat
} // namespace Models
