#pragma once

// Named mutexes as the client uses them on Windows. A mutex exists while any
// handle to its name is open, in any process of this user; the kernel closes
// the handles of a process that dies, so a killed owner leaves nothing behind.

namespace Win {

using HANDLE = void *;
using DWORD = unsigned long;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_NOT_OWNER = 288;

// A handle to the mutex of that name, or to a new unnamed one when name is
// null. When the mutex existed already, GetLastError() gives
// ERROR_ALREADY_EXISTS and initialOwner is ignored, as on Windows. Security
// attributes are not supported and ignored. Null on failure.
HANDLE CreateMutexA(void *securityAttributes, bool initialOwner, const char *name);
// Gives up ownership; false with ERROR_NOT_OWNER when this handle does not own it.
bool ReleaseMutex(HANDLE mutex);
bool CloseHandle(HANDLE handle);
// The error of the last failing call on this thread (or ERROR_ALREADY_EXISTS).
DWORD GetLastError();

} // namespace Win
