#pragma once

namespace BriskClient {

// What failed when a share reports an error.
enum ErrorType { StartError = 0, ConnectError = 1, InitiateError = 2 };

} // namespace BriskClient
