/*
 * Works out how long a sound lasts by walking the headers in WAV, MP3 or Ogg bytes, and builds the
 * SDL_mixer data for playing it only on first request. LoadResource needs just the length, so a
 * clip can load while no mixer is open; chunk() and music() decode later and remember the outcome.
 * Clips holding mixer data are listed in one shared set, which ReleaseAllPayloads uses to free
 * them together. After a release the same clip can build its data again.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {

std::set<AudioClip*>& ClipsWithPayload() {
  static auto* clips = new std::set<AudioClip*>();  // never freed: clips may outlive static teardown
  return *clips;
}

// The cast to uint8_t keeps bytes above 0x7F from being sign-extended where char is signed. Bytes
// 0x44 0xAC give 44100. Callers must check that the bytes exist.
std::uint32_t U16LE(std::string_view b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32LE(std::string_view b, size_t at) { return U16LE(b, at) | U16LE(b, at + 2) << 16; }
std::uint64_t U64LE(std::string_view b, size_t at) { return std::uint64_t(U32LE(b, at)) | std::uint64_t(U32LE(b, at + 4)) << 32; }
std::uint32_t U32BE(std::string_view b, size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Walks the chunks up to the data chunk, so the format chunk has to come before it. For 176400
// data bytes, a block of 4 and a rate of 44100, the result is 44100 blocks, or 1 second.
std::optional<double> WavLength(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  bool haveFormat = false;
  std::uint32_t format = 0, rate = 0, byteRate = 0, blockAlign = 0;
  std::optional<std::uint32_t> factSamples;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::uint64_t size = U32LE(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      format = U16LE(b, body);
      rate = U32LE(b, body + 4);
      byteRate = U32LE(b, body + 8);
      blockAlign = U16LE(b, body + 12);
      if (format == 0xFFFE && size >= 40 && body + 26 <= b.size()) format = U16LE(b, body + 24);  // extensible
      haveFormat = true;
    } else if (id == "fact" && size >= 4 && body + 4 <= b.size()) {
      factSamples = U32LE(b, body);
    } else if (id == "data") {
      if (!haveFormat || rate == 0) return std::nullopt;
      // Writers that stream (or crash) leave a placeholder size: trust the bytes that are there.
      std::uint64_t bytes = std::min<std::uint64_t>(size, b.size() - body);
      // Formats 1 and 3 are integer and float PCM, where one block is one sample per channel. For
      // other formats the fact chunk's sample count is used if there is one, then the average byte
      // rate.
      bool pcm = format == 1 || format == 3;
      if (!pcm && factSamples) return double(*factSamples) / rate;
      if (pcm && blockAlign > 0) return double(bytes / blockAlign) / rate;
      if (byteRate > 0) return double(bytes) / byteRate;
      return std::nullopt;
    }
    // An odd chunk is followed by a pad byte: size 5 advances by 6.
    at = body + size + (size & 1);  // chunks are word aligned
  }
  return std::nullopt;
}

// MPEG audio frame header fields; nullopt for anything that is not a valid header.
struct Mp3Frame {
  int rate = 0;
  int samples = 0;
  size_t bytes = 0;
  bool mpeg1 = false;
  bool mono = false;
};

std::optional<Mp3Frame> ParseMp3Header(std::string_view b, size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  auto h1 = std::uint8_t(b[at + 1]), h2 = std::uint8_t(b[at + 2]), h3 = std::uint8_t(b[at + 3]);
  if (std::uint8_t(b[at]) != 0xFF || (h1 & 0xE0) != 0xE0) return std::nullopt;
  int version = (h1 >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  int layer = (h1 >> 1) & 3;    // 1: III, 2: II, 3: I
  int bitrateIndex = h2 >> 4, rateIndex = (h2 >> 2) & 3, padding = (h2 >> 1) & 1;
  // Besides refusing reserved values, this keeps the table lookups below in range. Bitrate index 0
  // has to go as well: without padding it would give a frame size of 0, and the counting loop in
  // Mp3Length would never advance.
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static constexpr int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG2/2.5 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG2/2.5 layers II, III
  };
  static constexpr int kRates[3] = {44100, 48000, 32000};
  Mp3Frame f;
  f.mpeg1 = version == 3;
  f.mono = (h3 >> 6) == 3;
  // The lower versions halve or quarter the rate: 44100 becomes 22050 for MPEG 2 and 11025 for
  // MPEG 2.5.
  f.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  int table = f.mpeg1 ? (layer == 3 ? 0 : layer == 2 ? 1 : 2) : (layer == 3 ? 3 : 4);
  long bitrate = kBitrates[table][bitrateIndex] * 1000L;
  if (layer == 3) {
    f.samples = 384;
    f.bytes = size_t((12 * bitrate / f.rate + padding) * 4);
  } else {
    f.samples = (layer == 1 && !f.mpeg1) ? 576 : 1152;
    long perFrame = (layer == 1 && !f.mpeg1) ? 72 : 144;
    // MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418
    // with padding.
    f.bytes = size_t(perFrame * bitrate / f.rate + padding);
  }
  return f;
}

std::optional<double> Mp3Length(std::string_view b) {
  size_t at = 0;
  if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
    auto syncsafe = [&](size_t i) { return size_t(std::uint8_t(b[i]) & 0x7F); };
    // Each size byte carries 7 bits: 0, 0, 2, 1 means 257, so the search starts at 267, or at 277
    // when the tag has a footer.
    size_t size = syncsafe(6) << 21 | syncsafe(7) << 14 | syncsafe(8) << 7 | syncsafe(9);
    at = 10 + size + ((std::uint8_t(b[5]) & 0x10) ? 10 : 0);
  }
  // The first frame is one whose successor (or the end of the file) follows where its size says.
  std::optional<Mp3Frame> first;
  for (; at + 4 <= b.size(); ++at) {
    first = ParseMp3Header(b, at);
    if (!first) continue;
    size_t next = at + first->bytes;
    if (next >= b.size() || ParseMp3Header(b, next)) break;
    // Without the reset a false match near the end of the data would survive the loop.
    first.reset();
  }
  if (!first) return std::nullopt;

  // A Xing/Info frame carries the frame count and holds no audio itself.
  size_t sideInfo = first->mpeg1 ? (first->mono ? 17 : 32) : (first->mono ? 9 : 17);
  size_t tag = at + 4 + sideInfo;
  if (tag + 12 <= b.size() && (b.substr(tag, 4) == "Xing" || b.substr(tag, 4) == "Info")) {
    // Bit 0 says that a frame count is present. 1000 frames of 1152 samples at 44100 Hz last about
    // 26.1 seconds, with no need to walk the file.
    if (U32BE(b, tag + 4) & 1) return double(U32BE(b, tag + 8)) * first->samples / first->rate;
    at += first->bytes;
  }

  std::uint64_t samples = 0;
  while (at + 4 <= b.size()) {
    auto f = ParseMp3Header(b, at);
    if (!f || f->rate != first->rate) {
      ++at;  // resynchronise past junk or a trailing tag
      continue;
    }
    samples += std::uint64_t(f->samples);
    at += f->bytes;
  }
  return double(samples) / first->rate;
}

// Takes the length from the last granule position of the first stream, without decoding. An Opus
// file with a pre-skip of 312 and a last granule of 96312 lasts 96000 / 48000 = 2 seconds.
std::optional<double> OggLength(std::string_view b) {
  std::uint32_t serial = 0;
  double rate = 0;
  std::uint64_t preSkip = 0;
  std::optional<std::uint64_t> lastGranule;
  bool first = true;
  size_t at = 0;
  while (at + 27 <= b.size()) {
    if (b.substr(at, 4) != "OggS" || b[at + 4] != 0) {
      size_t next = b.find("OggS", at + 1);
      if (next == std::string_view::npos) break;
      at = next;
      continue;
    }
    size_t segments = std::uint8_t(b[at + 26]);
    if (at + 27 + segments > b.size()) break;
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += std::uint8_t(b[at + 27 + i]);
    size_t body = at + 27 + segments;
    std::uint64_t granule = U64LE(b, at + 6);
    std::uint32_t pageSerial = U32LE(b, at + 14);
    if (first) {
      first = false;
      serial = pageSerial;
      std::string_view head = b.substr(body, std::min(bodySize, b.size() - body));
      if (head.size() >= 16 && head.substr(0, 7) == "\x01vorbis") {
        rate = U32LE(head, 12);
      } else if (head.size() >= 16 && head.substr(0, 8) == "OpusHead") {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = U16LE(head, 10);
      } else {
        // The codec is read from the first page alone, so a file that opens with another kind of
        // stream is refused even if audio follows.
        return std::nullopt;
      }
      if (rate <= 0) return std::nullopt;
    } else if (pageSerial == serial && granule != ~std::uint64_t{0}) {
      lastGranule = granule;  // -1: no packet ends on this page
    }
    at = body + bodySize;
  }
  if (rate <= 0) return std::nullopt;
  std::uint64_t g = lastGranule.value_or(0);
  // The comparison keeps the unsigned subtraction from wrapping; a stream without a usable granule
  // has length 0.
  return double(g > preSkip ? g - preSkip : 0) / rate;
}

bool MixerOpen() {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&freq, &format, &channels) != 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::filesystem::path file, double length)
    : name_(std::move(name)), path_(std::move(path)), file_(std::move(file)), length_(length) {}

AudioClip::~AudioClip() {
  // Voices have to stop before the payload they play is freed.
  Audio::NotifyClipDestroyed(*this);
  ReleasePayload();
}

std::span<const std::string_view> AudioClip::ResourceExtensions() {
  static constexpr std::string_view kExtensions[] = {".wav", ".ogg", ".mp3"};
  return kExtensions;
}

// Expects a lower-case extension with its dot; LoadResource lowers it first.
std::optional<double> AudioClip::ReadLength(std::string_view bytes, std::string_view extension) {
  if (extension == ".wav") return WavLength(bytes);
  if (extension == ".mp3") return Mp3Length(bytes);
  if (extension == ".ogg") return OggLength(bytes);
  return std::nullopt;
}

std::unique_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& file, std::string_view gamePath) {
  auto bytes = Paths::ReadFile(file);
  if (!bytes) {
    Debug::LogError("[Audio] cannot read clip '" + std::string(gamePath) + "' from " + file.string());
    return nullptr;
  }
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  auto length = ReadLength(*bytes, ext);
  if (!length) {
    Debug::LogError("[Audio] clip '" + std::string(gamePath) + "' is not a readable " + ext + " file: " +
                    file.string());
    return nullptr;
  }
  return std::unique_ptr<AudioClip>(new AudioClip(file.stem().string(), std::string(gamePath), file, *length));
}

std::unique_ptr<AudioClip> AudioClip::CreateSilent(std::string name, double length) {
  // Negative, infinite and NaN lengths become 0. The empty file path is what makes chunk()
  // synthesise silence and music() return null.
  double seconds = std::isfinite(length) ? std::max(0.0, length) : 0.0;
  return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), "", {}, seconds));
}

// A closed mixer yields null without being recorded as a failure, so a later call can still
// succeed. A real failure is remembered, and neither retried nor logged again until ReleasePayload
// clears the flag.
Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || chunkFailed_ || !MixerOpen()) return chunk_;
  if (!file_.empty()) {
    chunk_ = Mix_LoadWAV(file_.c_str());
    if (!chunk_) Debug::LogError("[Audio] cannot decode '" + path_ + "': " + Mix_GetError());
    // The mixer keeps its format conversion's working buffer, several times the converted sound (a
    // battle preloads every effect).
    if (chunk_ && chunk_->allocated && chunk_->abuf && chunk_->alen > 0)
      if (void* fitted = SDL_realloc(chunk_->abuf, chunk_->alen)) chunk_->abuf = static_cast<Uint8*>(fitted);
  } else {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    size_t frameBytes = size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    samples_.assign(size_t(std::llround(length_ * freq)) * frameBytes, 0);
    // Unsigned 8/16-bit formats have their silence at mid-scale.
    if (!SDL_AUDIO_ISSIGNED(format) && SDL_AUDIO_BITSIZE(format) == 8) std::fill(samples_.begin(), samples_.end(), 0x80);
    // The chunk points into samples_ without copying it, so samples_ must not change while the
    // chunk lives. A clip of length 0 gets no chunk and logs nothing.
    if (!samples_.empty()) chunk_ = Mix_QuickLoad_RAW(samples_.data(), Uint32(samples_.size()));
    if (!chunk_ && !samples_.empty()) Debug::LogError("[Audio] cannot create clip '" + name_ + "': " + Mix_GetError());
  }
  chunkFailed_ = chunk_ == nullptr;
  if (chunk_) ClipsWithPayload().insert(this);
  return chunk_;
}

_Mix_Music* AudioClip::music() {
  if (music_ || musicFailed_ || file_.empty() || !MixerOpen()) return music_;
  music_ = Mix_LoadMUS(file_.c_str());
  if (!music_) Debug::LogError("[Audio] cannot open music '" + path_ + "': " + Mix_GetError());
  musicFailed_ = music_ == nullptr;
  if (music_) ClipsWithPayload().insert(this);
  return music_;
}

void AudioClip::ReleasePayload() {
  // The chunk goes before samples_, which it may point into. Clearing the failure flags lets the
  // next request try again, for example with a newly opened mixer.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
  chunk_ = nullptr;
  music_ = nullptr;
  samples_.clear();
  samples_.shrink_to_fit();
  chunkFailed_ = musicFailed_ = false;
  ClipsWithPayload().erase(this);
}

void AudioClip::ReleaseAllPayloads() {
  // Iterates over a copy, because ReleasePayload erases each clip from the shared set.
  auto clips = ClipsWithPayload();
  for (AudioClip* c : clips) c->ReleasePayload();
}

}  // namespace engine
