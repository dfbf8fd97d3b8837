#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace ApiProvider {
class Controller;
}
} // namespace Kelvo
namespace Utils {
class ClientServices;
}

// The program's log: where its configuration lives, whether basic and
// advanced logging run, and starting it over when the user deletes the files.
class ApplicationLogging : public QObject
{
    Q_OBJECT

public:
    ApplicationLogging(const Utils::ClientServices *services, QObject *parent);

    // Copies the log configuration beside the data and works from there.
    static void prepareConfiguration(const QString &dataPath);
    // The stored modes, overridden by forceLogging and the build's default mode.
    void initialize(bool forceLogging);
    // The API provider's own logs start over with the program's.
    void setApiProviderController(Kelvo::ApiProvider::Controller *controller);

    void enableBasicLogging(bool enable);
    void enableAdvancedLogging(bool enable);
    void deleteLogFiles();
    static void openLogFolder();

signals:
    void basicLoggingEnabled(bool enable);
    void advancedLoggingEnabled(bool enable);
    void logsCleared();

private:
    void startOver(const QString &dataPath);

    const Utils::ClientServices *m_Services = nullptr;
    QPointer<Kelvo::ApiProvider::Controller> m_ApiProviderController;
};
