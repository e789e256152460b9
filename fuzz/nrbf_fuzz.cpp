// libFuzzer target: the MS-NRBF reader on arbitrary bytes. Besides never crashing, leaking or hanging,
// every stream it accepts must be writable, and writing is a fixed point: read(write(g)) writes the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/NrbfSamples.h"

using namespace platform::nrbf;

namespace {

ReadOptions Options(bool allowCycles) {
  ReadOptions options = nrbf_samples::FullOptions();
  options.allowedClasses.insert({"T", "S", "P", "A", "Game.Link", "Game.Bag", "Demo.Point", "Demo.Line"});
  options.allowCycles = allowCycles;
  return options;
}

// Our own writer may nest a value type one level deeper than the stream it came from, and its layout
// can differ in size: the re-read is looser on those two limits only.
ReadOptions Looser(ReadOptions options) {
  options.limits.maxDepth *= 2;
  options.limits.maxInputBytes *= 4;
  return options;
}

void Check(const uint8_t* data, size_t size, const ReadOptions& options) {
  auto graph = Read(std::span(data, size), options);
  if (!graph) return;
  // The collection views must cope with anything that passed the reader.
  for (uint32_t i = 0; i < graph->size(); ++i) {
    const ClassNode* node = graph->FindClass(Ref{i});
    if (!node) continue;
    if (node->layout->name.starts_with("System.Collections.Generic.List`1")) (void)ListItems(*graph, Ref{i});
    if (node->layout->name.starts_with("System.Collections.Generic.Dictionary`2")) {
      (void)DictionaryEntries(*graph, Ref{i});
    }
  }
  const std::vector<uint8_t> bytes = Write(*graph);
  if (bytes.empty()) std::abort();
  auto again = Read(bytes, Looser(options));
  if (!again || Write(*again) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are the expected outcome; logging each would drown the fuzzer's own output.
  engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ReadOptions strict = Options(false);
  static const ReadOptions cyclic = Options(true);
  Check(data, size, strict);
  Check(data, size, cyclic);
  return 0;
}
