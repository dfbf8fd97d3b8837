#pragma once

#include <kelvo/actions/action.h>
#include <kelvo/actions/source.h>

#include <QtCore/QMap>
#include <QtCore/QPointer>

class QAction;
class QMenu;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {

class Factory;

// The kind of call the client places when a call gesture carries none of its
// own: an ordinary call, a call from the desk phone or a video call. It keeps
// only the choices the session really offers, restores the last choice from
// the user's settings, stores every new one and offers them as checkable
// actions in the "Dialing Service" menu.
class DefaultCallActionProvider : public Kelvo::Actions::Source
{
    Q_OBJECT

public:
    explicit DefaultCallActionProvider(QObject *parent);

    QList<Kelvo::Actions::ActionData> getActions() const override;
    int getSourceType() const override;

    QAction *addAction(int index, QAction *action);
    // Binds the provider to the factory's session; emits defaultCallActionChanged.
    void initialize(Factory *factory);
    // Built on the first call; null while fewer than two choices are offered.
    // The menu has no parent: whoever places it owns it.
    QMenu *getMenu();
    Kelvo::Actions::Action::Id getSelectedAction() const;
    bool isSelectedActionEnabled() const;
    void retranslate();

signals:
    void defaultCallActionChanged(Kelvo::Actions::Action::Id action);

public slots:
    void actionTriggered();
    void setSelectedAction();

private:
    static int indexOf(Kelvo::Actions::Action::Id id);
    static Kelvo::Actions::Action::Id actionIdOf(int index);
    static QString textOf(int index);
    QList<Kelvo::Actions::Action::Id> linkAvailableChoices();
    void removeChoice(int index);
    int indexOfAction(const QAction *action) const;
    void storeSelection() const;

    QPointer<QMenu> m_Menu;
    QMap<int, QAction *> m_Actions;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    const QList<Kelvo::Actions::Action::Id> m_AcceptedActions;
    Kelvo::Actions::Action::Id m_SelectedAction = Kelvo::Actions::Action::Id(0);
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Providers
