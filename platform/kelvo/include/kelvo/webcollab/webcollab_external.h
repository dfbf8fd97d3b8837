#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Webcollab {

// A share held on another meeting platform that the user was invited to.
// This library shows none itself; the user interface joins it and names it
// in the conversation.
class KELVO_EXPORT WebcollabExternal : public QObject
{
    Q_OBJECT
public:
    explicit WebcollabExternal(QObject *parent = nullptr);

    // The last invitation: who sent it and where the share is viewed.
    QString inviter() const { return m_Inviter; }
    QString joinUrl() const { return m_JoinUrl; }
    // Set by the library; invitationReceived follows.
    void setInvitation(const QString &inviter, const QString &joinUrl);

signals:
    void invitationReceived(QString inviter, QString joinUrl);
    // inviter: the address of whoever started the share; joinUrl: where to view it.
    void joined(QString inviter, QString joinUrl);

private:
    QString m_Inviter;
    QString m_JoinUrl;
};

} // namespace Webcollab
} // namespace Kelvo
