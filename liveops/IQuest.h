#pragma once
// What the quest engine and the game services need of a quest: whether it is complete and the platform
// achievement it stands for (empty: none).
#include <string>

class IQuest {
 public:
  virtual ~IQuest() = default;
  virtual bool IsComplete() const = 0;
  virtual const std::string& Identifier() const = 0;
};
