#pragma once
// The scene's router of menu managers: finds the manager of a MenuType, keeps one list of every open
// menu and dialog of all managers in opening order (its last entry is the screen the back key reaches),
// remembers when a data-less open last showed a screen, and once per frame hands a released back key to
// the managers in the order Menu, Setup, Battle.
#include <limits>
#include <vector>

#include "core/UnloadableSingleton.h"
#include "core/screens/MenuType.h"
#include "engine/core/GameObject.h"

class MenuManager;

class MenuManagerFactory : public UnloadableSingleton<MenuManagerFactory> {
 public:
  // A data-less ShowPanel this soon after the previous one that showed a screen is ignored.
  static constexpr double kShowDebounceSeconds = 0.2;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // The scene's manager of that type, or null (none in the scene; a value outside the enumeration is
  // also logged).
  static MenuManager* GetMenuManager(MenuType menuType);

  // Highest drawing order of all open screens of the managers present, at least 0.
  int MaxSortingOder() const;
  void OpenMainMenu();
  void CloseMainMenu();
  // Closes everything open in all managers: passes over the managers until one closes nothing.
  void CloseAll();
  // Drops entries whose object no longer exists.
  void UpdateMenuPopupStack();

  // Real time since start-up (monotonic; also runs while the game is paused) of the last data-less
  // ShowPanel that showed a screen.
  double TimeShow() const { return timeShow; }
  void SetTimeShow(double value) { timeShow = value; }

  // The open screens' root objects, oldest first.
  const std::vector<engine::Handle<engine::GameObject>>& MenuPopupStack() const { return menuPopupStack; }
  // Entries are compared by identity, so a destroyed screen's handle still finds its entry.
  bool Contains(const engine::Handle<engine::GameObject>& screen) const;
  // The last entry (null when empty or when its object is gone).
  engine::GameObject* Last() const;
  void Append(engine::GameObject* screen);
  // Removes the last entry holding `screen`.
  void Remove(const engine::Handle<engine::GameObject>& screen);

 private:
  int OpenScreenCount() const;

  std::vector<engine::Handle<engine::GameObject>> menuPopupStack;
  // Far in the past, so the first request is never ignored.
  double timeShow = -std::numeric_limits<double>::infinity();
};
