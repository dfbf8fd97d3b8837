/*
 * Serves QML's questions about features from plain members, so that a getter is a simple read and
 * does not go back to the session. The getters override those declared by the base class in
 * libqml, so QML needs to know that type and not the session classes behind it. A member starts as
 * off, zero, null or NoCT, and that is what its getter returns for a feature nothing has filled
 * in. The private methods get the configuration or the session as an argument, because neither is
 * kept as a member.
 */
#pragma once

#include "libqml/utils/config_xml.h"

namespace Kelvo {
namespace Configuration {
// A forward declaration is enough, since this header uses the type by reference only; a source
// file that reads from it must include the full header.
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {

// The server's feature decisions for QML, read once from the session's
// configuration when the session's provider factory creates the object;
// only the voice-mail state follows later changes.
class ConfigXML : public QML::ConfigXML
{
    Q_OBJECT

public:
    // The factory passes its own session, which can be null there, and itself as the parent, so Qt
    // deletes this object together with the factory.
    ConfigXML(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    bool playingFileIntoCall() const override { return m_PlayingFileIntoCall; }
    bool offlineMsgIndicatorEnabled() const override { return m_OfflineMsgIndicatorEnabled; }
    bool conferenceBridgeAutoDetect() const override { return m_ConferenceBridgeAutoDetect; }
    bool roomsUseULVO() const override { return m_RoomsUseULVO; }
    bool conferenceModeratorControls() const override { return m_ConferenceModeratorControls; }
    int callTransferType() const override { return m_CallTransferType; }
    bool presenceEnabled() const override { return m_PresenceEnabled; }
    bool locationEnabled() const override { return m_LocationEnabled; }
    bool projectRoomsEnabled() const override { return m_ProjectRoomsEnabled; }
    bool myRoomEnabled() const override { return m_MyRoomEnabled; }
    bool crossLaunchRoomEnabled() const override { return m_CrossLaunchRoomEnabled; }
    bool voiceMailEnabled() const override { return m_VoiceMailEnabled; }
    bool visualVoiceMailEnabled() const override { return m_VisualVoiceMailEnabled; }
    QObject *bannerUrlLoader() const override { return m_BannerUrlLoader; }
    int bannerHeight() const override { return m_BannerHeight; }
    bool xmppEnabled() const override { return m_XmppEnabled; }
    bool chatEnabled() const override { return m_ChatEnabled; }
    bool isJaskOnly() const override { return m_IsJaskOnly; }
    bool chatImSyncEnabled() const override { return m_ChatImSyncEnabled; }
    bool audioCallsEnabled() const override { return m_AudioCallsEnabled; }
    bool transferButtonEnabled() const override { return m_TransferButtonEnabled; }
    bool conferenceButtonEnabled() const override { return m_ConferenceButtonEnabled; }
    bool callParkButtonEnabled() const override { return m_CallParkButtonEnabled; }
    bool groupMessagingEnabled() const override { return m_GroupMessagingEnabled; }
    int messageRetentionTimeDays() const override { return m_MessageRetentionTimeDays; }
    int numberOfRingsRangeMax() const override { return m_NumberOfRingsRangeMax; }

public slots:
    void setVoiceMailEnabled(bool voiceMailEnabled);

private:
    // Takes a reference, so the caller has to rule out a session without a configuration first.
    void readFeatures(const Kelvo::Configuration::Config &config);
    void followVoiceMail(Kelvo::Sessions::SessionManagerBase *session);
    void createBannerLoader(Kelvo::Sessions::SessionManagerBase *session);
    void readCallControls(const Kelvo::Configuration::Config &config);

    bool m_PlayingFileIntoCall = false;
    bool m_OfflineMsgIndicatorEnabled = false;
    bool m_ConferenceBridgeAutoDetect = false;
    bool m_RoomsUseULVO = false;
    bool m_ConferenceModeratorControls = false;
    int m_CallTransferType = NoCT;
    bool m_PresenceEnabled = false;
    bool m_LocationEnabled = false;
    bool m_ProjectRoomsEnabled = false;
    bool m_MyRoomEnabled = false;
    bool m_CrossLaunchRoomEnabled = false;
    bool m_VoiceMailEnabled = false;
    bool m_VisualVoiceMailEnabled = false;
    // Null until a loader exists, and the getter passes the pointer on unchecked, so QML has to
    // cope with null.
    QObject *m_BannerUrlLoader = nullptr;
    int m_BannerHeight = 0;
    bool m_XmppEnabled = false;
    bool m_ChatEnabled = false;
    bool m_IsJaskOnly = false;
    bool m_ChatImSyncEnabled = false;
    bool m_AudioCallsEnabled = false;
    bool m_TransferButtonEnabled = false;
    bool m_ConferenceButtonEnabled = false;
    bool m_CallParkButtonEnabled = false;
    bool m_GroupMessagingEnabled = false;
    int m_MessageRetentionTimeDays = 0;
    int m_NumberOfRingsRangeMax = 0;
};

} // namespace Providers
