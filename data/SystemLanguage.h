#pragma once
// The platform's system languages, in the platform's order.
enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified = 40, ChineseTraditional, Unknown,
};

// The device's language, from its locale; Unknown when it names none of the list.
SystemLanguage DeviceSystemLanguage();
