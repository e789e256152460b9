/*
 * Confines game paths to the resources root and provides the write, open and read primitives for
 * user files. A resource look-up passes a lexical check first, then a kernel check relative to a
 * descriptor held on the root, and compares canonical paths only when the kernel gives no yes. The
 * root, the values derived from it and the data folder share one function-local state without
 * locking. Changing the root drops the derived values, and the next look-up rebuilds them. The
 * data folder is likewise worked out and created on demand.
 */
#include "engine/io/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#define MB_HAVE_OPENAT2 1
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
  fs::path resourcesRoot = "resources";
  // The root's canonical form, found on the first look-up after the root is set (no walk per look-up).
  fs::path canonRoot;
  // Covers canonRoot and rootFd together. It is set only after the root was canonicalised, so a
  // failed attempt is repeated by the next look-up.
  bool canonRootKnown = false;
  // The root opened once, for the kernel's confined look-up; -1 when it could not be opened.
  int rootFd = -1;
  uint64_t fileLookups = 0;
  std::optional<fs::path> dataDir;  // explicit or computed default
  // Stays false until MakeDirs succeeds for the current dataDir, so a failed creation is tried
  // again on the next DataDir call.
  bool dataDirReady = false;
};

State& S() {
  static State state;
  return state;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Game paths may carry NUL or control bytes; keep log lines readable.
std::string Printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

// Drops empty and "." segments and joins the rest: "a/./b//c" gives "a/b/c". A ".." is refused
// even where it would stay below the root, as in "a/../b". Empty input is not a refusal but gives
// an empty string. `reason` is written only on refusal.
std::optional<std::string> Normalize(std::string_view gamePath, const char** reason) {
  if (gamePath.find('\0') != std::string_view::npos) {
    *reason = "contains a NUL character";
    return std::nullopt;
  }
  if (gamePath.find('\\') != std::string_view::npos) {
    *reason = "contains a backslash";
    return std::nullopt;
  }
  if (!gamePath.empty() && gamePath.front() == '/') {
    *reason = "is absolute";
    return std::nullopt;
  }
  std::string out;
  out.reserve(gamePath.size());
  size_t pos = 0;
  // The bound is inclusive so that "a/" gets a last pass at pos 2, where substr yields an empty
  // segment that is skipped. The pos = end + 1 step then passes the size and ends the loop.
  while (pos <= gamePath.size()) {
    size_t end = gamePath.find('/', pos);
    if (end == std::string_view::npos) end = gamePath.size();
    std::string_view seg = gamePath.substr(pos, end - pos);
    if (seg == "..") {
      *reason = "contains '..'";
      return std::nullopt;
    }
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    pos = end + 1;
  }
  return out;
}

// A path such as "a/b/" iterates with an empty last element, which would make the element-wise
// comparison in IsWithin fail. The root "/" has no relative part and is left as it is.
fs::path StripTrailingSeparator(fs::path p) {
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

// Compares whole path elements, not characters: "/g/res" does not contain "/g/resources/x". A path
// equal to the base counts as within. Links are not followed here, so both arguments must already
// be canonical.
bool IsWithin(const fs::path& base, const fs::path& p) {
  auto [b, q] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
  (void)q;
  return b == base.end();
}

fs::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "mythbattle";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else {
    passwd pw{};
    passwd* result = nullptr;
    std::vector<char> buf(16384);
    // A user without an entry gives return value 0 with a null result, hence the separate test.
    // pw_dir points into buf, so it is copied to home while the buffer is alive.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
      home = result->pw_dir;
  }
  if (home.empty()) {
    Debug::LogWarning("no home folder known; user data goes to ./mythbattle-data");
    return fs::path("mythbattle-data");
  }
  return fs::path(home) / ".local" / "share" / "mythbattle";
}

// Creates parents first: for a missing "a/b" it makes "a", then "a/b". The recursion ends at an
// existing folder, an empty parent, or a path that is its own parent such as "/". Folders that
// already exist keep their mode.
bool MakeDirs(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir && !MakeDirs(parent)) return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    Debug::LogError("cannot create folder '" + dir.string() + "': " + ErrnoText(errno));
    return false;
  }
  return true;
}

void CloseRootFd() {
  if (S().rootFd >= 0) ::close(S().rootFd);
  S().rootFd = -1;
}

