/*
 * Marks symbols for export while KELVO_LIBRARY is defined, otherwise for import.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KELVO_LIBRARY)
#    define KELVO_EXPORT Q_DECL_EXPORT
#else
#    define KELVO_EXPORT Q_DECL_IMPORT
#endif
