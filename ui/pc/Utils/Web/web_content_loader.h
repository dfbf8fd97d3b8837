#pragma once

namespace Utils {

class WebContent;

// Loads the web-content library on its first use.
class WebContentLoader
{
public:
    // The library's name, found through QCoreApplication::libraryPaths
    // (the program's folder first).
    static const char LibraryName[];

    // The web content, loaded and initialised on the first call (with the
    // global OpenGL share context that WebEngine needs under the OpenGL
    // renderer); null, logged, when the library cannot be loaded.
    static WebContent *get();
};

} // namespace Utils