// True when the kernel confirms `rel` (a normal game path) stays below the root: the deepest existing
// part of it is reached from the root without leaving it, links followed. False means "not known": an
// absolute link, a link leading out, a missing root or no kernel support, all left to the full check.
// Two system calls for a present file, against a stat and a readlink per path segment.
bool KernelSaysWithin(std::string_view rel) {
#ifdef MB_HAVE_OPENAT2
  const int rootFd = S().rootFd;
  if (rootFd < 0 || rel.empty() || rel.size() >= PATH_MAX) return false;
  // A private copy, because a string_view need not end in NUL and the loop shortens the path in
  // place.
  char buf[PATH_MAX];
  std::memcpy(buf, rel.data(), rel.size());
  size_t len = rel.size();
  buf[len] = '\0';
  open_how how{};
  how.flags = O_PATH | O_CLOEXEC;
  // With RESOLVE_BENEATH the kernel fails the open when an absolute link or a ".." in a link would
  // leave rootFd, instead of following it.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  for (;;) {
    const long fd = ::syscall(SYS_openat2, rootFd, buf, &how, sizeof how);
    if (fd >= 0) {
      ::close(static_cast<int>(fd));
      return true;
    }
    // A missing tail is lexical (no ".." in a normal path): what exists above it decides.
    if (errno != ENOENT) return false;
    while (len > 0 && buf[len - 1] != '/') --len;
    if (len == 0) return false;  // nothing of it below the root: the root itself may have moved
    // Cuts the slash off as well, so "a/b" is retried as "a".
    buf[--len] = '\0';
  }
#else
  (void)rel;
  return false;
#endif
}

}  // namespace

// The canonical form and the descriptor belong to the old root, so both are invalidated together.
void Paths::SetResourcesRoot(const fs::path& root) {
  S().resourcesRoot = root;
  S().canonRootKnown = false;
  CloseRootFd();
}

fs::path Paths::ResourcesRoot() { return S().resourcesRoot; }

void Paths::SetDataDir(const fs::path& dir) {
  S().dataDir = dir.empty() ? std::nullopt : std::optional<fs::path>(dir);
  S().dataDirReady = false;
}

// The computed default is kept until SetDataDir is called, so later changes to the environment
// have no effect. The path is returned even when the folder could not be created.
fs::path Paths::DataDir() {
  State& s = S();
  if (!s.dataDir) s.dataDir = DefaultDataDir();
  if (!s.dataDirReady) s.dataDirReady = MakeDirs(StripTrailingSeparator(*s.dataDir));
  return *s.dataDir;
}

std::optional<std::string> Paths::NormalizeResourcePath(std::string_view gamePath) {
  const char* reason = nullptr;
  return Normalize(gamePath, &reason);
}

// Must agree with Normalize: it accepts just the non-empty paths that Normalize returns unchanged.
// "/a", "a//b" and "a/" all fail on an empty segment.
bool Paths::IsNormalResourcePath(std::string_view gamePath) {
  if (gamePath.empty()) return false;
  size_t pos = 0;
  while (pos <= gamePath.size()) {
    size_t end = gamePath.find('/', pos);
    if (end == std::string_view::npos) end = gamePath.size();
    std::string_view seg = gamePath.substr(pos, end - pos);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (seg.find('\0') != std::string_view::npos || seg.find('\\') != std::string_view::npos) return false;
    pos = end + 1;
  }
  return true;
}

uint64_t Paths::ResourceFileLookups() { return S().fileLookups; }

