#pragma once

class QObject;

namespace Kelvo {
namespace Utils {

// Loads the core library's module libraries (Qt plugins) on their first use,
// so that what they link is mapped only then.
class ModuleLoader
{
public:
    // The instance of the module lib<name>.so: the one beside the core
    // library (the program's folder, a test's build tree), else the one the
    // plugin loader finds through QCoreApplication::libraryPaths. Loaded on
    // the first call for the name and never unloaded; null, logged, when it
    // cannot be loaded.
    static QObject *instance(const char *name);
};

} // namespace Utils
} // namespace Kelvo
