#pragma once
// `--autoplay` without `--battle`: every battle the run starts (from the menus, a driver or a person) gets
// the automatic player on the player's side once it has started. Under a driver the script casts the books.
class AutoPlayEveryBattle {
 public:
  explicit AutoPlayEveryBattle(bool useBooks);
  ~AutoPlayEveryBattle();
  AutoPlayEveryBattle(const AutoPlayEveryBattle&) = delete;
  AutoPlayEveryBattle& operator=(const AutoPlayEveryBattle&) = delete;

  int BattlesJoined() const { return joined_; }

 private:
  void Join();
  bool useBooks_;
  int joined_ = 0;
};
