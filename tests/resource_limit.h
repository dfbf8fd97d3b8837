#pragma once

#include <sys/resource.h>

// A soft resource limit of this process (RLIMIT_FSIZE, RLIMIT_NOFILE ...),
// lowered for the life of the object, as a full disk or a busy system
// would set it.
class ResourceLimit
{
public:
    ResourceLimit(int resource, rlim_t value)
        : m_Resource(resource)
    {
        ::getrlimit(m_Resource, &m_Saved);
        const rlimit limit{value, m_Saved.rlim_max};
        ::setrlimit(m_Resource, &limit);
    }
    ~ResourceLimit() { ::setrlimit(m_Resource, &m_Saved); }

    ResourceLimit(const ResourceLimit &) = delete;
    ResourceLimit &operator=(const ResourceLimit &) = delete;

private:
    int m_Resource;
    rlimit m_Saved;
};
