#pragma once
// The envelope of every game-server reply: {"code": <GameClientCode>, "data": <payload>}, in this order.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "services/server/GameClientCode.h"

template <class T>
class HttpDefaultParams {
 public:
  int Code = static_cast<int>(GameClientCode::FAIL);
  T Data{};

  // The code as a GameClientCode; a number outside the enumeration is logged and reads FAIL.
  GameClientCode ClientCode() const {
    if (Code < static_cast<int>(GameClientCode::FAIL) || Code > static_cast<int>(GameClientCode::LIMIT_REACHED)) {
      Log::Error("[GameClient] Unknown reply code " + std::to_string(Code));
      return GameClientCode::FAIL;
    }
    return static_cast<GameClientCode>(Code);
  }
  bool IsSuccess() const { return ClientCode() == GameClientCode::SUCCESS; }

  HttpDefaultParams& SetData(T data) {
    Data = std::move(data);
    return *this;
  }
  HttpDefaultParams& SetCode(int code) {
    Code = code;
    return *this;
  }
  HttpDefaultParams& SetCode(GameClientCode code) { return SetCode(static_cast<int>(code)); }
};

template <class T>
void to_json(nlohmann::ordered_json& j, const HttpDefaultParams<T>& p) {
  j = nlohmann::ordered_json::object();
  j["code"] = p.Code;
  j["data"] = p.Data;
}

template <class T>
void to_json(nlohmann::json& j, const HttpDefaultParams<T>& p) {
  j = nlohmann::json{{"code", p.Code}, {"data", p.Data}};
}

// Throws when the text is no object, "code" is not an integer or "data" does not read as T.
template <class T, class Json>
void from_json(const Json& j, HttpDefaultParams<T>& p) {
  p.Code = j.at("code").template get<int>();
  p.Data = j.at("data").template get<T>();
}