std::optional<fs::path> Paths::ResolveResource(std::string_view gamePath) {
  const char* reason = "";
  auto norm = Normalize(gamePath, &reason);
  if (!norm) {
    Debug::LogError("refused resource path '" + Printable(gamePath) + "': " + reason);
    return std::nullopt;
  }
  // Counted after the lexical check, so paths refused by Normalize do not count.
  ++S().fileLookups;
  const fs::path& root = S().resourcesRoot;
  // Joining an empty path would add a trailing separator to the root, so the root is used
  // directly.
  fs::path target = norm->empty() ? root : root / *norm;

  std::error_code ec;
  if (!S().canonRootKnown) {
    fs::path canon = StripTrailingSeparator(fs::weakly_canonical(root, ec));
    if (ec) {
      Debug::LogError("cannot resolve resources root '" + root.string() + "': " + ec.message());
      return std::nullopt;
    }
    S().canonRoot = std::move(canon);
    S().canonRootKnown = true;
    CloseRootFd();
    // If this fails, rootFd is -1 and KernelSaysWithin answers false, which sends look-ups through
    // the canonical comparison.
    S().rootFd = ::open(S().canonRoot.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  if (KernelSaysWithin(*norm)) return target;
  const fs::path& canonRoot = S().canonRoot;
  // weakly_canonical resolves the part that exists and appends the remainder lexically, so a
  // missing target can still be compared.
  fs::path canonTarget = StripTrailingSeparator(fs::weakly_canonical(target, ec));
  if (ec) {
    Debug::LogError("refused resource path '" + *norm + "': " + ec.message());
    return std::nullopt;
  }
  if (!IsWithin(canonRoot, canonTarget)) {
    Debug::LogError("refused resource path '" + *norm + "': resolves outside the resources root");
    return std::nullopt;
  }
  // Returns the path as joined to the configured root, not the canonical one used for the check.
  return target;
}

bool Paths::WriteFileAtomic(const fs::path& file, std::string_view bytes, mode_t mode) {
  if (file.filename().empty()) {
    Debug::LogError("cannot write '" + file.string() + "': not a file name");
    return false;
  }
  fs::path dir = file.parent_path();
  // A bare name such as "prefs.json" has an empty parent, which could not be opened as a folder
  // below.
  if (dir.empty()) dir = ".";
  // Hidden name in the same folder so the rename stays on one file system.
  std::string tmpName = ".";
  tmpName += file.filename().string();
  tmpName += ".tmp-XXXXXX";
  std::string tmp = (dir / tmpName).string();
  // mkostemp overwrites the six X characters in tmp, so tmp then holds the real name for unlink
  // and rename. RemoveStaleTempFiles recognises this name pattern; change both together.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Debug::LogError("cannot create a temp file in '" + dir.string() + "': " + ErrnoText(errno));
    return false;
  }
  auto fail = [&](const char* what) {
    // Saved first, because close and unlink may overwrite errno before it is logged.
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    Debug::LogError(std::string("cannot write '") + file.string() + "' (" + what + "): " + ErrnoText(err));
    return false;
  };
  // fchmod is not subject to the umask, so the file gets exactly `mode`.
  if (::fchmod(fd, mode) != 0) return fail("chmod");
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the rename, or a crash could leave the final name on
  // incomplete content.
  if (::fsync(fd) != 0) return fail("fsync");
  int closeResult = ::close(fd);
  // Marks the descriptor as gone so that fail does not close it a second time.
  fd = -1;
  if (closeResult != 0) return fail("close");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("rename");

  // The rename is only durable once the folder entry is flushed.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new content is already in place; false means only that its durability is
  // unconfirmed.
  if (dfd < 0) {
    Debug::LogError("cannot open folder '" + dir.string() + "' to flush it: " + ErrnoText(errno));
    return false;
  }
  bool ok = true;
  // EINVAL is tolerated because some file systems do not support fsync on a folder.
  if (::fsync(dfd) != 0 && errno != EINVAL) {
    Debug::LogError("cannot flush folder '" + dir.string() + "': " + ErrnoText(errno));
    ok = false;
  }
  ::close(dfd);
  return ok;
}

// Judges by name and file type, not by age, so it must not run while a write in `dir` is in
// progress. A folder that cannot be listed gives 0.
int Paths::RemoveStaleTempFiles(const fs::path& dir) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool atomicTemp = name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos;
    const bool oldTemp = name.size() > 4 && name.ends_with(".tmp");
    if (!atomicTemp && !oldTemp) continue;
    std::error_code sec;
    // is_regular_file follows links, so a link to a regular file needs the second test to be
    // skipped.
    if (!it->is_regular_file(sec) || it->is_symlink(sec)) continue;
    if (fs::remove(it->path(), sec)) {
      ++removed;
      Debug::LogWarning("removed the temp file '" + it->path().string() + "' of an interrupted write");
    }
  }
  return removed;
}

int Paths::OpenPrivateFile(const fs::path& file, bool truncate, mode_t mode) {
  // Non-blocking until it is known to be a regular file: opening a FIFO for writing would wait forever.
  const int fd = ::open(file.c_str(),
                        O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (truncate ? 0 : O_APPEND), mode);
  if (fd < 0) {
    Debug::LogError("cannot open '" + file.string() + "' for writing: " + ErrnoText(errno));
    return -1;
  }
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the file tested is the file written.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Debug::LogError("cannot write '" + file.string() + "': not a regular file");
    return -1;
  }
  // An older file may have been created under a looser umask.
  if ((st.st_mode & 0777) != mode) ::fchmod(fd, mode);
  // Truncating here instead of with O_TRUNC leaves the content alone until the type check has
  // passed.
  if (truncate) ::ftruncate(fd, 0);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The caller owns the descriptor and must close it.
  return fd;
}

std::optional<std::string> Paths::ReadFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a reservation hint; the loop reads until end of file, so a file that grows
  // meanwhile is still read to its end.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace engine
