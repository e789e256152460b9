#pragma once
// One step of the first-play guide as authored in "TutorialStepsData": what it waits for, what it points
// at, where its frame, arrow and speech body go, and how many player actions finish it.
#include <string>

#include "engine/core/Math.h"

enum class TutorialArrowStyle { Default = 0, SideSwipes = 1 };

struct TutorialStep {
  std::string description;      // for log lines only
  std::string awakeCondition;   // a game condition awaited first; empty: none
  std::string waitPriorityObj;  // an object seen active then inactive before the step shows; empty: none
  float delayedAwake = 0.0f;    // seconds before the checks start
  float delayedAppear = 0.0f;   // seconds between raising the overlay and showing the step
  std::string targetButton;     // object name or path, or a target keyword
  engine::Vector2 backgroundOffset;   // frame offset from the anchor point, pixels
  engine::Vector2 backgroundSizeAdd;  // added to the frame's base size
  engine::Vector2 bodyPosition;       // speech body's local position; x < 0: the left-side look
  float arrowAngle = 0.0f;            // degrees, from the frame to the arrow
  TutorialArrowStyle arrowStyle = TutorialArrowStyle::Default;
  int requiredClickTarget = 1;  // counted actions that finish the step
  bool isPauseGame = false;     // units and effects stand still while it shows
  bool isCheckpoint = true;     // finishing it stores the next index in the save
};
