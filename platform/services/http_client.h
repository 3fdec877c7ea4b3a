// The little HTTP the online game services need, behind an interface so that each platform
// brings its own: a worker thread over cpp-httplib on the desktop (platform/services/http/), the
// browser's fetch in a web build. Requests go to one base address given when the client is made.
//
// Nothing here blocks the frame: Send only queues, and answers are handed over by Pump, which
// the owner calls once a frame, on the frame thread. An answer never arrives inside Send. A client
// made with Delivery::InPump does each request inside Pump instead (tests and tools step it
// frame by frame and never wait on a thread).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string Method = "GET";  // GET, POST or PUT
  std::string Path;            // with its query, already encoded
  std::string Body;            // JSON
  std::vector<std::pair<std::string, std::string>> Headers;
};

struct HttpResponse {
  int Status = 0;     // 0: no answer at all (no connection, timed out); Error says why
  std::string Body;
  std::string Error;
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Done done) = 0;
  // Hands over the answers that have arrived, in the order the requests were sent.
  virtual void Pump() = 0;
  // Requests sent and not yet answered through Pump.
  virtual std::size_t Waiting() const = 0;
};

struct HttpClientSettings {
  std::string BaseAddress;  // "http://127.0.0.1:8080" or "https://scores.example"
  double ConnectTimeoutSeconds = 5.0;
  double ReadTimeoutSeconds = 30.0;  // a submission waits for its replay
  enum class Delivery { WorkerThread, InPump } Answers = Delivery::WorkerThread;
};

// The platform's client (defined by the HTTP backend the build links).
std::unique_ptr<HttpClient> MakeHttpClient(const HttpClientSettings& settings);

}  // namespace platform
