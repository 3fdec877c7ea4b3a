/*
 * Gets the HTTP client from a shared library loaded at run time, or puts a client in its place
 * that answers with the load error. MakeHttpClient asks Module, whose first call tries the paths
 * of HttpClientModulePlaces in order and keeps the outcome, so a failed load is not tried again in
 * the same process.
 */
#include "platform/services/http/http_client_module.h"

#include <dlfcn.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/http_client.h"

namespace platform {
namespace {

constexpr const char* kModuleFile = "eatery_http.so";
constexpr const char* kEntry = "EateryMakeHttpClient";
using MakeFunction = HttpClient* (*)(const HttpClientSettings*);

// A client whose module could not be loaded: every request is answered, in Pump, with no answer.
class UnreachableHttpClient final : public HttpClient {
 public:
  explicit UnreachableHttpClient(std::string why) : error(std::move(why)) {}
  // Only the handler is kept, and it is not called here, so a caller is never re-entered from its
  // own Send.
  void Send(HttpRequest, Done done) override { waiting.push_back(std::move(done)); }
  void Pump() override {
    std::deque<Done> ready;
    // Emptied before the handlers run: one that sends again joins the new queue and is answered at
    // the next Pump, without disturbing this loop.
    ready.swap(waiting);
    for (Done& done : ready) done(HttpResponse{0, {}, error});
  }
  std::size_t Waiting() const override { return waiting.size(); }

 private:
  std::string error;
  std::deque<Done> waiting;
};

struct LoadedModule {
  MakeFunction Make = nullptr;
  std::string Error;
};

// Loaded once, and kept for the process (its clients' code lives in it).
const LoadedModule& Module() {
  // A static local's initializer runs once, even if several threads arrive together.
  static const LoadedModule module = [] {
    LoadedModule loaded;
    std::string tried;
    for (const std::string& place : HttpClientModulePlaces()) {
      std::error_code ignored;
      // An absent file leaves no note, so an empty list of reasons at the end means no file was
      // found at any place.
      if (!std::filesystem::exists(place, ignored)) continue;
      void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* why = dlerror();
        tried += (tried.empty() ? "" : "; ") + std::string(why ? why : place);
        continue;
      }
      // The cast is unchecked: the module's function and MakeFunction must keep the same
      // signature.
      loaded.Make = reinterpret_cast<MakeFunction>(dlsym(handle, kEntry));
      if (loaded.Make) return loaded;
      tried += (tried.empty() ? "" : "; ") + place + ": no " + kEntry;
      // Closed only when the entry is missing; on success the handle stays open.
      dlclose(handle);
    }
    loaded.Error = "the HTTP module " + std::string(kModuleFile) + " cannot be loaded (" +
                   (tried.empty() ? "not found beside the program nor where it is built or installed" : tried) + ")";
    Log::Error("online services: " + loaded.Error);
    return loaded;
  }();
  return module;
}

}  // namespace

std::vector<std::string> HttpClientModulePlaces() {
  std::vector<std::string> places;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Comes first, so a module beside the program wins over the built and installed ones; left out
  // if the link cannot be read.
  if (!error) places.push_back((program.parent_path() / kModuleFile).string());
  places.emplace_back(EATERY_HTTP_MODULE_BUILT);
  places.emplace_back(EATERY_HTTP_MODULE_INSTALLED);
  return places;
}

std::unique_ptr<HttpClient> MakeHttpClient(const HttpClientSettings& settings) {
  const LoadedModule& module = Module();
  if (!module.Make) return std::make_unique<UnreachableHttpClient>(module.Error);
  // The module returns a raw pointer, owned by the caller from here on.
  return std::unique_ptr<HttpClient>(module.Make(&settings));
}

}  // namespace platform
