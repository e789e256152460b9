/*
 * Loads the store catalogue, looks up products and can derive artifact types from product ids.
 * Lookups scan in file order and return the first match by value, so a caller may change the
 * result without touching the catalogue. The derivation splits an id at its last two dots and
 * matches the parts against the enum names, ignoring case.
 */
#include "data/assets/IAPConfigAsset.h"

#include <optional>

#include "data/assets/BaseItemFields.h"
#include "platform/localisation/TextCase.h"

namespace {

void ReadIAPItem(AssetReader& reader, IAPItem& item) {
  reader.Read("productId", item.productId);
  reader.Read("name", item.name);
  reader.Read("rewards", item.rewards, ReadListBaseItem);
  reader.Read("limitNumberPurchase", item.limitNumberPurchase);
}

void ReadArtifactIAPItem(AssetReader& reader, ArtifactIAPItem& item) {
  reader.Read("unitType", item.unitType);
  reader.Read("troopCloth", item.troopCloth);
  reader.Read("artifactType", item.artifactType);
  reader.Read("productId", item.productId);
  reader.Read("fakeIncreasePricePercent", item.fakeIncreasePricePercent);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, independent of the locale; other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value whose name matches, looking through the values the name function knows.
template <class E, class NameFn>
std::optional<E> ParseIgnoringCase(std::string_view text, NameFn name, int from, int to) {
  for (int v = from; v <= to; ++v) {
    const E e = static_cast<E>(v);
    const std::string n = name(e);
    // A name equal to the value's own number counts as no name and is skipped; otherwise the text
    // "7" could match an unnamed value 7.
    if (n != std::to_string(v) && SameIgnoringCase(n, text)) return e;
  }
  return std::nullopt;
}

}  // namespace

void IAPConfigAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("items", items, ReadIAPItem);
  reader.ReadList("artifacts", artifacts, ReadArtifactIAPItem);
}

IAPItem IAPConfigAsset::GetItem(std::string_view productId) const {
  for (const IAPItem& item : items)
    if (item.productId == productId) return item;
  return {};
}

ArtifactIAPItem IAPConfigAsset::GetArtifactItem(::UnitType unitType, TroopClothSets troopCloth) const {
  for (const ArtifactIAPItem& item : artifacts)
    if (item.unitType == unitType && item.troopCloth == troopCloth) return item;
  return {};
}

ArtifactIAPItem IAPConfigAsset::GetArtifactItem(std::string_view productId) const {
  for (const ArtifactIAPItem& item : artifacts)
    if (item.productId == productId) return item;
  return {};
}

int IAPConfigAsset::ParseTypeFromProductId() {
  int filled = 0;
  for (ArtifactIAPItem& item : artifacts) {
    const std::string& id = item.productId;
    const size_t last = id.rfind('.');
    // A dot at position 0 leaves no set text, and `last - 1` below would wrap around.
    if (last == std::string::npos || last == 0) continue;
    const size_t before = id.rfind('.', last - 1);
    const std::string unitText = platform::UpperFirst(std::string_view(id).substr(last + 1));
    // For "a.b.c" the dots are at 1 and 3, so the set text starts at 2 with length 1 ("b") and the
    // unit is "c". With one dot, as in "b.c", the set starts at 0.
    const size_t setStart = before == std::string::npos ? 0 : before + 1;
    const std::string setText = platform::UpperFirst(std::string_view(id).substr(setStart, last - setStart));
    const auto unit = ParseIgnoringCase<::UnitType>(unitText, UnitTypeName, -1, 9);
    const auto set = ParseIgnoringCase<TroopClothSets>(setText, TroopClothSetsName, 0, 1001);
    const auto artifact = ParseIgnoringCase<::ArtifactType>(setText + unitText, ArtifactTypeName, -1, 1105);
    // All three must resolve before the first assignment, so an entry is never left half filled.
    // The artifact name is the set text followed by the unit text.
    if (!unit || !set || !artifact) continue;
    item.unitType = *unit;
    item.troopCloth = *set;
    item.artifactType = *artifact;
    ++filled;
  }
  return filled;
}
