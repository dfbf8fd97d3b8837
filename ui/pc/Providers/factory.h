#pragma once

#include <kelvo/actions/actions_provider_factory.h>

#include <QtCore/QPointer>

class QQmlImageProviderBase;

namespace Kelvo {
namespace Actions {
class Action;
class ActionData;
class Source;
} // namespace Actions
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Providers {

// The per-session centre of the user interface: every menu, handler and
// provider of the session asks it for its core-library action providers, so
// that the actions the core library leaves to the user interface reach it. It
// also creates the image providers that every window of the session shares.
// One factory lives from the opening of a session until it closes; it has no
// Qt parent and is deleted by its creator.
class Factory : public Kelvo::Actions::ActionsProviderFactory
{
    Q_OBJECT

public:
    Factory(Kelvo::Sessions::SessionManagerBase *session, Kelvo::Contacts::Contacts *contacts);

    // The base's provider, whose reports come to this factory; the caller owns it.
    Kelvo::Actions::Provider *
    createActionsProvider(QObject *parent, bool enabled,
                          const Kelvo::Configuration::Config *configuration) override;

    // Null once the session is gone.
    Kelvo::Sessions::SessionManagerBase *getSession() const;
    // Null once the contact store is gone.
    Kelvo::Contacts::Contacts *getContacts() const;

    // The "avatars" provider; the caller (the engine) owns it.
    virtual QQmlImageProviderBase *createAvatarImageProvider() const;
    // The "previews" provider over the session's web-collaboration
    // controller; null when the session has none.
    virtual QQmlImageProviderBase *createScrapePreviewProvider() const;

protected slots:
    void onActionTriggered(const Kelvo::Actions::ActionData &data, Kelvo::Actions::Source *source);
    void onActionConfirmationRequired(Kelvo::Actions::Action *action,
                                      const Kelvo::Actions::ActionData &data,
                                      Kelvo::Actions::Source *source);

private:
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
};

} // namespace Providers
