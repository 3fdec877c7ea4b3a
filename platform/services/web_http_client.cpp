#include "platform/services/fetch_http_client.h"
#include "platform/services/http_client.h"

namespace platform {
namespace {

// Where the program has no browser around it (the browser build run by Node, for replays), every
// request is answered, at the next pump, as "no connection": the online services keep their
// queue and show themselves offline.
class UnconnectedHttpClient final : public HttpClient {
 public:
  void Send(HttpRequest, Done done) override { pending.push_back(std::move(done)); }
  void Pump() override {
    auto answering = std::move(pending);
    pending.clear();
    for (auto& done : answering) done(HttpResponse{0, "", "this runtime has no browser to send requests through"});
  }
  std::size_t Waiting() const override { return pending.size(); }

 private:
  std::vector<Done> pending;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(const HttpClientSettings& settings) {
  if (!BrowserCanSendRequests()) return std::make_unique<UnconnectedHttpClient>();
  return std::make_unique<FetchHttpClient>(settings);
}

}  // namespace platform
