/*
 * Connects the game to the score service and keeps scores on disk until the service has answered
 * for them. ReportScore packs a score with the run's recording into the outbox; Advance, called
 * each frame, delivers answers, completes the sign-in and lets StartDueWork send what is due.
 * Account, seed and score requests share one slot and one retry time, while leaderboard, player
 * score and name requests go out beside them. Answers pass through Reached or Unreached, which
 * hold the offline state and the growing wait between attempts. The leaderboard page is rebuilt
 * from cached rows and notes whenever something changes.
 */
#include "platform/services/online_game_services.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/data_file.h"
#include "platform/scene/world.h"
#include "platform/services/alert_panel.h"
#include "platform/services/headless_device_shell.h"
#include "platform/services/name_screen.h"
#include "platform/services/sdl_device_shell.h"
#include "platform/services/template_leaderboard_presenter.h"
#include "platform/services/web_address.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Time is a sum of frame lengths and carries rounding: ten steps of 0.1 add up to slightly less
// than 1.0. Without this slack, work due at 1.0 would slip to the next frame.
constexpr double kDueToleranceSeconds = 1e-6;
constexpr int kTopRows = 10;
// When the player is further down than the top rows: this many of the top, then the player's
// neighbour above, the player and the neighbour below.
constexpr std::size_t kTopRowsAbovePlayer = 7;

const DataFileKind kSeedKind{"score seed", "seed", "no seed ready (a new one is asked for)"};

std::string NotRankedOffline(std::int64_t score) {
  return "Not ranked: " + std::to_string(score) + " (played offline)";
}

// Whether a waiting submission's game was begun on no seed from the service.
bool PlayedOffline(const WaitingScore& score) {
  // Text that does not parse, or has no seed list, counts as played offline. The list has an entry
  // for each game begun in the run, so the last entry belongs to the game that was scored.
  const Json body = Json::parse(score.Submission, nullptr, false);
  if (!body.is_object() || !body.contains("game_seeds") || !body["game_seeds"].is_array()) return true;
  const Json& seeds = body["game_seeds"];
  return seeds.empty() || seeds.back().is_null();
}

// Wall-clock time, because a seed's expiry is stored on disk and must mean the same in a later
// run; nowSeconds only adds up this run's frames.
std::int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A config given in the definition wins over the asset and is moved out of it. The empty fallback
// knows no leaderboard, so the later name checks turn every request down without a special case.
GameServicesConfig LoadConfig(OnlineGameServicesDef& def) {
  if (def.Config) return std::move(*def.Config);
  std::string error;
  auto config = GameServicesConfig::LoadAsset(def.ConfigAsset, &error);
  if (config) return std::move(*config);
  Log::Error("game services: " + error + "; no leaderboard is configured, so every score is dropped");
  return {};
}

std::filesystem::path DataFile(const OnlineGameServicesDef& def, const char* name) {
  PLATFORM_ASSERT(!def.DataFolder.empty(), "set OnlineGameServicesDef::DataFolder to the user's data folder");
  return def.DataFolder / name;
}

// A shell supplied by the caller is taken over first; only without one does Windowed decide
// between SDL and the headless shell.
std::unique_ptr<DeviceShell> MakeShell(OnlineGameServicesDef& def) {
  if (def.Shell) return std::move(def.Shell);
  if (def.Windowed) return std::make_unique<SdlDeviceShell>();
  return std::make_unique<HeadlessDeviceShell>();
}

// The service's reason for a refusal, or the status.
std::string Reason(const HttpResponse& response) {
  // Status 0 stands for a request that got no HTTP answer, so the transport's error is used.
  // Otherwise "refused" is looked for before "error", and a body with neither, such as plain text
  // on a 503, gives "status 503".
  if (response.Status == 0) return response.Error.empty() ? "no answer" : response.Error;
  const Json body = Json::parse(response.Body, nullptr, false);
  if (body.is_object()) {
    for (const char* key : {"refused", "error"})
      if (body.contains(key) && body[key].is_string()) return ForLogLine(body[key].get<std::string>());
  }
  return "status " + std::to_string(response.Status);
}

