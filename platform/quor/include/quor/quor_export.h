/*
 * Exports marked symbols when QUOR_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QUOR_LIBRARY)
#    define QUOR_EXPORT Q_DECL_EXPORT
#else
#    define QUOR_EXPORT Q_DECL_IMPORT
#endif
