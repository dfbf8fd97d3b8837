#pragma once

#include <kelvo/utils/key_storage.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <functional>

namespace Dialogs {
class MessageWindow;
}
namespace Utils {
class ClientServices;
struct SessionErrorText;
} // namespace Utils

// The application's own message boxes: start-up failures, sign-in and
// session errors, forced sign-out, lost keys, an update the user may not
// install and a window that cannot render. Their texts keep the
// application's translation context.
class ApplicationPrompts
{
    Q_DECLARE_TR_FUNCTIONS(Application)

public:
    // setupWindowIcon gives a box shown before any window its icon.
    ApplicationPrompts(const Utils::ClientServices *services,
                       std::function<void()> setupWindowIcon);

    // A modal error window that ends the start-up.
    void showStartError(const QString &text) const;
    // The client starts with what was not damaged; the user signs in again.
    void showSetAsideCredentials(const QStringList &files) const;
    // Authentication failures are critical; every other reason a warning.
    Dialogs::MessageWindow *showSessionError(const Utils::SessionErrorText &message) const;
    Dialogs::MessageWindow *showErrorWarning(const Utils::SessionErrorText &message) const;
    void showForcedLogout(bool isFromQuillon) const;
    void showKeyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType) const;
    void showMandatoryUpdateRefused() const;
    // Whether the user accepted leaving (signedIn: signing out, else quitting).
    bool askAfterSceneGraphError(bool signedIn) const;

private:
    bool alwaysOnTop() const;

    const Utils::ClientServices *m_Services = nullptr;
    std::function<void()> m_SetupWindowIcon;
};
