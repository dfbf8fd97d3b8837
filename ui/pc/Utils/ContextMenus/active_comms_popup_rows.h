#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>

class QAction;
class QMenu;

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationsWindowManager;

// The rows of the popup of one active communication that come from its
// window: end, hold and mute at the top, the transfer, conference,
// recording and park rows below the core actions, the window rows last.
class ActiveCommsPopupRows
{
public:
    ActiveCommsPopupRows(CommunicationsWindowManager *commsWindowManager,
                         Providers::Factory *providersFactory,
                         const Kelvo::Configuration::Config *configuration);

    // Adds the rows around the core actions of the menu; the call rows go
    // before the row at contactIndex (at the end for -1). From the "more"
    // button, the commands that have buttons beside it are left out.
    void add(QMenu *menu, Kelvo::Controllers::CommunicationSession *session, bool moreButtonClicked,
             int contactIndex) const;

private:
    QList<QAction *> callRows(Kelvo::Controllers::CommunicationSession *session, QMenu *menu,
                              bool moreButtonClicked) const;
    void addWindowRows(QMenu *menu, Kelvo::Controllers::CommunicationSession *session,
                       bool moreButtonClicked) const;
    // The headset/speakers sub-menu of popup; null without the factory's
    // audio helper.
    QMenu *audioDeviceMenu(QMenu *popup) const;
    bool configured(int item) const;

    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<const Kelvo::Configuration::Config> m_Configuration;
};

} // namespace Utils
