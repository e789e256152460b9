/*
 * Turns each analytics call into a JSON object and appends it to the log file as one line. The
 * path is looked up and the file opened and closed for every line, so no descriptor is held
 * between calls and a change of data folder takes effect at the next one.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace platform {

std::filesystem::path LocalAnalytics::FilePath() { return engine::Paths::DataDir() / kFileName; }

void LocalAnalytics::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  line["type"] = "event";
  line["name"] = std::string(name);
  // Anything but an object, a null value for instance, is stored as {}, so readers can rely on the
  // type of "params".
  line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
  Append(line);
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  nlohmann::ordered_json line;
  line["type"] = "user_property";
  line["name"] = std::string(name);
  line["value"] = std::string(value);
  Append(line);
}

void LocalAnalytics::SetUserId(std::string_view id) {
  nlohmann::ordered_json line;
  line["type"] = "user_id";
  line["value"] = std::string(id);
  Append(line);
}

void LocalAnalytics::AppendLine(const nlohmann::ordered_json& line) {
  // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
  // where dump would otherwise throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  const std::filesystem::path file = FilePath();
  // One write of a whole line on an O_APPEND descriptor, so lines never interleave.
  const int fd = engine::Paths::OpenPrivateFile(file, false);
  if (fd < 0) return;
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      engine::Debug::LogError("[Analytics] Cannot write " + file.string() + ": " + std::strerror(errno));
      break;
    }
    // A write may take only part of the text; the loop goes on from the first unwritten byte.
    data += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace platform
