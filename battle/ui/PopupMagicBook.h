#pragma once
// The in-battle magic-book dialog: one button per owned story book with its count and cool-down. A tap
// on a ready book spends a copy and casts it for the player. Casting: the three summoning books call
// their god for the book's duration; the other books only log until their spells exist. Every cast by
// the player posts UseMagicBook and restarts that book's cool-down.
#include <array>
#include <string>
#include <vector>

#include "abilities/MagicBookType.h"
#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Troop;

class PopupMagicBook : public SimplePopUpBase<PopupMagicBook> {
 public:
  static constexpr int kStoryBooks = 9;
  static constexpr const char* kExpireEffect = "GroundSlamRed";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void Update() override;

  // Casts a story book for team `teamUse`; gods stand at camPos.x.
  static void ImplementBook(MagicBookType magicBookType, int teamUse, engine::Vector3 camPos, int networkId);
  // The god a summoning book calls ("" for other books).
  static std::string GodOf(MagicBookType type);

  void RefreshButtons();
  // The book's cool-down restarts (full fill running down over the book's cooldown).
  void UpdateCooldown(MagicBookType type);
  bool IsReady(MagicBookType type) const;
  // A tap on book button i.
  void OnClickBook(int index);
  engine::Button* BookButton(int index) const;

  // Scene values.
  engine::Handle<engine::Button> prototypeBook;  // hidden; cloned per book under its parent
  engine::Handle<engine::Text> textEmpty;        // shown when no book is owned

 private:
  struct BookUI {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> count;
    engine::Handle<engine::Image> cooldown;
  };
  static engine::Routine ExpireTroop(engine::Handle<Troop> troop, float time);

  std::array<BookUI, kStoryBooks> books_;
  std::array<double, kStoryBooks> readyAt_{};      // game clock seconds
  std::array<double, kStoryBooks> cooldownLen_{};  // seconds of the running cool-down
};
