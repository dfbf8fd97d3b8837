#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QTimer;

namespace Kelvo {
namespace Actions {
class ContactSourceComposite;
class Provider;
} // namespace Actions
namespace Contacts {
class IContact;
}
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {
class PresenceHelper;
}

namespace QML {

// The hover card of a contact: picture, name, presence, numbers and the
// usual actions, shown beside the pointer. It never takes the keyboard
// focus, hides itself 5 seconds after it was shown unless the pointer rests
// on it, and is only hidden by closing, never deleted. It is a top-level
// window kept above the window it serves (its transient parent), which does
// not own it: its creator deletes it.
class ContactMouseOver : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *contact READ getContact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(bool isExtended READ isExtended NOTIFY extendedChanged)
    Q_PROPERTY(QObject *actionsProvider READ getActionsProvider CONSTANT)
    Q_PROPERTY(Utils::PresenceHelper *presenceHelper READ presenceHelper CONSTANT)

public:
    static constexpr int s_HideDelayMs = 5000;
    // The gap between the pointer and the card.
    static constexpr int s_PointerGap = 5;

    ContactMouseOver(Providers::Factory *factory, QWindow *transientParent);

    // Loads the card's QML; false without a factory.
    bool activate();

    QObject *getContact() const;
    void setContact(QObject *contact);
    bool isExtended() const;
    QObject *getActionsProvider() const;
    // The factory's presence texts and icons; null without a factory.
    Utils::PresenceHelper *presenceHelper() const;
    // The provider's action of that id for the shown contact; null when it has none.
    Q_INVOKABLE QObject *actionById(int id) const;

    // Shows the card for a contact, or a session participant's contact,
    // beside the pointer.
    void showForContact(QObject *object, bool isParticipant);

    // The card's top left corner for a card of the given size beside the
    // pointer, inside the screen's available area.
    static QPoint placeAtPointer(const QPoint &pointer, const QSize &card, const QRect &screen);

    bool handleClose() override;

signals:
    void contactChanged();
    void extendedChanged();

public slots:
    // Hides the card unless the pointer is over it.
    void hideMouseOver();

private:
    void placeAtPointer();
    void setSource(Kelvo::Contacts::IContact *contact);
    void setExtended(bool extended);

    QPointer<Providers::Factory> m_Factory;
    QPointer<QObject> m_Shown;
    QPointer<Kelvo::Contacts::IContact> m_Contact;
    bool m_Extended = false;
    // Where the pointer was when the card was last shown.
    QPoint m_Pointer;
    QTimer *m_HideTimer;
    Kelvo::Actions::Provider *m_ActionsProvider;
    Kelvo::Actions::ContactSourceComposite *m_Source = nullptr;
};

} // namespace QML
