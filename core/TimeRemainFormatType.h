#pragma once
// How a count-down writes its time.
enum class TimeRemainFormatType : int {
  HHMMSS = 0,    // 25:01:01
  DDHHMMSS = 1,  // 1d:1h:1m:1s
};
