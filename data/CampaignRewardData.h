#pragma once
// What a won campaign stage pays: coins, experience and treasure-chest stars (not saved).
class CampaignRewardData {
 public:
  int Gold() const { return gold; }
  void SetGold(int v) { gold = v; }
  int Exp() const { return exp; }
  void SetExp(int v) { exp = v; }
  int Star() const { return star; }
  void SetStar(int v) { star = v; }
  void AddData(const CampaignRewardData& other) {
    gold += other.gold;
    exp += other.exp;
    star += other.star;
  }

 private:
  int gold = 0;
  int exp = 0;
  int star = 0;
};
