#pragma once

#include <quor/apache_logger.h>

// The contact search logs to a logger of its own.
#define SEARCH_LOG_DEBUG QUOR_LOG(::Quor::Core::Logging::Debug, "ContactSearchLogger")
#define SEARCH_LOG_INFO QUOR_LOG(::Quor::Core::Logging::Info, "ContactSearchLogger")
#define SEARCH_LOG_ERROR QUOR_LOG(::Quor::Core::Logging::Error, "ContactSearchLogger")
