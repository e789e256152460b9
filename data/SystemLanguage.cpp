/*
 * Turns the device's language code into a SystemLanguage by searching a fixed table from the front
 * and returning the first exact match.
 */
#include "data/SystemLanguage.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/localisation/Localization.h"

// The whole code must match, case included: "en" gives English, while "EN" or "en-US" would give
// Unknown.
SystemLanguage DeviceSystemLanguage() {
  // Several codes may share one language: "iw" is the older code for Hebrew beside "he", "no",
  // "nb" and "nn" all give Norwegian, and "sh", "sr" and "hr" all give SerboCroatian. "zh" gives
  // plain Chinese, so ChineseSimplified and ChineseTraditional are not returned from here.
  static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
      {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
      {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
      {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
      {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
      {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
      {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
      {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
      {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
      {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
      {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
      {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
  };
  const std::string code = platform::Localization::DeviceLanguageCode();
  for (const auto& [c, language] : kCodes)
    if (code == c) return language;
  // An empty code ends here too, since no table entry is empty, so callers need a case for
  // Unknown.
  return SystemLanguage::Unknown;
}
