#pragma once

// The tests of an executable that holds several, by name, each with the
// function that runs it as a program of its own would (see test_entry.h).

#include <map>
#include <string>

namespace PellamTests {

using Entry = int (*)(int argc, char *argv[]);

// Every test of the executable; filled before main starts.
inline std::map<std::string, Entry> &entries()
{
    static std::map<std::string, Entry> registered;
    return registered;
}

struct Registration
{
    Registration(const char *name, Entry entry) { entries()[name] = entry; }
};

} // namespace PellamTests
