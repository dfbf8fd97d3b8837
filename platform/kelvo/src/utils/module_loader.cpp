/*
 * Loads plugin libraries by name and keeps each one's root object for the rest of the run.
 * instance() answers from a table under a lock and calls loadModule() only for a name not seen
 * before.
 */
#include "module_loader.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPluginLoader>
#include <quor/apache_logger.h>

#include <dlfcn.h>

namespace Kelvo {
namespace Utils {

namespace {

QString moduleFile(const QString &name)
{
    // dladdr() finds the binary that contains this code, so "kelvo_crypto" is first looked for as
    // libkelvo_crypto.so in the same folder. Otherwise the bare name is left to QPluginLoader's
    // own search.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ModuleLoader::instance), &info) && info.dli_fname) {
        const QFileInfo beside(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
                               + QStringLiteral("/lib") + name + QStringLiteral(".so"));
        if (beside.exists())
            return beside.filePath();
    }
    return name;
}

QObject *loadModule(const QString &name)
{
    // Never unloaded: a module's objects and threads may outlive any user.
    auto *loader = new QPluginLoader(moduleFile(name));
    QObject *module = loader->instance();
    if (!module) {
        LOG_ERROR << "The module library " << name
                  << " could not be loaded: " << loader->errorString();
        return nullptr;
    }
    LOG_INFO << "Loaded the module library " << loader->fileName();
    return module;
}

} // namespace

QObject *ModuleLoader::instance(const char *name)
{
    static QMutex mutex;
    static QHash<QString, QObject *> modules;
    // Held during the load too, so a module must not call instance() while it is being created:
    // the mutex is not recursive.
    const QMutexLocker lock(&mutex);
    const QString key = QString::fromLatin1(name);
    const auto found = modules.constFind(key);
    if (found != modules.constEnd())
        return *found;
    QObject *module = loadModule(key);
    // A null result is stored as well, so a failed load is logged once and not repeated.
    modules.insert(key, module);
    return module;
}

} // namespace Utils
} // namespace Kelvo
