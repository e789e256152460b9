#pragma once
// The local responder of every game-server POST: it answers the game configuration (the device's time)
// itself and gives every other endpoint an empty body, 0.5 s of game time later. Nothing is sent.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ServerFake {
 public:
  static constexpr double kReplyDelay = 0.5;  // seconds of game time

  static void CreatePOST(const std::string& url, const nlohmann::json& param,
                         std::function<void(int status, const std::string& body)> callback);
  // The envelope answering "get-game-config".
  static std::string GetGameConfig();
  // The text after the last "/" (the whole url without one).
  static std::string_view EndpointOf(std::string_view url);
};
