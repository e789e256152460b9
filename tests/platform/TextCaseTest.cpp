#include "platform/localisation/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCaseTest, UpperCasesLettersOfEveryScript) {
  struct Case {
    std::string in, upper, first;
  };
  const Case cases[] = {
      {"", "", ""},
      {"retry", "RETRY", "Retry"},
      {"réessayer", "RÉESSAYER", "Réessayer"},
      {"élan", "ÉLAN", "Élan"},  // a two-byte first letter
      {"çà et là", "ÇÀ ET LÀ", "Çà et là"},
      {"straße", "STRAẞE", "Straße"},  // the capital sharp s, one letter for one
      {"ωμέγα", "ΩΜΈΓΑ", "Ωμέγα"},
      {"привет", "ПРИВЕТ", "Привет"},
      {"x2 ok, 100%", "X2 OK, 100%", "X2 ok, 100%"},
      {"ÉTÉ", "ÉTÉ", "ÉTÉ"},
      {"1st", "1ST", "1st"},  // the first character is not a letter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::UpperText(c.in), c.upper) << c.in;
    EXPECT_EQ(platform::UpperFirst(c.in), c.first) << c.in;
  }
}

TEST(TextCaseTest, KeepsBytesThatAreNotUtf8) {
  const std::string broken = std::string("a\xC3") + "b\xFF" + "c";  // a cut sequence and a stray byte
  EXPECT_EQ(platform::UpperText(broken), std::string("A\xC3") + "B\xFF" + "C");
  EXPECT_EQ(platform::UpperText(std::string("\xE9t\xE9")), std::string("\xE9T\xE9")) << "Latin-1 bytes stay";
}

}  // namespace
