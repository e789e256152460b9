#pragma once
// The translation service: the term tables of every language, the current language and the fallback.
// A term that the current language lacks (or leaves empty) is taken from the fallback language; a term
// neither holds fails the lookup, and the caller decides what to show. The player's choice of language
// is kept in the preferences under kLanguagePrefsKey.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localisation/TermTable.h"

namespace platform {

class Localization {
 public:
  static constexpr const char* kLanguagePrefsKey = "Localization.Language";

  // Replaces the tables with every JSON table directly in the resources folder `folder`, in file-name
  // order. The fallback is the language whose code is `fallbackCode`, else the first table. The current
  // language is the stored choice when it still exists, else the device language, else the fallback.
  // False (logged) when no table loaded.
  bool LoadFolder(std::string_view folder, std::string_view fallbackCode = "en");
  // Adds a table, or replaces the one with the same language name. The first table becomes the
  // fallback and the current language.
  void AddTable(TermTable table);
  void Clear();
  bool empty() const { return tables_.empty(); }

  // Display names and codes of the languages, in the same order.
  std::vector<std::string> languageNames() const;
  std::vector<std::string> languageCodes() const;
  bool HasLanguage(std::string_view name) const;

  // "" while no table is loaded.
  const std::string& currentLanguage() const;
  const std::string& currentLanguageCode() const;
  bool currentIsRightToLeft() const;
  const std::string& fallbackLanguage() const;
  // Switches and stores the choice; false (logged, nothing changes) for a language without a table.
  bool SetCurrentLanguage(std::string_view name);
  // Counts language switches, so views can tell that their texts are out of date.
  unsigned revision() const { return revision_; }

  // The text of `term` in the current language, else in the fallback; nullopt when neither has it.
  std::optional<std::string> Translate(std::string_view term) const;

  // The device's language as a lower-case code ("en", "pt"), from the locale environment; "" if unset.
  static std::string DeviceLanguageCode();

 private:
  const TermTable* Find(std::string_view name) const;
  int IndexOfCode(std::string_view code) const;

  std::vector<TermTable> tables_;
  int current_ = -1;
  int fallback_ = -1;
  unsigned revision_ = 0;
};

}  // namespace platform
