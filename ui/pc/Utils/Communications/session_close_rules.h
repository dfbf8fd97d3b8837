#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo
namespace Dialogs {
class MessageWindow;
}

namespace Utils {

class ClientServices;
class CommunicationSessionUiData;

// Closing and leaving one communication: the question before a call, meeting
// or share is cut off (its title, text and button chosen by the kind of
// session), ending the session the way that suits it, and the notice that
// someone else dismissed the user.
class SessionCloseRules : public QObject
{
    Q_OBJECT
public:
    // What a confirmation says.
    struct Confirmation
    {
        QString title;
        QString text;
        QString acceptButton;
    };

    explicit SessionCloseRules(CommunicationSessionUiData *uiData);
    ~SessionCloseRules() override;

    // True when the UI may go now; false when a confirmation opened instead.
    bool closeUi();
    void quit();
    // The confirmation for the session as it is now.
    Confirmation confirmation(bool owner) const;
    QString getCloseConfirmationText(bool liveMeeting, bool owner) const;
    // The dismissal notice's title and text; both empty for an unknown kind.
    static QPair<QString, QString> dismissalTexts(int where, bool shareActive,
                                                  const QString &dismisserName,
                                                  const QString &roomOwnerName);
    Dialogs::MessageWindow *confirmationDialog() const;
    Dialogs::MessageWindow *dismissedDialog() const;
    bool isWindowAlwaysOnTop() const;
    // Whether the session may end without asking the user: always when the
    // user switched the question off; otherwise when no call (and, for a
    // group the user owns, no share) would be cut off.
    bool canCloseWithoutConfirmation() const;

public slots:
    void onCloseConfirmed();
    void onCloseRejected();
    void onDismissed(int where, const QString &dismisserName);

private:
    bool isOwner() const;
    static bool isShareBusy(const Kelvo::Controllers::CommunicationSession *session);
    bool serverControlledCallActive() const;
    ClientServices *services() const;
    bool updateIsDue() const;
    void openCloseConfirmation(bool owner, bool quitting);
    void detachFromServerControlledCall(bool deferred);
    void triggerQuit() const;
    void handleDismissedFromSession();

    CommunicationSessionUiData *const m_UiData;
    QPointer<Dialogs::MessageWindow> m_ConfirmationDialog;
    QPointer<Dialogs::MessageWindow> m_DismissedDialog;
};

} // namespace Utils
