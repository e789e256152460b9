#pragma once
// A sound loaded from resources (".wav", ".ogg", ".mp3") or generated silence. The length comes from the
// file's own header so it is the same with or without a device; the mixer's decoded data is made on
// first use and only while a device is open.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // The game path it was loaded from; empty for generated clips.
  const std::string& path() const { return path_; }
  double length() const { return length_; }  // seconds

  static std::span<const std::string_view> ResourceExtensions();
  static std::unique_ptr<AudioClip> LoadResource(const std::filesystem::path& file, std::string_view gamePath);
  // Silence of the given length (negative becomes 0), for tests and generated cues.
  static std::unique_ptr<AudioClip> CreateSilent(std::string name, double length);

  // Seconds of audio in a file's bytes, read from its header (WAV) or its frames/pages (MP3, Ogg);
  // nullopt when the bytes are not a readable file of that kind. `extension` is ".wav", ".ogg" or ".mp3".
  static std::optional<double> ReadLength(std::string_view bytes, std::string_view extension);

  // Mixer payloads, created on first call; nullptr when no device is open or decoding fails (logged).
  Mix_Chunk* chunk();
  _Mix_Music* music();  // streamed; nullptr for generated clips
  // Frees every clip's mixer payload; the device backend calls it before closing the device.
  static void ReleaseAllPayloads();

 private:
  AudioClip(std::string name, std::string path, std::filesystem::path file, double length);
  void ReleasePayload();

  std::string name_;
  std::string path_;
  std::filesystem::path file_;  // empty for generated clips
  double length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
  std::vector<std::uint8_t> samples_;  // backing store of a generated clip's chunk
  bool chunkFailed_ = false;
  bool musicFailed_ = false;
};

}  // namespace engine
