/*
 * Generates the JSON conversion of an enum from a list of names. One use of the macro defines a
 * name table and the to_json and from_json pair that both read it, so writing and reading cannot
 * drift apart. The table is reached through an overload picked by the enum's pointer type; the
 * null pointer passed to it is never read, which lets many enums share one function name.
 */
#pragma once
// JSON for UI enums: written by name, read by name or by number, so prefabs can say "MiddleCenter".
#include <string>

#include "engine/core/JsonMath.h"

// Names are matched by position, so list them in the enum's order, with values running from 0
// without gaps. With the names "A", "B", "C", value 1 is written as "B" and "C" is read as 2,
// while value 5 has no name and is written as the number 5. An integer is cast without a range
// check. An unknown string, which includes a different case such as "c", or another JSON type
// leaves `e` as it was, so the caller's default stays. Use it in the enum's own namespace, where
// argument-dependent lookup finds the functions.
#define ENGINE_UI_ENUM_JSON(ENUM, ...)                                                          \
  inline const char* const* EngineEnumNames(ENUM*, int& count) {                                \
    static const char* const names[] = {__VA_ARGS__};                                           \
    count = static_cast<int>(sizeof(names) / sizeof(names[0]));                                 \
    return names;                                                                               \
  }                                                                                             \
  inline void to_json(::engine::Json& j, const ENUM& e) {                                       \
    int n = 0;                                                                                  \
    const char* const* names = EngineEnumNames(static_cast<ENUM*>(nullptr), n);                 \
    int i = static_cast<int>(e);                                                                \
    if (i >= 0 && i < n) {                                                                      \
      j = names[i];                                                                             \
    } else {                                                                                    \
      j = i;                                                                                    \
    }                                                                                           \
  }                                                                                             \
  inline void from_json(const ::engine::Json& j, ENUM& e) {                                     \
    int n = 0;                                                                                  \
    const char* const* names = EngineEnumNames(static_cast<ENUM*>(nullptr), n);                 \
    if (j.is_number_integer()) {                                                                \
      e = static_cast<ENUM>(j.get<int>());                                                      \
      return;                                                                                   \
    }                                                                                           \
    if (j.is_string()) {                                                                        \
      const std::string s = j.get<std::string>();                                              \
      for (int i = 0; i < n; ++i)                                                               \
        if (s == names[i]) {                                                                    \
          e = static_cast<ENUM>(i);                                                             \
          return;                                                                               \
        }                                                                                       \
    }                                                                                           \
  }
