// libFuzzer target: the save-file reader on arbitrary text (deep nesting, huge lists, flipped bytes, wrong
// types). Besides never crashing, leaking or hanging, every text it accepts must write back to a file
// that reads again, and writing is then a fixed point: read(write(r)) writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/DataUtility.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals and clamps are the expected outcome; logging each would drown the fuzzer's own output.
  engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<PlayerRoammingData> record = DataUtility::FromJson(text);
  if (!record) return 0;
  const std::string once = DataUtility::ToJson(*record);
  std::unique_ptr<PlayerRoammingData> again = DataUtility::FromJson(once);
  if (!again || DataUtility::ToJson(*again) != once) std::abort();
  return 0;
}
