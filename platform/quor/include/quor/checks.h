#pragma once

#include "apache_logger.h"

// Checks whose failure is logged at error level and never stops the program.
//   CHECK(expr)                  logs "<expr> failed" and goes on
//   CHECK_RETURN(expr)           logs "<expr> failed. Returning from failed assertion" and returns
//   CHECK_RETURN_VAL(expr, val)  the same " with return value" and returns val
#define CHECK(expr)                                                                                \
    do {                                                                                           \
        if (!(expr))                                                                               \
            LOG_ERROR << #expr " failed";                                                          \
    } while (false)

#define CHECK_RETURN(expr)                                                                         \
    do {                                                                                           \
        if (!(expr)) {                                                                             \
            LOG_ERROR << #expr " failed. Returning from failed assertion";                         \
            return;                                                                                \
        }                                                                                          \
    } while (false)

#define CHECK_RETURN_VAL(expr, val)                                                                \
    do {                                                                                           \
        if (!(expr)) {                                                                             \
            LOG_ERROR << #expr " failed. Returning from failed assertion with return value";       \
            return (val);                                                                          \
        }                                                                                          \
    } while (false)
