/*
 * Holds the loaded term tables and answers lookups from the current language, then the fallback.
 * Both are indices into `tables_`, or -1 while it is empty, so tables may be replaced in place but
 * not reordered without updating them. LoadFolder fills the tables and picks the two languages;
 * SetCurrentLanguage switches later and stores the choice. Changes to the tables or the language
 * raise the revision.
 */
#include "platform/localisation/Localization.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"

namespace platform {
namespace {

// Gives the getters that return a reference something that outlives the call when no table is
// loaded.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned cast is required: tolower is undefined for negative values, which bytes above 127
  // can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt-BR" and "pt_BR" both match the device code "pt".
std::string PrimaryCode(std::string_view code) {
  size_t cut = code.find_first_of("-_");
  return Lower(code.substr(0, cut));
}

}  // namespace

bool Localization::LoadFolder(std::string_view folder, std::string_view fallbackCode) {
  Clear();
  for (engine::JsonAsset* asset : engine::Resources::LoadAll<engine::JsonAsset>(folder)) {
    if (!asset) continue;
    if (auto table = TermTable::FromJson(asset->json(), std::string(folder) + "/" + asset->name()))
      AddTable(std::move(*table));
  }
  if (tables_.empty()) {
    engine::Debug::LogError("[Localize] No term table in \"" + std::string(folder) + "\"");
    return false;
  }
  int fb = IndexOfCode(fallbackCode);
  // AddTable has already set both indices to 0; they are chosen afresh here, now that every table
  // is present.
  fallback_ = fb >= 0 ? fb : 0;
  current_ = fallback_;

  // The preference holds the language name, not its code. A language picked from the device is not
  // written back, so the next load follows the device again.
  std::string stored = engine::PlayerPrefs::GetString(kLanguagePrefsKey);
  if (const TermTable* t = stored.empty() ? nullptr : Find(stored)) {
    current_ = static_cast<int>(t - tables_.data());
  } else if (int device = IndexOfCode(DeviceLanguageCode()); device >= 0) {
    current_ = device;
  }
  ++revision_;
  return true;
}

void Localization::AddTable(TermTable table) {
  if (const TermTable* same = Find(table.language())) {
    // Replacing in place keeps the position, so `current_` and `fallback_` still point at the same
    // languages.
    tables_[static_cast<size_t>(same - tables_.data())] = std::move(table);
  } else {
    tables_.push_back(std::move(table));
  }
  if (fallback_ < 0) fallback_ = 0;
  if (current_ < 0) current_ = 0;
  ++revision_;
}

void Localization::Clear() {
  tables_.clear();
  current_ = fallback_ = -1;
  ++revision_;
}

std::vector<std::string> Localization::languageNames() const {
  std::vector<std::string> out;
  for (const TermTable& t : tables_) out.push_back(t.language());
  return out;
}

std::vector<std::string> Localization::languageCodes() const {
  std::vector<std::string> out;
  for (const TermTable& t : tables_) out.push_back(t.code());
  return out;
}

bool Localization::HasLanguage(std::string_view name) const { return Find(name) != nullptr; }

const std::string& Localization::currentLanguage() const {
  return current_ >= 0 ? tables_[static_cast<size_t>(current_)].language() : Empty();
}

const std::string& Localization::currentLanguageCode() const {
  return current_ >= 0 ? tables_[static_cast<size_t>(current_)].code() : Empty();
}

bool Localization::currentIsRightToLeft() const {
  return current_ >= 0 && tables_[static_cast<size_t>(current_)].rightToLeft();
}

const std::string& Localization::fallbackLanguage() const {
  return fallback_ >= 0 ? tables_[static_cast<size_t>(fallback_)].language() : Empty();
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  const TermTable* t = Find(name);
  if (!t) {
    engine::Debug::LogError("[Localize] Unknown language: " + std::string(name));
    return false;
  }
  int index = static_cast<int>(t - tables_.data());
  // Stored even when the language is already current, so choosing the one the device selected
  // fixes it for later loads.
  engine::PlayerPrefs::SetString(kLanguagePrefsKey, t->language());
  if (index != current_) {
    current_ = index;
    ++revision_;
  }
  return true;
}

std::optional<std::string> Localization::Translate(std::string_view term) const {
  // An empty text counts as missing, so an untranslated entry in the current table falls through
  // to the fallback.
  for (int index : {current_, fallback_}) {
    if (index < 0) continue;
    const std::string* text = tables_[static_cast<size_t>(index)].Find(term);
    if (text && !text->empty()) return *text;
  }
  return std::nullopt;
}

std::string Localization::DeviceLanguageCode() {
  // The first of these that is set decides, as for the C library's message catalogue.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string_view v(value);
    // Traced: "pt_BR.UTF-8:en" is cut to "pt_BR.UTF-8", then "pt_BR", and PrimaryCode returns
    // "pt". The plain C locales name no language and give "".
    v = v.substr(0, v.find(':'));  // LANGUAGE may list several
    if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return "";
    return PrimaryCode(v.substr(0, v.find('.')));
  }
  return "";
}

const TermTable* Localization::Find(std::string_view name) const {
  for (const TermTable& t : tables_)
    if (t.language() == name) return &t;
  return nullptr;
}

int Localization::IndexOfCode(std::string_view code) const {
  if (code.empty()) return -1;
  // A full match in any table beats a match on the primary part. With tables "pt-BR" and "pt", the
  // code "pt" finds the second; with "pt-BR" alone, the second pass finds that.
  std::string want = Lower(code);
  for (size_t i = 0; i < tables_.size(); ++i)
    if (Lower(tables_[i].code()) == want) return static_cast<int>(i);
  std::string primary = PrimaryCode(code);
  for (size_t i = 0; i < tables_.size(); ++i)
    if (PrimaryCode(tables_[i].code()) == primary) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
