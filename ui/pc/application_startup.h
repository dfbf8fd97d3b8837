#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class ApplicationLogging;

// What the start of the program sets up before and beside its first
// window: the program's identity, the data folder and the settings paths,
// the branded style, the crash reporter and the single-instance mutex.
class ApplicationStartup : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationStartup(QObject *parent);
    ~ApplicationStartup() override;

    // What runs beside the rest of the start: the font faces are read, the
    // settings held in memory until the first window is drawn, the network
    // monitor made ready for the login window's question whether the
    // machine is online.
    static void beginStart();
    // Deletes the QML windows left, the shared QML engine and the network
    // monitor; Qt's messages go to the log again when basic logging is on.
    static void releaseWindowsAndEngine();
    static void setApplicationIdentity();
    // Migrates and checks the data folder; nothing is written (settings,
    // logs) before it is known to be the user's and writable.
    void prepareDataFolder(ApplicationLogging &logging, bool forceLogging);
    // Why the data folder cannot be used; empty when it can.
    QString dataFolderError() const { return m_DataFolderError; }
    // The shared QML engine, the style object and the branding that colours
    // it, owned by owner.
    static void createQmlEngine(QObject *owner);
    // Whether the program was started to take over as the default IM application.
    static bool isOutlookDefaultImAppStart();
    // Unless "--disable-breakpad" is given.
    void setupCrashReporter();
    void lockInstance();
    static void logSupportedCiphers();

private:
    static void createSettingsPaths();
    static void createBrandedStyle(QObject *owner);

    QString m_DataFolderError;
    void *m_InstanceMutex = nullptr;
};
