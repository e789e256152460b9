#pragma once
// Where the engine reads content from and writes user data to, plus the two file primitives every
// file-facing service shares. Main thread only.
#include <sys/types.h>

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths {
 public:
  // Root of the game's content. Defaults to "resources" under the working directory.
  static void SetResourcesRoot(const std::filesystem::path& root);
  static std::filesystem::path ResourcesRoot();

  // Folder for prefs, saves and logs. Defaults to $XDG_DATA_HOME/mythbattle (when that is absolute) or
  // ~/.local/share/mythbattle; an empty path restores that default. Missing folders are created with mode
  // 0700 on the first call after a change.
  static void SetDataDir(const std::filesystem::path& dir);
  static std::filesystem::path DataDir();

  // Maps a game path such as "Units/Hunter" to a file-system path under the resources root. Refuses
  // (logs an error, returns nullopt) absolute paths, ".." segments, NUL and backslashes, and any path whose
  // resolved target (symlinks followed) lies outside the root. The target need not exist.
  static std::optional<std::filesystem::path> ResolveResource(std::string_view gamePath);
  // How many resolutions have reached the file system (benches check battle frames make none).
  static uint64_t ResourceFileLookups();

  // The spelling of a game path used as a cache key: "./a//b/" becomes "a/b". Nullopt when
  // ResolveResource would refuse it lexically. Does not log or touch the file system.
  static std::optional<std::string> NormalizeResourcePath(std::string_view gamePath);
  // True when the path is already its own non-empty normal spelling (the common case), so a cache can be
  // asked without building the key.
  static bool IsNormalResourcePath(std::string_view gamePath);

  // Writes through a temp file in the same folder, fsyncs it, renames it over `file` and fsyncs the
  // folder, so readers see either the old or the new content. On failure logs, removes the temp file and
  // returns false.
  static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600);

  // Removes the temp files a kill during WriteFileAtomic leaves in `dir` (hidden ".<name>.tmp-XXXXXX"),
  // and older "*.tmp" leftovers; symbolic links and folders are left alone. Logs each removal; answers
  // how many went.
  static int RemoveStaleTempFiles(const std::filesystem::path& dir);

  // Opens `file` for appending (or truncating) as a private file: created with `mode` (0600 for anything
  // in the data folder), never through a symbolic link, only a regular file. The descriptor, or -1 (logged).
  static int OpenPrivateFile(const std::filesystem::path& file, bool truncate, mode_t mode = 0600);

  // Whole file as bytes; nullopt when it is missing, not a regular file or unreadable. Does not log.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
