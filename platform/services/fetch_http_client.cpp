#include "platform/services/fetch_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

struct FetchHttpClient::Transfer {
  FetchHttpClient* Owner = nullptr;  // nullptr once the client is gone
  Job Work;
  std::string Url;
  std::vector<std::string> HeaderTexts;
  std::vector<const char*> Headers;  // name, value, ..., nullptr: what the fetch library reads
  double StartedMs = 0.0;
  double TimeoutMs = 0.0;

  // The browser's callback, for success (2xx) and failure alike.
  static void Finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // Closing a fetch the browser gave up on calls back once more: that call finds nothing.
    if (!transfer) return;
    fetch->userData = nullptr;
    HttpResponse& response = transfer->Work.Response;
    response.Status = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
      response.Body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (response.Status == 0) {
      response.Body.clear();
      const double tookMs = emscripten_get_now() - transfer->StartedMs;
      response.Error = tookMs + 1.0 >= transfer->TimeoutMs
                           ? "timed out after " + std::to_string(static_cast<long>(std::lround(tookMs / 1000.0))) + " s"
                           : "no answer: no network, the connection refused, or the answer withheld by the "
                             "browser's cross-origin rule";
    }
    emscripten_fetch_close(fetch);
    std::unique_ptr<Transfer> owned(transfer);
    if (owned->Owner) owned->Owner->Arrived(std::move(owned->Work));
  }
};

FetchHttpClient::FetchHttpClient(HttpClientSettings clientSettings) : settings(std::move(clientSettings)) {
  baseAddress = settings.BaseAddress;
  while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.pop_back();
}

FetchHttpClient::~FetchHttpClient() {
  // The request under way frees itself when the browser calls back; its answer goes nowhere.
  if (underWay) underWay->Owner = nullptr;
}

void FetchHttpClient::Send(HttpRequest request, Done done) {
  queued.push_back({std::move(request), std::move(done), {}});
  StartNext();
}

void FetchHttpClient::Pump() {
  std::deque<Job> ready;
  ready.swap(answered);
  // Out of the list first: a handler may send the next request.
  for (auto& job : ready) job.WhenDone(job.Response);
}

std::size_t FetchHttpClient::Waiting() const { return queued.size() + (underWay ? 1 : 0) + answered.size(); }

void FetchHttpClient::Arrived(Job job) {
  underWay = nullptr;
  answered.push_back(std::move(job));
  StartNext();
}

void FetchHttpClient::StartNext() {
  if (underWay || queued.empty()) return;
  auto transfer = std::make_unique<Transfer>();
  transfer->Owner = this;
  transfer->Work = std::move(queued.front());
  queued.pop_front();
  const HttpRequest& request = transfer->Work.Request;
  transfer->Url = baseAddress + request.Path;
  bool typed = false;
  for (const auto& [name, value] : request.Headers) {
    transfer->HeaderTexts.push_back(name);
    transfer->HeaderTexts.push_back(value);
    if (strcasecmp(name.c_str(), "Content-Type") == 0) typed = true;
  }
  if (!typed && request.Method != "GET") {
    transfer->HeaderTexts.push_back("Content-Type");
    transfer->HeaderTexts.push_back("application/json");
  }
  for (const auto& text : transfer->HeaderTexts) transfer->Headers.push_back(text.c_str());
  transfer->Headers.push_back(nullptr);
  transfer->TimeoutMs = 1000.0 * (settings.ConnectTimeoutSeconds + settings.ReadTimeoutSeconds);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, request.Method.c_str(), sizeof(attributes.requestMethod) - 1);
  // In memory only: never from or into the fetch library's IndexedDB cache.
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attributes.timeoutMSecs = static_cast<unsigned long>(transfer->TimeoutMs);
  attributes.withCredentials = EM_FALSE;  // the account travels in its header, never in cookies
  attributes.requestHeaders = transfer->Headers.data();
  if (!request.Body.empty()) {
    attributes.requestData = request.Body.data();
    attributes.requestDataSize = request.Body.size();
  }
  attributes.onsuccess = &Transfer::Finished;
  attributes.onerror = &Transfer::Finished;
  transfer->StartedMs = emscripten_get_now();

  Transfer* raw = transfer.release();
  attributes.userData = raw;
  underWay = raw;
  // The browser may refuse at once (calling back before this returns): Finished has then
  // handed the answer over already and started the next request.
  if (emscripten_fetch(&attributes, raw->Url.c_str()) == nullptr) {
    // Refused before it began: no callback will come.
    std::unique_ptr<Transfer> owned(raw);
    owned->Work.Response = HttpResponse{0, "", "the browser could not start the request"};
    Arrived(std::move(owned->Work));
  }
}

bool BrowserCanSendRequests() {
  return EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }) != 0;
}

}  // namespace platform
