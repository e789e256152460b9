#pragma once
// The tournament's part of the save: the last army choice for matches (six troop artifacts, the horse
// costume, the magic books), the daily play counter with its bonus plays, and two flags. The daily reset
// runs on the synchronised server clock and waits while that clock is not synchronised.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/BaseItem.h"
#include "data/SubRoamingData.h"

class TournamentRoamingData : public SubRoamingData {
 public:
  static constexpr int kChoosableBooks = 9;  // the story books DeerhornsArtemis .. TheAuraOfZeus

  // Nine entries (books 0..8, quantity 0) built when the choice is empty.
  std::vector<BaseItem>& MagicbookChoose();
  void SetMagicbookChoose(std::vector<BaseItem> items) { magicbookChoose = std::move(items); }
  // One single copy per chosen copy, in choice order.
  std::vector<BaseItem> MagicbookCanUse();
  // Empties the choice, then adds each item's quantity to the book of its id (0..8; others are logged).
  void SetMagicBookChoose(const std::vector<BaseItem>& items);

  // Built on first read from the troops' worn costumes (their default-set piece when none is worn).
  std::vector<BaseItem>& ArtifactChoose();
  void SetArtifactChoose(std::vector<BaseItem> items) { artifactChoose = std::move(items); }
  // Built on first read from the horse's worn costume; none when that gives no horse costume.
  std::optional<BaseItem>& TavrinChoose();
  void SetTavrinChoose(std::optional<BaseItem> item) { tavrinChoose = std::move(item); }

  int NumberPlayMatch() const { return numberPlayMatch; }
  void SetNumberPlayMatch(int v) { numberPlayMatch = v; }
  int64_t NextTimeResetHellSec() const { return NextTimeResetHellSec_; }
  bool IsInitServer() const { return isInitServer; }
  void SetIsInitServer(bool v) { isInitServer = v; }
  int NumberPlayIAPBonus() const { return numberPlayIAPBonus; }
  void SetNumberPlayIAPBonus(int v) { numberPlayIAPBonus = v; }
  int NumberPlayAdsBonus() const { return numberPlayAdsBonus; }
  void SetNumberPlayAdsBonus(int v) { numberPlayAdsBonus = v; }
  bool IsShowPopupNewTournament() const { return isShowPopupNewTournament; }
  void SetIsShowPopupNewTournament(bool v) { isShowPopupNewTournament = v; }

  // The daily reset of the play counters, on the synchronised server clock only.
  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("11", self.magicbookChoose);
    v("18", self.artifactChoose);
    v("19", self.tavrinChoose);
    v("120", self.numberPlayMatch);
    v("121", self.NextTimeResetHellSec_);
    v("122", self.isInitServer);
    v("123", self.numberPlayIAPBonus);
    v("124", self.numberPlayAdsBonus);
    v("125", self.isShowPopupNewTournament);
  }

 private:
  std::optional<std::vector<BaseItem>> magicbookChoose;
  std::optional<std::vector<BaseItem>> artifactChoose;  // Hunter, SwordMan, Bowman, Hoplite, Priest, Cyclops
  std::optional<BaseItem> tavrinChoose;                  // a horse artifact (78..81)
  int numberPlayMatch = 0;
  int64_t NextTimeResetHellSec_ = 0;  // UTC Unix seconds
  bool isInitServer = false;
  int numberPlayIAPBonus = 0;  // never reset
  int numberPlayAdsBonus = 0;
  bool isShowPopupNewTournament = false;
};
