#pragma once

#include <functional>

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class IContact;
}

namespace Models {

// One entry of the user's communication history. As an action source (type
// 6) it offers what its contact offers, or, with an unknown number, the calls
// back to that number.
class KELVO_EXPORT TimelineEntry : public Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(QString entryId READ entryId CONSTANT)
    Q_PROPERTY(Kelvo::Models::TimelineEntry::EntryType entryType READ entryType CONSTANT)
    Q_PROPERTY(int subType READ subType CONSTANT)
    Q_PROPERTY(Kelvo::Models::TimelineEntry::Direction direction READ direction CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QDateTime timestamp READ timestamp CONSTANT)
    Q_PROPERTY(Kelvo::Contacts::IContact *contact READ getContact CONSTANT)
    Q_PROPERTY(bool hasNewComms READ hasNewComms NOTIFY hasNewCommsChanged)
public:
    enum EntryType { Call = 0, Chat = 1, VoiceMail = 2, Conversation = 9 };
    Q_ENUM(EntryType)
    enum Direction { Outgoing = 0, Incoming = 1 };
    Q_ENUM(Direction)
    // Voicemail kinds; calls and chats use Default.
    enum SubType { Default = 0, VideoMessage = 1, Fax = 2 };
    Q_ENUM(SubType)

    struct Info
    {
        QString entryId;
        EntryType type = Call;
        int subType = Default;
        Direction direction = Outgoing;
        QString address;
        QDateTime timestamp;
        bool hasNewComms = false;
    };

    // The contact is not owned and may be null (an unknown number).
    TimelineEntry(const Info &info, Contacts::IContact *contact, QObject *parent = nullptr);

    QString entryId() const { return m_Info.entryId; }
    EntryType entryType() const { return m_Info.type; }
    int subType() const { return m_Info.subType; }
    Direction direction() const { return m_Info.direction; }
    QString address() const { return m_Info.address; }
    QDateTime timestamp() const { return m_Info.timestamp; }
    Contacts::IContact *getContact() const;
    QList<Actions::ActionData> getActions() const override;
    int getSourceType() const override;
    // Missed calls or unread messages not yet seen.
    bool hasNewComms() const { return m_Info.hasNewComms; }

public slots:
    void resetMissedCalls();
    void dismissUnreadMessages();

signals:
    void hasNewCommsChanged();
    // The server refused to change the new flag.
    void markRefused();

protected:
    // Asks the server (a request of the catalogue about the entry) and
    // updates the flag once it agreed; nothing when it already has that value.
    template<class Request>
    void markNew(bool hasNew, Request request);
    // Sends a request of the catalogue about the entry (its entryId set
    // here); a refusal is logged; done gets the typed reply.
    template<class Request, class Done>
    void sendAboutEntry(Request request, Done done);

private:
    Info m_Info;
    QPointer<Contacts::IContact> m_Contact;
};

} // namespace Models
} // namespace Kelvo
