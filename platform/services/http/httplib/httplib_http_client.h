// The desktop's HTTP client over cpp-httplib (see http_client.h): one worker thread takes the
// queued requests in order on one kept-alive connection; answers wait in a queue until Pump.
// With Delivery::InPump there is no thread: Pump does the queued requests itself. Built as a module
// of its own that the program loads when it first makes a client (http_client_module.h).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/services/http_client.h"

namespace platform {

class HttplibHttpClient : public HttpClient {
 public:
  explicit HttplibHttpClient(HttpClientSettings settings);
  ~HttplibHttpClient() override;

  void Send(HttpRequest request, Done done) override;
  void Pump() override;
  std::size_t Waiting() const override;

 private:
  struct Job {
    HttpRequest Request;
    Done WhenDone;
    HttpResponse Response;
  };
  HttpResponse Perform(const HttpRequest& request);
  void Work();

  HttpClientSettings settings;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queued;
  std::deque<Job> answered;
  bool stopping = false;
  bool busy = false;
  std::thread worker;
  struct Connection;
  std::unique_ptr<Connection> connection;
};

}  // namespace platform
