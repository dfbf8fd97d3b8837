#include "global_share_context.h"

#include <quor/apache_logger.h>

#include <QtGui/QOpenGLContext>

// Qt's process-wide share context, exported by QtGui for this purpose.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace Utils::GlobalShareContext {

void install()
{
    if (isInstalled())
        return;
    // Lives as long as the process: every later OpenGL context shares it.
    auto *context = new QOpenGLContext;
    if (!context->create())
        LOG_WARNING << "The global OpenGL share context could not be created";
    qt_gl_set_global_share_context(context);
}

bool isInstalled()
{
    return qt_gl_global_share_context() != nullptr;
}

} // namespace Utils::GlobalShareContext
