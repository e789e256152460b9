/*
 * Keeps the user, scores and achievements in memory and mirrors them to a JSON file. Start loads
 * the file and decides the sign-in; the reporting calls then check their input, change the maps
 * and rewrite the whole file when something changed. State changes inside the call itself, while
 * the answer is queued through Later and delivered by Pump, so a callback carries the result as it
 * stood when the call was made.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "platform/BoundedJson.h"
#include "platform/gameservices/LocalLeaderboardScreen.h"

namespace platform {

namespace {

// The type test must come first, since get_ref throws on a value that is not a string. Lengths are
// counted in bytes.
bool ShortText(const nlohmann::json& j, size_t max) {
  return j.is_string() && !j.get_ref<const std::string&>().empty() && j.get_ref<const std::string&>().size() <= max;
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path LocalGameServices::File() const {
  return file_.empty() ? engine::Paths::DataDir() / kFileName : file_;
}

bool LocalGameServices::Read() {
  user_.reset();
  scores_.clear();
  achievements_.clear();
  const std::filesystem::path file = File();
  std::error_code ec;
  // symlink_status does not follow a link, so a link fails the regular-file test below and is
  // refused.
  const auto status = std::filesystem::symlink_status(file, ec);
  // A missing file is a valid empty state, not an error; Start still reports no sign-in because no
  // user was read.
  if (!std::filesystem::exists(status)) return true;
  std::optional<std::string> text;
  if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) <= bounded_json::kMaxBytes)
    text = engine::Paths::ReadFile(file);
  std::optional<nlohmann::json> j = text ? bounded_json::Parse(*text) : std::nullopt;
  if (!j || !j->is_object()) {
    engine::Debug::LogError(std::string("[GameServices] ") + kFileName + " refused: not a small JSON file");
    return false;
  }
  if (auto u = j->find("user"); u != j->end() && u->is_object() && u->contains("name") && u->contains("id") &&
                                ShortText((*u)["name"], kMaxText) && ShortText((*u)["id"], kMaxText))
    user_ = GameServicesUser{(*u)["name"].get<std::string>(), (*u)["id"].get<std::string>()};
  if (auto b = j->find("leaderboards"); b != j->end() && b->is_object()) {
    for (const auto& [name, score] : b->items()) {
      if (scores_.size() >= kMaxEntries) break;
      if (name.empty() || name.size() > kMaxText || !score.is_number_integer()) continue;
      const int64_t v = score.get<int64_t>();
      // Unsigned values beyond the int64_t range turn negative in the conversion
      // (18446744073709551615 becomes -1) and are dropped here with the other negatives.
      if (v >= 0) scores_[name] = v;
    }
  }
  if (auto a = j->find("achievements"); a != j->end() && a->is_array()) {
    for (const auto& id : *a) {
      if (achievements_.size() >= kMaxEntries) break;
      if (ShortText(id, kMaxText)) achievements_.insert(id.get<std::string>());
    }
  }
  return true;
}

bool LocalGameServices::Write() const {
  nlohmann::json j = nlohmann::json::object();
  if (user_) j["user"] = {{"name", user_->name}, {"id", user_->id}};
  j["leaderboards"] = scores_;
  j["achievements"] = achievements_;
  return engine::Paths::WriteFileAtomic(File(), j.dump(1), 0600);
}

// The object must already be owned by a shared_ptr, or shared_from_this throws.
void LocalGameServices::Later(std::function<void()> fn) { later_.Add(shared_from_this(), std::move(fn)); }

void LocalGameServices::Pump(double) { later_.Run(); }

void LocalGameServices::Start(std::function<void(bool)> done) {
  signedIn_ = Read() && user_.has_value();
  const bool ok = signedIn_;
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::optional<GameServicesUser> LocalGameServices::LocalUser() const { return signedIn_ ? user_ : std::nullopt; }

void LocalGameServices::ReportScore(const std::string& leaderboard, int64_t score, std::function<void(bool)> done) {
  // A full table still accepts a board it already holds: with 256 entries a known name passes and
  // a new one is refused.
  bool ok = signedIn_ && !leaderboard.empty() && leaderboard.size() <= kMaxText && score >= 0 &&
            (scores_.size() < kMaxEntries || scores_.count(leaderboard));
  if (ok) {
    int64_t& best = scores_[leaderboard];
    // With a best of 40, a report of 25 leaves 40 in place, skips the write and still answers
    // true.
    if (score > best) {
      best = score;
      ok = Write();
    }
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGameServices::LoadScore(const std::string& leaderboard, std::function<void(std::optional<int64_t>)> done) {
  std::optional<int64_t> score;
  if (signedIn_)
    if (auto it = scores_.find(leaderboard); it != scores_.end()) score = it->second;
  Later([done = std::move(done), score] {
    if (done) done(score);
  });
}

void LocalGameServices::UnlockAchievement(const std::string& id, std::function<void(bool)> done) {
  bool ok = signedIn_ && !id.empty() && id.size() <= kMaxText && (achievements_.size() < kMaxEntries || achievements_.count(id));
  // insert reports false in second for an id already unlocked, so a repeat answers true without
  // rewriting the file.
  if (ok && achievements_.insert(id).second) ok = Write();
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGameServices::ShowLeaderboards() {
  ++leaderboardScreens;
  LocalLeaderboardScreen::Show(user_ && signedIn_ ? user_->name : std::string(), scores_);
}

}  // namespace platform
