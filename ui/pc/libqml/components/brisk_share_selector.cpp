/*
 * Sets up the window for choosing what to share, fits it to the screen whenever it is shown and,
 * on closing, may switch the aero setting of the session's web collaboration back on. The session
 * is held by a guarded pointer, so it may be destroyed before the window.
 */
#include "brisk_share_selector.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>

namespace QML {

using Kelvo::Webcollab::WebcollabNew;

const QString BriskShareSelector::s_QmlUrl
    = QStringLiteral("qrc:/windows/CommunicationsWindow/WebCollab/BriskShareSelector.qml");

namespace {

bool stayOnTop(bool alwaysOnTop)
{
    // The caller's wish is enough; the stored application setting is read only without it.
    return alwaysOnTop
        || Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
               .value(Kelvo::Setting::SettingKey::AlwaysOnTop, false)
               .toBool();
}

} // namespace

BriskShareSelector::BriskShareSelector(QObject *session, bool alwaysOnTop, QWindow *parent)
    : Window(stayOnTop(alwaysOnTop), false, true, parent)
    , m_Session(session)
{
    if (session)
        CONNECT(session, &QObject::destroyed, this, &BriskShareSelector::sessionDeleted);
    // setFlags replaces the whole set, so the new flags start from the current ones.
    Qt::WindowFlags windowFlags = flags() & ~Qt::WindowMinimizeButtonHint;
    if (stayOnTop(alwaysOnTop))
        windowFlags |= Qt::WindowStaysOnTopHint;
    setFlags(windowFlags);
    setTitle(tr("Share"));
}

QObject *BriskShareSelector::getSession() const
{
    return m_Session;
}

QSize BriskShareSelector::minimumSize() const
{
    return QSize(653, 450);
}

void BriskShareSelector::showEvent(QShowEvent *event)
{
    // Fitted before the base class handles the event.
    Utils::ensureWindowFitsScreen(this, width(), height());
    Window::showEvent(event);
}

bool BriskShareSelector::handleClose()
{
    reEnableAero();
    emit closed();
    return true;
}

void BriskShareSelector::reEnableAero()
{
    // A null or foreign session casts to null and ends the method early.
    const auto *session = qobject_cast<Kelvo::Controllers::CommunicationSession *>(m_Session);
    WebcollabNew *webcollab = session ? session->getWebCollab() : nullptr;
    if (!webcollab)
        return;
    const WebcollabNew::State state = webcollab->getState();
    // In other states the setting is left as it is.
    if (state == WebcollabNew::None || state == WebcollabNew::Joined
        || state == WebcollabNew::ViewingShare)
        webcollab->setAero(true);
}

} // namespace QML
