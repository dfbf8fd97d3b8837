#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

// The chat of one communication session: its room address, whether it is a
// group chat or a broadcast, and the user's own affiliation in the room (a
// Data::CommsSessionParticipant::ChatAffiliation).
class KELVO_EXPORT ChatInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chatId READ getChatId CONSTANT)
    Q_PROPERTY(bool isGroupChat READ isGroupChat CONSTANT)
    Q_PROPERTY(bool isBroadcast READ isBroadcast CONSTANT)
    Q_PROPERTY(int ownAffiliation READ getOwnAffiliation NOTIFY ownAffiliationChanged)

public:
    struct Info
    {
        QString chatId;
        bool groupChat = false;
        bool broadcast = false;
        int ownAffiliation = 0;
    };

    explicit ChatInterface(const Info &info, QObject *parent = nullptr);

    QString getChatId() const { return m_Info.chatId; }
    bool isGroupChat() const { return m_Info.groupChat; }
    bool isBroadcast() const { return m_Info.broadcast; }
    int getOwnAffiliation() const { return m_OwnAffiliation; }
    // Set as the server reports the room's affiliations.
    void setOwnAffiliation(int affiliation);

signals:
    void ownAffiliationChanged();

private:
    const Info m_Info;
    int m_OwnAffiliation;
};

} // namespace Controllers
} // namespace Kelvo
