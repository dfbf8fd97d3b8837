/*
 * Defines a read-only interface of feature switches and limits, in which each QML property is read
 * through a pure virtual getter. An implementation supplies the getters, and QML sees only this
 * base type. Apart from voiceMailEnabled the properties are CONSTANT, so bindings are not told of
 * a later change and the implementation should have its values ready before QML first reads them.
 */
#pragma once

#include <QtCore/QObject>

namespace QML {

// The server's feature decisions for the signed-in user as QML reads them
// (context property "configXml"); the provider factory supplies the
// implementation.
class ConfigXML : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playingFileIntoCall READ playingFileIntoCall CONSTANT)
    Q_PROPERTY(int callTransferType READ callTransferType CONSTANT)
    Q_PROPERTY(bool offlineMsgIndicatorEnabled READ offlineMsgIndicatorEnabled CONSTANT)
    Q_PROPERTY(bool conferenceBridgeAutoDetect READ conferenceBridgeAutoDetect CONSTANT)
    Q_PROPERTY(bool roomsUseULVO READ roomsUseULVO CONSTANT)
    Q_PROPERTY(bool conferenceModeratorControls READ conferenceModeratorControls CONSTANT)
    Q_PROPERTY(bool presenceEnabled READ presenceEnabled CONSTANT)
    Q_PROPERTY(bool locationEnabled READ locationEnabled CONSTANT)
    Q_PROPERTY(bool projectRoomsEnabled READ projectRoomsEnabled CONSTANT)
    Q_PROPERTY(bool myRoomEnabled READ myRoomEnabled CONSTANT)
    Q_PROPERTY(bool crossLaunchRoomEnabled READ crossLaunchRoomEnabled CONSTANT)
    Q_PROPERTY(bool voiceMailEnabled READ voiceMailEnabled NOTIFY voiceMailEnabledChanged)
    Q_PROPERTY(bool visualVoiceMailEnabled READ visualVoiceMailEnabled CONSTANT)
    Q_PROPERTY(QObject *bannerUrlLoader READ bannerUrlLoader CONSTANT)
    Q_PROPERTY(int bannerHeight READ bannerHeight CONSTANT)
    Q_PROPERTY(bool xmppEnabled READ xmppEnabled CONSTANT)
    Q_PROPERTY(bool chatEnabled READ chatEnabled CONSTANT)
    Q_PROPERTY(bool isJaskOnly READ isJaskOnly CONSTANT)
    Q_PROPERTY(bool chatImSyncEnabled READ chatImSyncEnabled CONSTANT)
    Q_PROPERTY(bool audioCallsEnabled READ audioCallsEnabled CONSTANT)
    Q_PROPERTY(bool transferButtonEnabled READ transferButtonEnabled CONSTANT)
    Q_PROPERTY(bool conferenceButtonEnabled READ conferenceButtonEnabled CONSTANT)
    Q_PROPERTY(bool callParkButtonEnabled READ callParkButtonEnabled CONSTANT)
    Q_PROPERTY(int messageRetentionTimeDays READ messageRetentionTimeDays CONSTANT)
    Q_PROPERTY(bool groupMessagingEnabled READ groupMessagingEnabled CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMax READ numberOfRingsRangeMax CONSTANT)

public:
    // The numbers are fixed because callTransferType hands them to QML as a plain int. FullCT, 3,
    // is also TalkFirstCT and BlindCT combined as bits (1 | 2).
    enum CallTransferType { NoCT = 0, TalkFirstCT = 1, BlindCT = 2, FullCT = 3 };
    Q_ENUM(CallTransferType)

    explicit ConfigXML(QObject *parent);

    // A new property needs both a Q_PROPERTY line and a getter with the name given after READ. As
    // the getters are pure virtual, a concrete implementation stops compiling until it defines the
    // new one.
    virtual bool playingFileIntoCall() const = 0;
    virtual bool offlineMsgIndicatorEnabled() const = 0;
    virtual bool conferenceBridgeAutoDetect() const = 0;
    virtual bool roomsUseULVO() const = 0;
    virtual bool conferenceModeratorControls() const = 0;
    // Returns one of the CallTransferType values; the int return type means the compiler does not
    // check this.
    virtual int callTransferType() const = 0;
    virtual bool presenceEnabled() const = 0;
    virtual bool locationEnabled() const = 0;
    virtual bool projectRoomsEnabled() const = 0;
    virtual bool myRoomEnabled() const = 0;
    virtual bool crossLaunchRoomEnabled() const = 0;
    // Unlike the other values this one may change while QML is using it, and the change has to be
    // announced with voiceMailEnabledChanged.
    virtual bool voiceMailEnabled() const = 0;
    virtual bool visualVoiceMailEnabled() const = 0;
    // QML does not take ownership of an object read from a property, so the implementation must
    // keep it alive.
    virtual QObject *bannerUrlLoader() const = 0;
    virtual int bannerHeight() const = 0;
    virtual bool xmppEnabled() const = 0;
    virtual bool chatEnabled() const = 0;
    virtual bool isJaskOnly() const = 0;
    virtual bool chatImSyncEnabled() const = 0;
    virtual bool audioCallsEnabled() const = 0;
    virtual bool transferButtonEnabled() const = 0;
    virtual bool conferenceButtonEnabled() const = 0;
    virtual bool callParkButtonEnabled() const = 0;
    virtual bool groupMessagingEnabled() const = 0;
    virtual int messageRetentionTimeDays() const = 0;
    virtual int numberOfRingsRangeMax() const = 0;

signals:
    // Bindings read voiceMailEnabled() again and ignore the argument, so the getter must already
    // return the new value when this is emitted.
    void voiceMailEnabledChanged(bool isVoiceMailEnabled);
};

} // namespace QML
