#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Utils {
namespace CrashHandling {

// Catches fatal signals of the process: writes a short report into the dump
// folder and starts the crash service with it, then lets the process die as it
// would have. At most one reporter is installed at a time.
//
// The service is started as:
//   <service> --report <file> --build <version> [--reporter <exe>] [--restart <program> <args>...]
class KELVO_EXPORT CrashReporter : public QObject
{
    Q_OBJECT
public:
    explicit CrashReporter(QObject *parent = nullptr);
    ~CrashReporter() override;

    void setCrashReporterExe(const QString &path);
    void setRestartOptions(const QString &program, const QStringList &arguments);
    void setBuildVersion(const QString &version);

    // False (and logged) when serviceExe is not an executable file or the
    // handlers cannot be installed. An empty dumpFolder means the data path's "crashes".
    bool installExceptionHandler(const QString &serviceExe, const QString &dumpFolder);
    bool isInstalled() const { return m_Installed; }

private:
    void uninstall();

    QString m_ReporterExe;
    QString m_RestartProgram;
    QStringList m_RestartArguments;
    QString m_BuildVersion;
    bool m_Installed = false;
};

} // namespace CrashHandling
} // namespace Utils
} // namespace Kelvo
