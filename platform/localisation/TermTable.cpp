/*
 * Builds one language's term map from parsed JSON and looks texts up in it. FromJson checks the
 * required parts before it creates a table, so a failure leaves nothing half-filled, and then
 * stores the texts through Set.
 */
#include "platform/localisation/TermTable.h"

#include "engine/core/Log.h"

namespace platform {

TermTable::TermTable(std::string language, std::string code, bool rightToLeft)
    : language_(std::move(language)), code_(std::move(code)), rightToLeft_(rightToLeft) {}

std::optional<TermTable> TermTable::FromJson(const nlohmann::json& json, std::string_view source) {
  auto fail = [&](std::string_view why) -> std::optional<TermTable> {
    engine::Debug::LogError("[Localize] Term table " + std::string(source) + ": " + std::string(why));
    return std::nullopt;
  };
  if (!json.is_object()) return fail("not an object");
  auto language = json.find("language");
  // An empty name is refused too, because the name is the key by which tables are found and
  // replaced.
  if (language == json.end() || !language->is_string() || language->get<std::string>().empty())
    return fail("no \"language\" name");
  // Code and direction are optional, and a value of the wrong type counts as absent. A table
  // without a code can still be selected by name.
  std::string code;
  if (auto c = json.find("code"); c != json.end() && c->is_string()) code = c->get<std::string>();
  bool rtl = false;
  if (auto r = json.find("rightToLeft"); r != json.end() && r->is_boolean()) rtl = r->get<bool>();
  auto terms = json.find("terms");
  if (terms == json.end() || !terms->is_object()) return fail("no \"terms\" object");

  TermTable table(language->get<std::string>(), std::move(code), rtl);
  for (auto it = terms->begin(); it != terms->end(); ++it) {
    if (!it->is_string()) {
      engine::Debug::LogWarning("[Localize] Term table " + std::string(source) + ": term " + it.key() +
                                " is not a text, skipped");
      continue;
    }
    table.Set(it.key(), it->get<std::string>());
  }
  return table;
}

const std::string* TermTable::Find(std::string_view term) const {
  auto it = terms_.find(term);
  // The pointer refers to the map's own text: adding other terms leaves it valid, while setting
  // the same term changes what it shows.
  return it == terms_.end() ? nullptr : &it->second;
}

void TermTable::Set(std::string term, std::string text) { terms_[std::move(term)] = std::move(text); }

}  // namespace platform