// An unusable body gives no rows, and entries that are not objects are passed over. A field
// missing from a row takes its default: rank 0, an empty name, score 0, not the player.
std::vector<LeaderboardRow> ReadRows(const std::string& text) {
  std::vector<LeaderboardRow> rows;
  const Json body = Json::parse(text, nullptr, false);
  if (!body.is_object() || !body.contains("rows") || !body["rows"].is_array()) return rows;
  for (const Json& row : body["rows"]) {
    if (!row.is_object()) continue;
    LeaderboardRow r;
    r.Rank = static_cast<int>(row.value("rank", std::int64_t{0}));
    r.PlayerName = row.value("name", std::string());
    r.Score = row.value("score", std::int64_t{0});
    r.IsPlayer = row.value("you", false);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

// Works on bytes, not characters, so "Top 10" becomes "Top%2010" and a UTF-8 "é" becomes "%C3%A9".
// The loop variable must stay unsigned: a negative char shifted right would index before the start
// of kDigits.
std::string EncodeQueryValue(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
        c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 0xf];
    }
  }
  return out;
}

std::string FormatScoreSubmission(const std::string& leaderboardName, std::int64_t score, const std::string& version,
                                  const GameRecording& r, const std::vector<std::optional<std::uint64_t>>& gameSeeds) {
  Json seeds = Json::array();
  // A game without a service seed is written as null and not left out, so positions still match
  // the games played; PlayedOffline relies on this for the last entry.
  for (const auto& seed : gameSeeds) seeds.push_back(seed ? Json(*seed) : Json(nullptr));
  // Invalid UTF-8 in any of the texts is replaced in the output; the default handler would throw
  // and the score would be lost.
  return Json{{"board", leaderboardName}, {"score", score},         {"version", version},
              {"seed", r.Seed},           {"width", r.WidthPixels}, {"height", r.HeightPixels},
              {"frames", r.Frames},       {"save", r.StartingSave}, {"input", r.Input},
              {"game_seeds", seeds}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The helpers and initialisers move the client, shell, presenter and config out of the definition,
// so its own copies must not be read in the body. That is why the assertion below tests the member
// and not def.Client.
OnlineGameServices::OnlineGameServices(OnlineGameServicesDef def)
    : accountFile(DataFile(def, "score_account.json")),
      config(LoadConfig(def)),
      client(std::move(def.Client)),
      recording(def.Recording),
      gameVersion(def.GameVersion),
      playerName(def.PlayerName),
      shell(MakeShell(def)),
      alert(def.ScreenWorld, def.AlertResource),
      presenter(def.Presenter ? std::move(def.Presenter) : std::make_unique<TemplateLeaderboardPresenter>(def.ScreenWorld)),
      outbox(DataFile(def, "score_outbox.json")),
      account(LoadOnlineAccount(accountFile)),
      signInDelaySeconds(def.SignInDelaySeconds),
      retrySeconds(def.RetrySeconds),
      maxRetrySeconds(def.MaxRetrySeconds),
      currentRetrySeconds(def.RetrySeconds),
      seedFile(DataFile(def, "score_seed.json")),
      seedMarginSeconds(def.SeedMarginSeconds),
      screenWorld(def.ScreenWorld) {
  PLATFORM_ASSERT(client != nullptr, "OnlineGameServicesDef::Client is required");
  if (!outbox.Empty()) Log::Info("game services: " + std::to_string(outbox.Size()) + " scores wait to be sent");
  // Said from the start of the run, not only once the service refuses them.
  for (const WaitingScore& score : outbox.Waiting())
    if (PlayedOffline(score)) notRanked[score.Board] = NotRankedOffline(score.Score);
  LoadReadySeed();
  presenter->SetChooseName([this] { OpenNameChoice(); });
  // The quiet sign-in of the run's start (see the header).
  signInDueSeconds = signInDelaySeconds;
}

OnlineGameServices::~OnlineGameServices() = default;

// Calling this again while a sign-in is pending keeps the time already set, so repeated calls
// cannot push it back. Once signed in, a call does nothing and raises no event.
void OnlineGameServices::Initialize() {
  if (signedIn) return;
  signInAnnounced = true;  // a sign-in under way now answers this call
  if (!signInDueSeconds) signInDueSeconds = nowSeconds + signInDelaySeconds;
}

// No request is made here: signing in is only a delay that has run out, and the account is fetched
// afterwards by StartDueWork. The flag is set before the event, so a handler may report or load
// scores at once. A sign-in that Initialize never asked for raises nothing.
void OnlineGameServices::FinishSignIn() {
  signInDueSeconds.reset();
  signedIn = true;
  Log::Info("game services: signed in");
  if (signInAnnounced) OnLoginSucceeded.Raise();
}

// A seed counts only for the account it was issued to and only while more than the margin remains.
// With an expiry of 1000 and a margin of 60 it is usable at 939 (999 < 1000) but no longer at 940.
std::optional<std::uint64_t> OnlineGameServices::ReadySeed() const {
  if (!readySeed || !account || readySeed->accountId != account->Id) return std::nullopt;
  if (static_cast<double>(UnixSecondsNow()) + seedMarginSeconds >= static_cast<double>(readySeed->expiresAtUnixSeconds))
    return std::nullopt;
  return readySeed->seed;
}

std::optional<std::uint64_t> OnlineGameServices::TakeGameSeed() {
  const std::optional<std::uint64_t> seed = ReadySeed();
  // Taken (or too old to use) either way: a seed serves one game.
  if (readySeed) {
    // The file goes as well as the member, otherwise a restart would load the same seed and serve
    // it to a second game.
    readySeed.reset();
    std::error_code ignored;
    std::filesystem::remove(seedFile, ignored);
  }
  // Recorded even when empty: ReportScore judges the current game by the last entry, so skipping a
  // game without a seed would credit it with the seed of the one before.
  gameSeeds.push_back(seed);
  if (seed) {
    Log::Info("game services: this game is played on a seed from the score service");
  } else {
    Log::Info("game services: no seed from the score service is ready; this game is played on the device's own, "
              "and its score will not be ranked");
  }
  // Asks for a replacement straight away, if nothing else is under way, so that the next game can
  // find one ready.
  StartDueWork();
  return seed;
}

// Only the shape of the file is checked here; the account and the expiry are tested by ReadySeed
// at each use, since both can change during the run. A negative seed fails the unsigned test and
// the file is set aside.
void OnlineGameServices::LoadReadySeed() {
  const auto text = ReadDataFile(seedFile, kSeedKind);
  if (!text) return;
  const Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("account") || !j["account"].is_string() || !j.contains("seed") ||
      !j["seed"].is_number_unsigned() || !j.contains("expires_at") || !j["expires_at"].is_number_integer()) {
    SetAsideDataFile(seedFile, kSeedKind, seedFile.string() + ": expected {\"account\", \"seed\", \"expires_at\"}");
    return;
  }
  readySeed = IssuedSeed{j["account"].get<std::string>(), j["seed"].get<std::uint64_t>(), j["expires_at"].get<std::int64_t>()};
}

void OnlineGameServices::SaveReadySeed() const {
  if (!readySeed) return;
  const std::string text =
      Json{{"account", readySeed->accountId}, {"seed", readySeed->seed}, {"expires_at", readySeed->expiresAtUnixSeconds}}
          .dump(1) +
      "\n";
  std::string error;
  // Mode 0600 leaves the file to its owner. If writing fails, the seed in memory still serves this
  // run.
  if (!WriteFileAtomically(seedFile, text, &error, 0600)) Log::Error("could not save the score seed: " + error);
}

// A score reaches the outbox only when the player is signed in, the board is configured and the
// run's input can be captured. In the other cases it is logged and dropped, not kept for later.
void OnlineGameServices::ReportScore(std::int64_t score, const std::string& leaderboardName) {
  if (!signedIn) {
    Log::Info("game services: not signed in; score " + std::to_string(score) + " for \"" + ForLogLine(leaderboardName) +
              "\" dropped");
    return;
  }
  if (!config.FindLeaderboardId(leaderboardName)) {
    Log::Error("game services: no leaderboard named \"" + ForLogLine(leaderboardName) + "\" is configured; score " +
               std::to_string(score) + " dropped");
    return;
  }
  const auto game = recording ? recording->Capture() : std::nullopt;
  if (!game) {
    Log::Error("game services: this run's input was not kept, so score " + std::to_string(score) + " for \"" +
               ForLogLine(leaderboardName) + "\" cannot be proved and is not sent");
    return;
  }
  // The note only tells the player; the score is still queued and sent like any other.
  if (gameSeeds.empty() || !gameSeeds.back())
    notRanked[leaderboardName] = NotRankedOffline(score);
  // The submission is turned into text now, with the seeds of every game so far, so later attempts
  // send exactly this state even though the run goes on and gameSeeds grows.
  outbox.Add({leaderboardName, score, FormatScoreSubmission(leaderboardName, score, gameVersion, *game, gameSeeds)});
  Log::Info("game services: score " + std::to_string(score) + " for \"" + ForLogLine(leaderboardName) +
            "\" waits to be sent (" + std::to_string(outbox.Size()) + " waiting)");
  StartDueWork();
}

// The handler is called later by one of three routes: on the next frame with no score, after the
// account arrives, or with the answer to a request sent now.
void OnlineGameServices::LoadPlayerScore(const std::string& leaderboardName, ScoreLoaded done) {
  PLATFORM_ASSERT(done, "LoadPlayerScore needs a completion handler");
  PendingLoad load{leaderboardName, std::move(done)};
  if (!signedIn || !config.FindLeaderboardId(leaderboardName)) {
    if (signedIn)
      Log::Error("game services: no leaderboard named \"" + ForLogLine(leaderboardName) + "\" is configured; no score");
    else
      Log::Info("game services: not signed in; no score for \"" + ForLogLine(leaderboardName) + "\"");
    // Answered on the next frame, never inside this call.
    loadsAnsweredEmpty.push_back(std::move(load));
    return;
  }
  if (!account) {
    // Held until AskForAccount succeeds and starts the load, or until Unreached answers it with no
    // score, so a game is not left waiting through an outage.
    loadsWaitingForAccount.push_back(std::move(load));
    StartDueWork();
    return;
  }
  StartLoad(std::move(load));
}

void OnlineGameServices::StartLoad(PendingLoad load) {
  // Built before the load is moved into the callback below, because the path still needs its board
  // name.
  auto request = Authorised("GET", "/v1/scores/me?board=" + EncodeQueryValue(load.leaderboardName));
  client->Send(std::move(request), [this, load = std::move(load)](const HttpResponse& response) {
    std::optional<LeaderboardScore> score;
    if (response.Status == 200) {
      Reached();
      const Json body = Json::parse(response.Body, nullptr, false);
      if (body.is_object() && body.contains("score") && body["score"].is_number_integer())
        score = LeaderboardScore{body["score"].get<std::int64_t>()};
    } else if (response.Status == 404) {
      Reached();
    } else {
      Unreached(Reason(response));
    }
    // Reached for every status, so the game gets its answer even on failure. A 404 counts as
    // contact with the service and simply means no score.
    load.done(load.leaderboardName, score);
  });
}

void OnlineGameServices::ShowLeaderboard(const std::string& leaderboardName) {
  if (!signedIn) {
    Log::Info("game services: not signed in; leaderboard \"" + ForLogLine(leaderboardName) + "\" not shown");
    return;
  }
  if (!config.FindLeaderboardId(leaderboardName)) {
    Log::Error("game services: no leaderboard named \"" + ForLogLine(leaderboardName) + "\" is configured; nothing shown");
    return;
  }
  // The screen opens now, on this frame, whatever the network does; the rows follow.
  shownBoard = leaderboardName;
  // The page is drawn from rows cached earlier in the run, if there are any, and otherwise opens
  // with a status line alone.
  presenter->Present(PageFor(leaderboardName));
  FetchBoard(leaderboardName);
}

// Sends up to two independent requests, for the top and for the player's surroundings. Each stores
// its own part and redraws, so the answers may come in either order.
void OnlineGameServices::FetchBoard(const std::string& name) {
  const std::string board = EncodeQueryValue(name);
  // Compared when the answer arrives, not when the request leaves: rows for a board the player has
  // since left are still cached but do not replace the page now shown.
  const auto refresh = [this, name] {
    if (shownBoard == name) presenter->Refresh(PageFor(name));
  };
  client->Send(Authorised("GET", "/v1/scores/top?board=" + board + "&count=" + std::to_string(kTopRows)),
               [this, name, refresh](const HttpResponse& response) {
                 if (response.Status != 200) {
                   Unreached(Reason(response));
                 } else {
                   Reached();
                   boards[name].top = ReadRows(response.Body);
                 }
                 refresh();
               });
  // Without an account there is no player whose neighbours could be asked for, so the top rows are
  // shown alone.
  if (!account) return;
  client->Send(Authorised("GET", "/v1/scores/around?board=" + board + "&count=1"),
               [this, name, refresh](const HttpResponse& response) {
                 if (response.Status == 200) boards[name].around = ReadRows(response.Body);
                 refresh();
               });
}

// Builds the page from the cache alone and sends nothing, so it can be called at any time. With
// ten top rows and the player at rank 42, the list is cut to ranks 1 to 7 and followed by 41, 42
// and 43, ten rows again. A player already among the top rows leaves them as they came.
LeaderboardPage OnlineGameServices::PageFor(const std::string& name) const {
  LeaderboardPage page;
  page.Title = name;
  const auto it = boards.find(name);
  if (it != boards.end()) {
    page.Rows = it->second.top;
    const auto& around = it->second.around;
    const auto me = std::find_if(around.begin(), around.end(), [](const LeaderboardRow& r) { return r.IsPlayer; });
    const bool inTop = std::any_of(page.Rows.begin(), page.Rows.end(), [](const LeaderboardRow& r) { return r.IsPlayer; });
    if (me != around.end() && !inTop && !page.Rows.empty()) {
      // The minimum keeps resize from adding blank rows when the board has fewer than seven. If
      // the surroundings are ranks 7, 8 and 9 after a top cut at 7, the rank test skips 7 and adds
      // the other two.
      page.Rows.resize(std::min(page.Rows.size(), kTopRowsAbovePlayer));
      // The neighbours, without repeating a row the top already shows.
      for (const auto& row : around)
        if (row.Rank > page.Rows.back().Rank) page.Rows.push_back(row);
    }
  }
  // An entry in the cache is what counts, not its rows: a board that was fetched and is empty is
  // known and does not read as still loading.
  page.RowsKnown = it != boards.end();
  page.CanChooseName = true;
  page.Status = StatusLine(name, page.RowsKnown);
  return page;
}

// Example: offline with cached rows, two waiting scores and an unranked 120 gives "Offline: these
// scores may be old - 2 scores wait to be sent" and, below it, "Not ranked: 120 (played offline)".
// The line break is added only when both halves have text.
std::string OnlineGameServices::StatusLine(const std::string& name, bool rowsKnown) const {
  // Two lines at most: how fresh the rows are, then what became of this player's own doings.
  std::vector<std::string> state;
  std::vector<std::string> mine;
  if (!rowsKnown)
    state.emplace_back(offline ? "Offline: the scores cannot be loaded now" : "Loading the scores...");
  else if (offline)
    state.emplace_back("Offline: these scores may be old");
  // Counts the whole outbox, whichever boards the scores are for, while the note about an unranked
  // score below belongs to this board alone.
  if (const std::size_t waiting = outbox.Size())
    state.push_back(std::to_string(waiting) + (waiting == 1 ? " score waits" : " scores wait") + " to be sent");
  if (const auto it = notRanked.find(name); it != notRanked.end()) mine.push_back(it->second);
  if (!nameNote.empty()) mine.push_back(nameNote);
  const auto join = [](const std::vector<std::string>& parts) {
    std::string line;
    for (const auto& part : parts) line += (line.empty() ? "" : " - ") + part;
    return line;
  };
  const std::string first = join(state);
  const std::string second = join(mine);
  return first + (!first.empty() && !second.empty() ? "\n" : "") + second;
}

void OnlineGameServices::OpenNameChoice() {
  if (!screenWorld) {
    Log::Error("game services: no world to open the name screen in");
    return;
  }
  NameScreen* screen = OpenNameScreen(*screenWorld, account ? account->Name : std::string());
  if (screen) nameChosen = screen->OnChosen.Connect([this](const std::string& name) { SendName(name); });
}

// Unlike a score, a name is not queued: if it cannot be sent now, the note says so and the player
// has to choose again.
void OnlineGameServices::SendName(const std::string& name) {
  const std::string shown = "\"" + ForLogLine(name) + "\"";
  if (!account) {
    nameNote = "Offline: the name " + shown + " was not sent";
    RefreshShownBoard();
    return;
  }
  client->Send(Authorised("PUT", "/v1/name", Json{{"name", name}}.dump(-1, ' ', false, Json::error_handler_t::replace)),
               [this, name, shown](const HttpResponse& response) {
                 // The account is tested again because a 401 to another request may have cleared
                 // it while this one was under way.
                 if (response.Status == 200 && account) {
                   Reached();
                   account->Name = name;
                   SaveOnlineAccount(accountFile, *account);
                   nameNote = "Your name is now " + shown;
                   // The cached rows still carry the old name, so they are fetched again.
                   if (!shownBoard.empty()) FetchBoard(shownBoard);
                 } else if (response.Status == 409) {
                   Reached();
                   nameNote = "The name " + shown + " is taken";
                 } else if (response.Status == 400) {
                   Reached();
                   nameNote = "The name " + shown + " was refused: " + Reason(response);
                 } else {
                   Unreached(Reason(response));
                   nameNote = "Offline: the name " + shown + " was not sent";
                 }
                 Log::Info("game services: " + nameNote);
                 RefreshShownBoard();
               });
}

void OnlineGameServices::RefreshShownBoard() {
  if (!shownBoard.empty()) presenter->Refresh(PageFor(shownBoard));
}

void OnlineGameServices::ShowAlert(const std::string& title, const std::string& message) {
  alert.Show(title, message, *shell);
}

bool OnlineGameServices::OpenUrl(const std::string& address) { return OpenWebAddress(*shell, address); }

// Uses the unscaled frame time, so changing the game's time scale does not stretch the sign-in
// delay or the retry waits.
void OnlineGameServices::OnFrameBegin(World& world) { Advance(world.Clock().UnscaledDeltaTime); }

void OnlineGameServices::Advance(double seconds) {
  nowSeconds += seconds;
  // Answers first: a request made in this frame is answered in a later one, whatever the client.
  client->Pump();
  // Comes before StartDueWork below, so the first request can leave in the same frame as the
  // sign-in.
  if (signInDueSeconds && *signInDueSeconds <= nowSeconds + kDueToleranceSeconds) FinishSignIn();
  // Taken out first: a handler may ask again.
  auto none = std::move(loadsAnsweredEmpty);
  // A moved-from vector is only guaranteed to be valid, not empty, hence the clear. A handler that
  // asks again adds to this fresh list and is answered on the next frame.
  loadsAnsweredEmpty.clear();
  for (auto& load : none) load.done(load.leaderboardName, std::nullopt);
  StartDueWork();
}

// Starts at most one request and returns quietly when nothing may start, so callers need not check
// first. The order matters: seeds and scores need an account to be sent under, and a missing seed
// goes ahead of waiting scores.
void OnlineGameServices::StartDueWork() {
  if (!signedIn || requestInFlight || nowSeconds + kDueToleranceSeconds < nextAttemptSeconds) return;
  if (!account) {
    AskForAccount();
  } else if (seedsOffered && !ReadySeed()) {
    // Before the scores: a game may begin at any moment.
    AskForSeed();
  } else if (!outbox.Empty()) {
    SendFrontScore();
  }
}

void OnlineGameServices::AskForSeed() {
  requestInFlight = true;
  client->Send(Authorised("POST", "/v1/seeds", "{}"), [this](const HttpResponse& response) {
    // Cleared before anything else, since StartDueWork at the end of the callback refuses to act
    // while it is set.
    requestInFlight = false;
    const Json body = Json::parse(response.Body, nullptr, false);
    // A 201 whose body lacks a usable seed or expiry fails this test and ends in the last branch,
    // where it is retried after a wait like a lost connection.
    if (response.Status == 201 && body.is_object() && body.contains("seed") && body["seed"].is_number_unsigned() &&
        body.contains("expires_at") && body["expires_at"].is_number_integer() && account) {
      Reached();
      // Tied to the account that is current now, so ReadySeed rejects it if the account is later
      // replaced.
      readySeed = IssuedSeed{account->Id, body["seed"].get<std::uint64_t>(), body["expires_at"].get<std::int64_t>()};
      SaveReadySeed();
    } else if (response.Status == 401) {
      Reached();
      Log::Error("game services: the score service does not know this device's account; asking for a new one");
      ForgetAccount();
    } else if (response.Status == 404 || response.Status == 400) {
      Reached();
      Log::Error("game services: the score service issues no game seeds (" + Reason(response) +
                 "); games are played on the device's own and not ranked");
      // Stops the requests for the rest of the run. Otherwise the missing seed would keep its
      // place ahead of the outbox and no score would be sent.
      seedsOffered = false;
    } else {
      Unreached(Reason(response));
      // Returns without starting more work; Advance tries again once the wait set by Unreached is
      // over.
      return;
    }
    StartDueWork();
  });
}

// The seed goes too, as it was issued to the old account. The outbox stays, so waiting scores are
// sent under the next account. Errors in removing the files are ignored, because the members are
// already cleared and this run goes on without them.
void OnlineGameServices::ForgetAccount() {
  account.reset();
  readySeed.reset();
  std::error_code ignored;
  std::filesystem::remove(accountFile, ignored);
  std::filesystem::remove(seedFile, ignored);
}

void OnlineGameServices::AskForAccount() {
  requestInFlight = true;
  HttpRequest request;
  request.Method = "POST";
  request.Path = "/v1/accounts";
  request.Body = playerName.empty() ? "{}" : Json{{"name", playerName}}.dump(-1, ' ', false, Json::error_handler_t::replace);
  client->Send(std::move(request), [this](const HttpResponse& response) {
    requestInFlight = false;
    const Json body = Json::parse(response.Body, nullptr, false);
    // The empty default makes a missing id or secret fail just like an empty one, so no account is
    // stored that could not sign its requests.
    if (response.Status == 201 && body.is_object() && body.value("id", "") != "" && body.value("secret", "") != "") {
      Reached();
      account = OnlineAccount{body["id"].get<std::string>(), body["secret"].get<std::string>(), body.value("name", "")};
      SaveOnlineAccount(accountFile, *account);
      Log::Info("game services: the score service made this device's account, shown as \"" + ForLogLine(account->Name) + "\"");
      auto waiting = std::move(loadsWaitingForAccount);
      loadsWaitingForAccount.clear();
      // Must follow the assignment of the account, because StartLoad signs its request with it.
      for (auto& load : waiting) StartLoad(std::move(load));
      StartDueWork();
      return;
    }
    if ((response.Status == 400 || response.Status == 409) && !playerName.empty()) {
      Log::Error("game services: the name \"" + ForLogLine(playerName) + "\" was refused (" + Reason(response) +
                 "); the service chooses one");
      // With the name cleared, the next request differs from the refused one and this branch
      // cannot be taken again; a further 400 or 409 goes to Unreached and waits.
      playerName.clear();
      StartDueWork();
      return;
    }
    Unreached(Reason(response));
  });
}

// The outbox must not be empty. The score stays in it until an answer settles its fate, so a lost
// connection or a closed game does not lose it.
void OnlineGameServices::SendFrontScore() {
  requestInFlight = true;
  const WaitingScore& front = outbox.Front();
  const std::string what = "score " + std::to_string(front.Score) + " for \"" + ForLogLine(front.Board) + "\"";
  // Board and score are copied into the callback, because the reference to the front entry need
  // not stay valid until the answer comes: more scores may be added meanwhile.
  client->Send(Authorised("POST", "/v1/scores", front.Submission), [this, what, board = front.Board,
                                                                    score = front.Score](const HttpResponse& response) {
    requestInFlight = false;
    const int status = response.Status;
    // A score whose answer got lost is sent again, and 200 then reports that it was counted
    // before. Either status removes it from the outbox.
    if (status == 201 || status == 200) {
      Reached();
      const Json body = Json::parse(response.Body, nullptr, false);
      if (status == 201 && body.is_object())
        Log::Info("game services: " + what + " accepted (best " + std::to_string(body.value("best", std::int64_t{0})) +
                  ", rank " + std::to_string(body.value("rank", std::int64_t{0})) + ")");
      else
        Log::Info("game services: " + what + " was counted already");
      outbox.PopFront();
    } else if (status == 401) {
      Reached();
      Log::Error("game services: the score service does not know this device's account; asking for a new one");
      // The score is not removed here: StartDueWork first gets a new account and later sends the
      // same submission under it.
      ForgetAccount();
    } else if (status == 400 || status == 409 || status == 413 || status == 422) {
      Reached();
      const std::string reason = Reason(response);
      Log::Error("game services: " + what + " refused: " + reason);
      // These statuses are final, as the same text would be sent again each time. The score is
      // dropped so that it cannot block those behind it, and the reason replaces any earlier note
      // for the board.
      notRanked[board] = "Not ranked: " + std::to_string(score) + " (" + reason + ")";
      outbox.PopFront();
    } else {
      Unreached(Reason(response));
      return;
    }
    StartDueWork();
  });
}

// Called for refusals too, since any understood answer shows that the service is there. A next
// attempt time of zero makes waiting work due at once, even when the answer was to a leaderboard
// request.
void OnlineGameServices::Reached() {
  if (offline) Log::Info("game services: the score service is reachable again");
  offline = false;
  currentRetrySeconds = retrySeconds;
  nextAttemptSeconds = 0.0;
}

// Logs only on the change to offline, not on each failed attempt. The wait is set before it is
// doubled: with a retry of 10 and a maximum of 60 seconds, failures in a row wait 10, 20, 40, 60
// and 60.
void OnlineGameServices::Unreached(const std::string& why) {
  if (!offline)
    Log::Info("game services: the score service cannot be reached (" + why + "); scores wait and are sent later");
  offline = true;
  nextAttemptSeconds = nowSeconds + currentRetrySeconds;
  currentRetrySeconds = std::min(currentRetrySeconds * 2.0, maxRetrySeconds);
  // Loads that waited for the account are answered now: the game keeps the device's best.
  auto waiting = std::move(loadsWaitingForAccount);
  // Emptied before the handlers run, because a handler may call LoadPlayerScore again and add to
  // this list while the loop is going.
  loadsWaitingForAccount.clear();
  for (auto& load : waiting) load.done(load.leaderboardName, std::nullopt);
}

// Without an account the request goes out with no Authorization header, which lets the top rows of
// a board be asked for before the device has one.
HttpRequest OnlineGameServices::Authorised(std::string method, std::string path, std::string body) const {
  HttpRequest request;
  request.Method = std::move(method);
  request.Path = std::move(path);
  request.Body = std::move(body);
  if (account) request.Headers.emplace_back("Authorization", "Bearer " + account->Id + ":" + account->Secret);
  return request;
}

}  // namespace platform
