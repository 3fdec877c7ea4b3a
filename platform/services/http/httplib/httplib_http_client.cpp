/*
 * Queues HTTP requests, performs them one after another over a single httplib client and holds the
 * answers until the owner collects them. A job moves from queued through Perform to answered, on
 * the worker thread or inside Pump, and its handler runs from Pump only. The mutex guards both
 * queues and the two flags, and is released during network calls and handlers so that Send and
 * Waiting need not wait for them.
 */
#include "platform/services/http/httplib/httplib_http_client.h"

#include <httplib.h>

#include <cmath>

namespace platform {
namespace {

std::pair<time_t, time_t> SecondsAndMicros(double seconds) {
  const double whole = std::floor(seconds);
  return {static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6)};
}

}  // namespace

struct HttplibHttpClient::Connection {
  explicit Connection(const HttpClientSettings& s) : client(s.BaseAddress) {
    const auto connect = SecondsAndMicros(s.ConnectTimeoutSeconds);
    const auto read = SecondsAndMicros(s.ReadTimeoutSeconds);
    client.set_connection_timeout(connect.first, connect.second);
    client.set_read_timeout(read.first, read.second);
    client.set_write_timeout(read.first, read.second);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
  }
  httplib::Client client;
};

HttplibHttpClient::HttplibHttpClient(HttpClientSettings clientSettings)
    : settings(std::move(clientSettings)), connection(std::make_unique<Connection>(settings)) {
  // Started in the body, once every member exists: connection is declared after worker, and Work
  // uses it.
  if (settings.Answers == HttpClientSettings::Delivery::WorkerThread) worker = std::thread([this] { Work(); });
}

HttplibHttpClient::~HttplibHttpClient() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  // A request under way is cut off (its socket shut), so closing the game never waits for a
  // slow answer.
  connection->client.stop();
  if (worker.joinable()) worker.join();
}

void HttplibHttpClient::Send(HttpRequest request, Done done) {
  {
    std::lock_guard lock(mutex);
    queued.push_back({std::move(request), std::move(done), {}});
  }
  wake.notify_one();
}

std::size_t HttplibHttpClient::Waiting() const {
  std::lock_guard lock(mutex);
  // The job being performed by the worker sits in neither queue, so busy adds it: two queued, one
  // answered and one under way give 4.
  return queued.size() + answered.size() + (busy ? 1 : 0);
}

void HttplibHttpClient::Pump() {
  if (settings.Answers == HttpClientSettings::Delivery::InPump) {
    std::deque<Job> jobs;
    {
      std::lock_guard lock(mutex);
      // Takes only what is queued by now; a request sent by a handler below waits for the next
      // Pump.
      jobs.swap(queued);
    }
    for (auto& job : jobs) {
      job.Response = Perform(job.Request);
      std::lock_guard lock(mutex);
      answered.push_back(std::move(job));
    }
  }
  std::deque<Job> ready;
  {
    std::lock_guard lock(mutex);
    ready.swap(answered);
  }
  // Outside the lock: a handler may send the next request.
  for (auto& job : ready) job.WhenDone(job.Response);
}

void HttplibHttpClient::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [&] { return stopping || !queued.empty(); });
    // Tested before the queue is looked at, so requests still queued at shutdown are dropped and
    // their handlers never run.
    if (stopping) return;
    Job job = std::move(queued.front());
    queued.pop_front();
    busy = true;
    lock.unlock();
    job.Response = Perform(job.Request);
    lock.lock();
    busy = false;
    answered.push_back(std::move(job));
  }
}

HttpResponse HttplibHttpClient::Perform(const HttpRequest& request) {
  httplib::Headers headers;
  for (const auto& [name, value] : request.Headers) headers.emplace(name, value);
  httplib::Client& client = connection->client;
  // Any method other than POST or PUT goes out as a GET, without the body.
  httplib::Result result = request.Method == "POST"  ? client.Post(request.Path.c_str(), headers, request.Body, "application/json")
                           : request.Method == "PUT" ? client.Put(request.Path.c_str(), headers, request.Body, "application/json")
                                                     : client.Get(request.Path.c_str(), headers);
  HttpResponse response;
  // No response came, so Status stays 0. An HTTP error such as 404 does not enter here: it keeps
  // its status and body.
  if (!result) {
    response.Error = httplib::to_string(result.error());
    return response;
  }
  response.Status = result->status;
  response.Body = result->body;
  return response;
}

}  // namespace platform

// What the program looks up once the module is loaded (http_client_module.cpp).
extern "C" __attribute__((visibility("default"))) platform::HttpClient* EateryMakeHttpClient(
    const platform::HttpClientSettings* settings) {
  // The caller takes ownership of the client. The settings pointer must not be null; the client
  // keeps its own copy.
  return new platform::HttplibHttpClient(*settings);
}
