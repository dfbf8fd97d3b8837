#pragma once

#include "server_domain.h"

#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// The signed-in user's calls: dialled, ringing, answered, held, recorded and
// ended; transferred to a number or to another call, parked, joined into a
// conference, pulled from the desk phone, pushed to an executive; what the
// peers and the media engine do to them; the account's call features.
class CallsDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;
    // Who the call (its id) connects the user with: its peer, then the peers
    // joined to it; empty for a call not in progress.
    QStringList callParties(const QString &callId) const;

private:
    Reply handleDial(const QJsonObject &args);
    Reply handleSetUri(const QJsonObject &args);
    Reply handleAnswerCall(const QJsonObject &args);
    Reply handleEndCall(const QJsonObject &args);
    Reply handleHoldCall(const QJsonObject &args);
    Reply handleResumeCall(const QJsonObject &args);
    Reply handleCallInProgress(const QJsonObject &args);
    Reply handleSetMute(const QJsonObject &args);
    Reply handlePullCall(const QJsonObject &args);
    Reply handleRecordCall(const QJsonObject &args);
    Reply handleFetchCallRecordingMode(const QJsonObject &args);
    Reply handleFetchFeatureCodes(const QJsonObject &args);
    Reply handleFetchMaxCommunications(const QJsonObject &args);
    Reply handleTransferCall(const QJsonObject &args);
    Reply handleAddToConference(const QJsonObject &args);
    Reply handleParkCall(const QJsonObject &args);
    Reply handlePushCallToExecutive(const QJsonObject &args);
    Reply handleSetExecutiveCallContact(const QJsonObject &args);
    // A second call made for the call named by key ("attendedFor" to
    // transfer it, "conferenceFor" to join a conference) needs that call in progress.
    Reply refuseSecondCall(const QJsonObject &args, const QString &key) const;
    const ServerState::Call *callInProgress(const QJsonObject &args) const;
    ServerState::Call &addCall(const QString &callId, const QString &peer, bool outgoing,
                               bool active);
    // A call by its id or its event's id; the latest call for an empty reference.
    ServerState::Call *findCall(const QString &reference);
    // By value: callers pass the id the removed call holds.
    void endCall(QString callId, bool declined);
    void keepCallInHistory(const ServerState::Call &call);
    QString callerUri(const QString &address, const QString &name) const;

    void carryOutIncomingCall(const WorldEvent &event);
    void carryOutPeerAnswer(const WorldEvent &event);
    void carryOutActiveCall(const WorldEvent &event);
    void carryOutCallEvent(const WorldEvent &event);
    void carryOutCallControl(const WorldEvent &event);
    void carryOutMediaTrouble(const WorldEvent &event);
    void carryOutCallNotice(const WorldEvent &event);
    void carryOutVideoDevice(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
