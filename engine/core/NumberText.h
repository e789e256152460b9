#pragma once
// Numbers in log lines and messages: the shortest text that reads back as the same value
// (1800, 0.25, 0.1), not printf's fixed six decimals.
#include <string>

namespace engine {

std::string NumberText(double value);
std::string NumberText(float value);  // the float's own shortest digits: 0.3f is "0.3"

}  // namespace engine
