/*
 * Runs the external-service verification of a session and decides what its failure means.
 * sessionOpened builds the verification from the session's configuration and sign-in credentials;
 * update reruns it or, when there is none, opens the configured address in the browser. The flag
 * m_UpdateRequested links the two to onVerificationFailed, which emits signOutRequested unless the
 * user asked for the update.
 */
#include "application_emergency_address.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Web/external_service_verification.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <quor/apache_logger.h>

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

using Kelvo::Configuration::ConfigItem;

ApplicationEmergencyAddress::ApplicationEmergencyAddress(QObject *parent)
    : QObject(parent)
{ }

void ApplicationEmergencyAddress::sessionOpened(Kelvo::Sessions::SessionManagerBase *session)
{
    if (!session)
        return;
    // The old verification goes before the early returns below, so that a new session without the
    // feature cannot leave update() working with the former session's.
    delete m_Verification;
    m_Verification = nullptr;
    const Kelvo::Configuration::Config *config = session->getConfig();
    if (!config)
        return;
    const auto enabled = [config](int item) { return config->value(item).toBool(); };
    // EmergencyCheckEnabled is needed along with at least one of the other two. With only
    // EmergencyCheckAvailable beside it, the verification is made for update() and for
    // reconnections but is not started here.
    if (!((enabled(ConfigItem::EmergencyCheckAtSignIn)
           || enabled(ConfigItem::EmergencyCheckAvailable))
          && enabled(ConfigItem::EmergencyCheckEnabled)))
        return;
    const Kelvo::Utils::Credentials::CredentialsData credentials
        = session->getCredentialsManager()->getCurrentCredentials(
            Kelvo::Utils::Credentials::CredentialsManager::SignInCredentials);
    m_Verification = new Utils::ExternalServiceVerification(session, parent());
    m_Verification->setServiceUrl(config->value(ConfigItem::EmergencyServiceUrl).toString());
    m_Verification->setCredentials(credentials.getUsername(), credentials.getPassword());
    if (enabled(ConfigItem::EmergencyCheckAtSignIn)) {
        m_UpdateRequested = false;
        m_Verification->start();
    }
    // The verification itself is the receiver, so deleting it for the next session also ends this
    // connection.
    CONNECT(session, &Kelvo::Sessions::SessionManagerBase::reconnectingFinished,
            m_Verification.data(), &Utils::ExternalServiceVerification::start);
    CONNECT(m_Verification.data(), &Utils::ExternalServiceVerification::verificationFailed, this,
            &ApplicationEmergencyAddress::onVerificationFailed);
}

void ApplicationEmergencyAddress::update(const Kelvo::Sessions::SessionManagerBase *session)
{
    if (m_Verification) {
        LOG_INFO << "Updating of emergency address started from actions menu";
        // Set before the call, so that a failure reported during update() already counts as the
        // user's own.
        m_UpdateRequested = true;
        m_Verification->update();
        return;
    }
    // Without a session there is no address to open.
    if (!session || !session->getConfig())
        return;
    const QString address = session->getConfig()->value(ConfigItem::EmergencyServiceUrl).toString();
    const QUrl url(address);
    // openUrl would hand another scheme to whatever program is registered for it. QUrl lower-cases
    // the scheme, so "HTTPS" passes, while an address written without a scheme has an empty one
    // and is refused.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        LOG_ERROR << "Not opening the emergency address service, it is no web address: " << address;
        return;
    }
    LOG_INFO << "Opening address in default browser: " << address;
    QDesktopServices::openUrl(url);
}

void ApplicationEmergencyAddress::onVerificationFailed()
{
    if (m_UpdateRequested)
        return;
    LOG_INFO << "Updating of emergency address canceled and action not started by user, throwing "
                "the user away";
    emit signOutRequested();
}
