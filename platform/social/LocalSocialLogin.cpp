#include "platform/social/LocalSocialLogin.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "platform/BoundedJson.h"

namespace platform {

LocalSocialLogin::LocalSocialLogin(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path LocalSocialLogin::File() const {
  return file_.empty() ? engine::Paths::DataDir() / kFileName : file_;
}

void LocalSocialLogin::Later(std::function<void()> fn) { later_.Add(shared_from_this(), std::move(fn)); }

void LocalSocialLogin::Pump(double) { later_.Run(); }

void LocalSocialLogin::Init(std::function<void()> done) {
  ++initCalls;
  Later([self = shared_from_this(), done = std::move(done)] {
    self->initialized_ = true;
    if (done) done();
  });
}

SocialLoginResult LocalSocialLogin::Answer(const std::vector<std::string>& permissions) const {
  SocialLoginResult result;
  const std::filesystem::path file = File();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file, ec);
  if (ec || !std::filesystem::exists(status)) return result;
  std::optional<std::string> text;
  if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) <= bounded_json::kMaxBytes && !ec)
    text = engine::Paths::ReadFile(file);
  std::optional<nlohmann::json> j = text ? bounded_json::Parse(*text) : std::nullopt;
  if (!j || !j->is_object()) {
    engine::Debug::LogError(std::string("[Login] ") + kFileName + " refused: not a small JSON file");
    return result;
  }
  auto shortText = [](const nlohmann::json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>().size() <= kMaxText;
  };
  const auto user = j->find("user");
  if (user == j->end() || !user->is_object() || !user->contains("id") || !shortText((*user)["id"])) return result;
  std::vector<std::string> declined;
  if (auto d = j->find("declined"); d != j->end() && d->is_array())
    for (const auto& p : *d)
      if (declined.size() < kMaxDeclined && shortText(p)) declined.push_back(p.get<std::string>());
  result.loggedIn = true;
  result.userId = (*user)["id"].get<std::string>();
  for (const std::string& p : permissions)
    if (std::find(declined.begin(), declined.end(), p) == declined.end()) result.grantedPermissions.push_back(p);
  return result;
}

void LocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                std::function<void(const SocialLoginResult&)> done) {
  loginRequests.push_back(permissions);
  SocialLoginResult result = initialized_ ? Answer(permissions) : SocialLoginResult{};
  Later([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

}  // namespace platform
