// The browser build's HTTP client: the browser's own requests, through emscripten's fetch
// library (an XMLHttpRequest under it), on the page's one thread.
//
// Requests go one at a time, in the order sent, as the desktop's worker sends them: the service
// sees a device's account made before its first score, and one slow submission keeps its place.
// The browser calls back between frames; the answer is kept and handed over by Pump. An HTTP
// error status (4xx, 5xx) arrives with its status and body; no answer at all (no network, the
// connection refused, a cross-origin answer the browser withholds, the time-out) as status 0 with
// Error saying which, as far as the browser tells.
//
// Delivery::InPump cannot wait inside a frame here (the page's thread must not block): its
// answers arrive as WorkerThread's do, at a later Pump.
//
// Closing the client while a request is under way leaves that request to finish on its own: the
// browser's callback then finds no client and only frees what the request held.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/services/http_client.h"

namespace platform {

class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(HttpClientSettings settings);
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void Send(HttpRequest request, Done done) override;
  void Pump() override;
  std::size_t Waiting() const override;

 private:
  struct Job {
    HttpRequest Request;
    Done WhenDone;
    HttpResponse Response;
  };
  struct Transfer;  // the request under way, held by the browser until it calls back

  void StartNext();
  void Arrived(Job job);

  HttpClientSettings settings;
  std::string baseAddress;  // without a trailing '/'
  std::deque<Job> queued;
  Transfer* underWay = nullptr;  // owned by its callback
  std::deque<Job> answered;
};

// Whether the program runs where the browser's requests exist (a page, not Node).
bool BrowserCanSendRequests();

}  // namespace platform
