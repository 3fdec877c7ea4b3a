#include "platform/services/http_client.h"

namespace platform {
namespace {

// The browser build's client until it speaks through the browser's fetch: every request is
// answered, at the next pump, as "no connection", so the online services keep their queue and
// show themselves offline.
class UnconnectedHttpClient final : public HttpClient {
 public:
  void Send(HttpRequest, Done done) override { pending.push_back(std::move(done)); }
  void Pump() override {
    auto answering = std::move(pending);
    pending.clear();
    for (auto& done : answering) done(HttpResponse{0, "", "the browser build has no connection to a score service"});
  }
  std::size_t Waiting() const override { return pending.size(); }

 private:
  std::vector<Done> pending;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(const HttpClientSettings&) { return std::make_unique<UnconnectedHttpClient>(); }

}  // namespace platform
