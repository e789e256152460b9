// Writes the seed corpus of the save-file fuzz target into the given folder: a new player's file, a
// full record, and the hostile shapes the reader must refuse or clamp.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataUtility.h"
#include "engine/core/Log.h"
#include "tests/data/SaveSamples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_seeds FOLDER\n");
    return 2;
  }
  engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
  std::vector<std::pair<std::string, std::string>> seeds;
  seeds.emplace_back("new", DataUtility::ToJson(*DataUtility::CreatePlayerData()));
  seeds.emplace_back("full", DataUtility::ToJson(*savetest::FullRecord()));
  seeds.emplace_back("deep", R"({"units":)" + std::string(100, '[') + std::string(100, ']') + "}");
  std::string books = R"({"magicBookQtt":[1)";
  for (int i = 1; i < 5000; ++i) books += ",1";
  seeds.emplace_back("long", books + "]}");
  seeds.emplace_back("negative", R"({"money":-5,"exp":-1,"treasureChest":-3})");
  seeds.emplace_back("types", R"({"money":"5","units":{},"03":[],"totalTimePlayed":1e300})");
  for (const auto& [name, text] : seeds) {
    std::ofstream out(std::string(argv[1]) + "/seed-" + name, std::ios::binary);
    out << text;
    if (!out) return 1;
  }
  return 0;
}
