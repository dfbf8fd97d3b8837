/*
 * Copies the server configuration into member fields once, during construction. Without a session
 * or configuration the constructor stops early and the fields keep their initial values. Of the
 * copied switches, voice mail is the one connected to a later change signal, which comes from the
 * session's number helper. If a banner is configured, its loader is created and started here as
 * well.
 */
#include "config_xml.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Web/plexa_url_loader.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/voice_mail_number_helper.h>

using Kelvo::Configuration::ConfigItem;

namespace Providers {

namespace {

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
    // Reached by any other text, for example "Blind" with a capital letter.
    return QML::ConfigXML::NoCT;
}

} // namespace

ConfigXML::ConfigXML(Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QML::ConfigXML(parent)
{
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    // followVoiceMail and createBannerLoader use the session without testing it, so they may run
    // only after this check.
    if (!config)
        return;
    readFeatures(*config);
    followVoiceMail(session);
    createBannerLoader(session);
    readCallControls(*config);
}

void ConfigXML::setVoiceMailEnabled(bool voiceMailEnabled)
{
    // An unchanged value sends no signal, so a repeated report from the helper does not make
    // bindings evaluate again.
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
    m_XmppEnabled = on(ConfigItem::XmppEnabled);
    m_ChatEnabled = on(ConfigItem::Chat);
    m_ChatImSyncEnabled = on(ConfigItem::ChatImSync);
    // m_ChatEnabled must have been read above. The audio switch is taken from the configuration,
    // because m_AudioCallsEnabled is not filled until readCallControls runs. With chat on, the
    // result is false and the other three are not read.
    m_IsJaskOnly = !m_ChatEnabled && !on(ConfigItem::AudioCalls) && !on(ConfigItem::PresenceEnabled)
        && !on(ConfigItem::Jask);
    m_PlayingFileIntoCall = on(ConfigItem::PlayingFileIntoCall);
    m_OfflineMsgIndicatorEnabled = on(ConfigItem::OfflineMessageIndicator);
    m_ConferenceBridgeAutoDetect = on(ConfigItem::ConferenceBridgeAutoDetect);
    m_RoomsUseULVO = on(ConfigItem::RoomsUseUlvo);
    m_ConferenceModeratorControls = on(ConfigItem::ConferenceModeratorControls);
    m_CallTransferType = transferType(config.value(ConfigItem::CallTransferStyle).toString());
    m_PresenceEnabled = on(ConfigItem::PresenceEnabled);
    m_LocationEnabled = on(ConfigItem::Location);
    m_ProjectRoomsEnabled = on(ConfigItem::ProjectRooms);
    m_MyRoomEnabled = on(ConfigItem::MyRoom);
    m_CrossLaunchRoomEnabled = on(ConfigItem::CrossLaunchRoom);
    // Taken once from the configuration, unlike m_VoiceMailEnabled, which follows the helper. The
    // same item decides in TimeLineTabsModel whether there is a voice mail tab.
    m_VisualVoiceMailEnabled = on(ConfigItem::VisualVoiceMail);
}

void ConfigXML::followVoiceMail(Kelvo::Sessions::SessionManagerBase *session)
{
    // Without a helper the voice mail switch keeps its initial value.
    Kelvo::Utils::VoiceMailNumberHelper *helper = session->getVoiceMailNumberHelper();
    if (!helper)
        return;
    // The present state is fetched before connecting, as the signal reports only later changes;
    // without this the switch would be wrong until the first one.
    setVoiceMailEnabled(helper->isVoiceMailEnabled());
    CONNECT(helper, &Kelvo::Utils::VoiceMailNumberHelper::voiceMailEnabledChanged, this,
            &ConfigXML::setVoiceMailEnabled);
}

// The web portal's banner wins over the plain one; it starts loading at once.
void ConfigXML::createBannerLoader(Kelvo::Sessions::SessionManagerBase *session)
{
    // Dereferenced without a test: the constructor has already made sure that the session has a
    // configuration.
    const Kelvo::Configuration::Config &config = *session->getConfig();
    Utils::UrlLoader *loader = nullptr;
    // With both banners switched on, height and address come from this one alone and the settings
    // of the plain banner are not read.
    if (isOn(config, ConfigItem::PlexaBannerEnabled)) {
        m_BannerHeight = config.value(ConfigItem::PlexaBannerHeight).toInt();
        loader = new Utils::PlexaUrlLoader(config.value(ConfigItem::PlexaBannerAddress).toString(),
                                           true, session, this);
    } else if (isOn(config, ConfigItem::BannerEnabled)) {
        m_BannerHeight = config.value(ConfigItem::BannerHeight).toInt();
        loader = new Utils::UrlLoader(config.value(ConfigItem::BannerAddress).toString(), false,
                                      session, this);
    }
    // With neither banner on, the height and the loader field are left as they were.
    if (!loader)
        return;
    // Stored before loading starts, so code that reacts to the load already finds the loader in
    // place.
    m_BannerUrlLoader = loader;
    loader->reload();
}

void ConfigXML::readCallControls(const Kelvo::Configuration::Config &config)
{
    const auto on = [&config](int item) { return isOn(config, item); };
    m_AudioCallsEnabled = on(ConfigItem::AudioCalls);
    m_TransferButtonEnabled = on(ConfigItem::TransferButton);
    m_ConferenceButtonEnabled = on(ConfigItem::ConferenceButton);
    m_CallParkButtonEnabled = on(ConfigItem::CallParkButton);
    // Group messaging depends on chat: with chat off it is off too, even if its own switch is on.
    m_GroupMessagingEnabled = on(ConfigItem::Chat) && on(ConfigItem::GroupMessaging);
    // This number and the next are taken over as configured, with no limits applied here.
    m_MessageRetentionTimeDays = config.value(ConfigItem::MessageRetentionDays).toInt();
    m_NumberOfRingsRangeMax = config.value(ConfigItem::NumberOfRingsMax).toInt();
}

} // namespace Providers
