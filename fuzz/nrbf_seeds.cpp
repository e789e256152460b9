// Writes the seed corpus of the MS-NRBF fuzz target: one file per sample stream, into the given folder.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nrbf/Writer.h"
#include "tests/platform/NrbfSamples.h"

using namespace platform::nrbf;

// Builds six small graphs in memory, then serialises each with Write and stores it under "seed-"
// plus its name, such as seed-cycle. The exit code is 2 for a wrong argument count and 1 when a
// graph or file fails. The folder must already exist, because opening a stream does not create
// one.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nrbf_seeds FOLDER\n");
    return 2;
  }
  std::vector<std::pair<std::string, Graph>> samples;
  samples.emplace_back("full", nrbf_samples::FullGraph());
  samples.emplace_back("chain", nrbf_samples::ChainGraph(6));
  {
    Graph g;
    // The points come first: the line stores their Refs, which are known only once Add returns.
    const Ref a = ObjectBuilder(g, "Demo.Point", "Lib").Int32("x", 1).String("name", "p").Add();
    const Ref b = ObjectBuilder(g, "Demo.Point", "Lib").Int32("x", -2).String("name", "p").Add();
    g.SetRoot(ObjectBuilder(g, "Demo.Line", "Lib").Object("a", a).Object("b", b).NullString("tag").Add());
    samples.emplace_back("line", std::move(g));
  }
  {
    Graph g;  // a cycle: readable only when cycles are allowed
    // The two links name each other by position, so this one refers to Ref 1 before it is added.
    // An object added ahead of them would shift both numbers.
    ObjectBuilder(g, "Game.Link", "Lib").Int32("i", 1).Member("next", TypeInfo::Object(), Ref{1}).Add();
    ObjectBuilder(g, "Game.Link", "Lib").Int32("i", 2).Member("next", TypeInfo::Object(), Ref{0}).Add();
    g.SetRoot(Ref{0});
    samples.emplace_back("cycle", std::move(g));
  }
  {
    Graph g;
    // One string at index 7 splits the 300 nulls into runs of 7 and 292; only the first would fit
    // a one-byte count.
    std::vector<Value> items(300, std::monostate{});
    items[7] = std::string("s");
    g.SetRoot(AddArray(g, TypeInfo::Object(), items));
    samples.emplace_back("nulls", std::move(g));
  }
  {
    Graph g;
    const Ref list = AddList(g, TypeInfo::String(), {std::string("a"), std::string("b")});
    const Ref map = AddDictionary(g, TypeInfo::Of(PrimitiveType::Int32), nrbf_samples::PointType(),
                                  {{Primitive{int32_t{1}}, nrbf_samples::Point(g, 1, 2, "p")}});
    g.SetRoot(ObjectBuilder(g, "Game.Bag", nrbf_samples::kLib).Object("names", list).Object("points", map).Add());
    samples.emplace_back("collections", std::move(g));
  }
  for (const auto& [name, graph] : samples) {
    const std::vector<uint8_t> bytes = Write(graph);
    // An empty result counts as failure; seeds stored before it stay in the folder.
    if (bytes.empty()) return 1;
    std::ofstream out(std::string(argv[1]) + "/seed-" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return 1;
  }
  return 0;
}
