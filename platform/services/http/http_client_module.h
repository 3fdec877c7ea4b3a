// The desktop's MakeHttpClient (http_client.h) loads the HTTP client from a module of its own
// (httplib/) the first time a client is made, so a game that never goes online never loads
// cpp-httplib and the TLS libraries under it. Should the module not load, the client made answers
// every request with no answer (status 0), its error naming the module and why, as a client with
// no connection would.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Where the module is looked for, in order: beside the program, where the build makes it, where
// it is installed.
std::vector<std::string> HttpClientModulePlaces();

}  // namespace platform
