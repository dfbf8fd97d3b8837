// The entry of an executable that holds several tests: runs the one named by
// its first argument with the remaining arguments, as if it were a program
// of its own.

#include "test_registry.h"
#include "testlib_environment.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Set for the test's own run, so that a process it starts from this
// executable with arguments of its own (a probe, a second instance) runs
// the same test.
const char *const KTestVariable = "PELLAM_TEST_CASE";

PellamTests::Entry entryOf(const char *name)
{
    const auto found = PellamTests::entries().find(name);
    return found == PellamTests::entries().end() ? nullptr : found->second;
}

int printUsage(const char *program)
{
    std::fprintf(stderr, "Usage: %s TEST [arguments of the test]\nTests:\n", program);
    for (const auto &entry : PellamTests::entries())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}

// The test's program name: its own name beside this executable, so that the
// application name derived from it stays the test's.
std::string programName(const char *executable, const std::string &test)
{
    const std::string path(executable);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? test : path.substr(0, slash + 1) + test;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool named = argc > 1 && entryOf(argv[1]);
    const char *test = named ? argv[1] : std::getenv(KTestVariable);
    const PellamTests::Entry entry = test ? entryOf(test) : nullptr;
    if (!entry)
        return printUsage(argv[0]);
    const std::string name(test);
    setenv(KTestVariable, name.c_str(), 1);
    setTestlibEnvironmentEarly();

    std::string program = programName(argv[0], name);
    std::vector<char *> arguments{&program[0]};
    for (int i = named ? 2 : 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return entry(int(arguments.size()) - 1, arguments.data());
}
