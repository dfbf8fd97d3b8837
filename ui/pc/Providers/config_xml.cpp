#include "config_xml.h"

#include "Utils/checked_connect.h"
#include "Utils/plexa_url_loader.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/voice_mail_number_helper.h>

namespace Providers {

namespace {

// The configuration items read here.
enum Item {
    PresenceItem = 11,
    RoomsUseUlvoItem = 86,
    MyRoomItem = 87,
    ProjectRoomsItem = 88,
    ConferenceBridgeAutoDetectItem = 95,
    ConferenceModeratorControlsItem = 97,
    CallTransferStyleItem = 103,
    AudioCallsItem = 114,
    PlayingFileIntoCallItem = 115,
    VisualVoiceMailItem = 142,
    ChatItem = 146,
    OfflineMsgIndicatorItem = 149,
    ChatImSyncItem = 161,
    MessageRetentionDaysItem = 164,
    TransferButtonItem = 182,
    ConferenceButtonItem = 183,
    CallParkButtonItem = 184,
    NumberOfRingsMaxItem = 250,
    JaskItem = 347,
    XmppItem = 372,
    BannerEnabledItem = 405,
    BannerAddressItem = 406,
    BannerHeightItem = 407,
    LocationItem = 408,
    PortalBannerEnabledItem = 449,
    PortalBannerAddressItem = 451,
    PortalBannerHeightItem = 452,
    GroupMessagingItem = 481,
    CrossLaunchRoomItem = 492
};

bool isOn(const Kelvo::Configuration::Config &config, int item)
{
    return config.value(item).toBool();
}

// The styles are compared exactly: another spelling is no style.
int transferType(const QString &style)
{
    if (style == QLatin1String("talk-first"))
        return QML::ConfigXML::TalkFirstCT;
    if (style == QLatin1String("blind"))
        return QML::ConfigXML::BlindCT;
    if (style == QLatin1String("full"))
        return QML::ConfigXML::FullCT;
    return QML::ConfigXML::NoCT;
}

} // namespace

ConfigXML::ConfigXML(Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QML::ConfigXML(parent)
{
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    if (!config)
        return;
    readFeatures(*config);
    followVoiceMail(session);
    createBannerLoader(session);
    readCallControls(*config);
}

void ConfigXML::setVoiceMailEnabled(bool voiceMailEnabled)
{
    if (m_VoiceMailEnabled == voiceMailEnabled)
        return;
    m_VoiceMailEnabled = voiceMailEnabled;
    emit voiceMailEnabledChanged(voiceMailEnabled);
}

// Only the personal assistant is offered when none of chat, calls, presence
// and the assistant's own switch is on; reading stops at the first that is.
void ConfigXML::readFeatures(const Kelvo::Configuration::Config &config)
{
    const auto on = [&config](int item) { return isOn(config, item); };
    m_XmppEnabled = on(XmppItem);
    m_ChatEnabled = on(ChatItem);
    m_ChatImSyncEnabled = on(ChatImSyncItem);
    m_IsJaskOnly = !m_ChatEnabled && !on(AudioCallsItem) && !on(PresenceItem) && !on(JaskItem);
    m_PlayingFileIntoCall = on(PlayingFileIntoCallItem);
    m_OfflineMsgIndicatorEnabled = on(OfflineMsgIndicatorItem);
    m_ConferenceBridgeAutoDetect = on(ConferenceBridgeAutoDetectItem);
    m_RoomsUseULVO = on(RoomsUseUlvoItem);
    m_ConferenceModeratorControls = on(ConferenceModeratorControlsItem);
    m_CallTransferType = transferType(config.value(CallTransferStyleItem).toString());
    m_PresenceEnabled = on(PresenceItem);
    m_LocationEnabled = on(LocationItem);
    m_ProjectRoomsEnabled = on(ProjectRoomsItem);
    m_MyRoomEnabled = on(MyRoomItem);
    m_CrossLaunchRoomEnabled = on(CrossLaunchRoomItem);
    m_VisualVoiceMailEnabled = on(VisualVoiceMailItem);
}

void ConfigXML::followVoiceMail(Kelvo::Sessions::SessionManagerBase *session)
{
    Kelvo::Utils::VoiceMailNumberHelper *helper = session->getVoiceMailNumberHelper();
    if (!helper)
        return;
    setVoiceMailEnabled(helper->isVoiceMailEnabled());
    CONNECT(helper, &Kelvo::Utils::VoiceMailNumberHelper::voiceMailEnabledChanged, this,
            &ConfigXML::setVoiceMailEnabled);
}

// The web portal's banner wins over the plain one; it starts loading at once.
void ConfigXML::createBannerLoader(Kelvo::Sessions::SessionManagerBase *session)
{
    const Kelvo::Configuration::Config &config = *session->getConfig();
    Utils::UrlLoader *loader = nullptr;
    if (isOn(config, PortalBannerEnabledItem)) {
        m_BannerHeight = config.value(PortalBannerHeightItem).toInt();
        loader = new Utils::PlexaUrlLoader(config.value(PortalBannerAddressItem).toString(), true,
                                           session, this);
    } else if (isOn(config, BannerEnabledItem)) {
        m_BannerHeight = config.value(BannerHeightItem).toInt();
        loader = new Utils::UrlLoader(config.value(BannerAddressItem).toString(), this);
    }
    if (!loader)
        return;
    m_BannerUrlLoader = loader;
    loader->reload();
}

void ConfigXML::readCallControls(const Kelvo::Configuration::Config &config)
{
    const auto on = [&config](int item) { return isOn(config, item); };
    m_AudioCallsEnabled = on(AudioCallsItem);
    m_TransferButtonEnabled = on(TransferButtonItem);
    m_ConferenceButtonEnabled = on(ConferenceButtonItem);
    m_CallParkButtonEnabled = on(CallParkButtonItem);
    m_GroupMessagingEnabled = on(ChatItem) && on(GroupMessagingItem);
    m_MessageRetentionTimeDays = config.value(MessageRetentionDaysItem).toInt();
    m_NumberOfRingsRangeMax = config.value(NumberOfRingsMaxItem).toInt();
}

} // namespace Providers
