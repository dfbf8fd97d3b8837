#pragma once

namespace Utils {

// Qt's process-wide OpenGL context that the contexts of windows and of
// WebEngine share. Creating it starts the OpenGL driver, so only the OpenGL
// renderer asks for it.
namespace GlobalShareContext {

// Creates and installs the context unless Qt has one already (the
// application object makes one when Qt::AA_ShareOpenGLContexts was set
// before it). A failed creation is logged; the context is installed all the
// same, as Qt's own start-up does.
void install();
bool isInstalled();

} // namespace GlobalShareContext

} // namespace Utils
