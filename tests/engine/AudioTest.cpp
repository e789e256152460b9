/*
 * Checks how long sounds play, how loud they are, how clip lengths are read from file bytes, and
 * how the null and SDL mixer backends start and stop. The builders at the top assemble small WAV,
 * MP3 and Ogg files in memory. The fixture writes them under a temporary resources root, from
 * which Resources::Load reads them by path without extension. Playback is measured in engine
 * frames of 1/60 second rather than wall time, so expected frame counts are exact. Tests that need
 * the real mixer set SDL's dummy driver before Audio::Init, and the fixture shuts audio down
 * before and after each test.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::Debug;
using engine::GameObject;
using engine::LogLevel;
using engine::Paths;
using engine::Resources;

namespace {

// Appends the low bytes of value, least significant first, as WAV and Ogg headers need; higher
// bits are dropped. PutLE(out, 5, 4) adds 05 00 00 00.
void PutLE(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Recipe for a test WAV. Its length is frames / rate, so 22050 frames at 44100 Hz give 0.5 s
// whatever the channels and bits.
struct WavFormat {
  int rate;
  int channels;
  int bits;
  int frames;
  bool extraChunk = false;         // an odd-sized chunk between fmt and data
  bool placeholderSize = false;    // data size left as 0xFFFFFFFF by a streaming writer
};

// Builds a silent PCM file. The body is put together first because the RIFF size counts everything
// after the first eight bytes, including the WAVE tag.
std::string MakeWav(const WavFormat& s) {
  int blockAlign = s.channels * s.bits / 8;
  // Eight-bit PCM is unsigned, so its silence is the midpoint 0x80, while 16-bit silence is zero.
  std::string data(size_t(s.frames) * size_t(blockAlign), s.bits == 8 ? char(0x80) : char(0));
  std::string body = "WAVE";
  body += "fmt ";
  PutLE(body, 16, 4);
  PutLE(body, 1, 2);  // PCM
  PutLE(body, std::uint64_t(s.channels), 2);
  PutLE(body, std::uint64_t(s.rate), 4);
  PutLE(body, std::uint64_t(s.rate * blockAlign), 4);
  PutLE(body, std::uint64_t(blockAlign), 2);
  PutLE(body, std::uint64_t(s.bits), 2);
  if (s.extraChunk) {
    body += "LIST";
    // The size field says 5 though six bytes follow: RIFF pads chunks to an even length without
    // counting the pad. A reader that ignores this looks for the data chunk one byte too early.
    PutLE(body, 5, 4);
    body += "INFOx";
    body.push_back('\0');  // pad byte of the odd-sized chunk
  }
  body += "data";
  PutLE(body, s.placeholderSize ? 0xFFFFFFFFu : data.size(), 4);
  body += data;
  std::string out = "RIFF";
  PutLE(out, body.size(), 4);
  return out + body;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of 1152 samples.
std::string Mp3Frame() {
  std::string f(417, '\0');
  f[0] = char(0xFF);
  f[1] = char(0xFB);
  // The high digit 9 picks 128 kbit/s and the rest picks 44.1 kHz with no padding, so a frame
  // takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417. The fourth header byte stays zero,
  // which means stereo.
  f[2] = char(0x90);
  return f;
}

// Joins identical frames, optionally behind an ID3 tag and a Xing info frame. The info frame is
// extra: with frames = 30 the file holds 31 frames but states 30, so counting it as sound gives a
// wrong length.
std::string MakeMp3(int frames, bool id3, bool xing) {
  std::string out;
  if (id3) {
    out += "ID3";
    // The explicit length 7 keeps the embedded zero bytes, which would otherwise end the literal.
    // The tag size excludes the ten-byte header, so 20 matches the zeros added next.
    out += std::string("\x04\x00\x00\x00\x00\x00\x14", 7);  // syncsafe size 20
    out += std::string(20, '\0');
  }
  if (xing) {
    std::string f = Mp3Frame();
    // The Xing tag sits after the 4-byte header and the 32 bytes of side information of an MPEG-1
    // stereo frame, hence offset 36.
    f.replace(36, 4, "Xing");
    // Flag 1 says that a frame count follows. The count is big-endian, unlike the WAV and Ogg
    // fields, and only its low 16 bits are filled, so frames must stay below 65536.
    f.replace(40, 8, std::string("\x00\x00\x00\x01", 4) + char(0) + char(0) + char(frames >> 8) + char(frames & 0xFF));
    out += f;
  }
  for (int i = 0; i < frames; ++i) out += Mp3Frame();
  return out;
}

// Builds one page holding one packet. The body must be shorter than 255 bytes, because its size
// goes into a single lacing byte and 255 there would mean that the packet continues.
std::string OggPage(std::uint64_t granule, const std::string& body, std::uint32_t sequence) {
  std::string p = "OggS";
  p.push_back('\0');
  // Flag 2 marks the first page of the stream, which has to carry the codec's identification
  // header.
  p.push_back(sequence == 0 ? '\x02' : '\0');
  PutLE(p, granule, 8);
  PutLE(p, 0x1234, 4);
  PutLE(p, sequence, 4);
  PutLE(p, 0, 4);  // checksum, not verified by the length reader
  p.push_back('\x01');
  p.push_back(char(body.size()));
  return p + body;
}

// Builds a stream whose length follows from lastGranule. Vorbis divides by its header rate, 24000
// / 48000 = 0.5 s. Opus first takes off the pre-skip and always counts at 48 kHz, (24312 - 312) /
// 48000 = 0.5 s, so the 44100 in its header must not be used.
std::string MakeOgg(bool opus, std::uint64_t lastGranule) {
  std::string head;
  if (opus) {
    head = "OpusHead";
    head.push_back('\x01');
    head.push_back('\x02');
    PutLE(head, 312, 2);  // pre-skip
    PutLE(head, 44100, 4);
    PutLE(head, 0, 3);
  } else {
    head = "\x01vorbis";
    PutLE(head, 0, 4);
    head.push_back('\x02');
    PutLE(head, 48000, 4);
    head += std::string(12, '\0');  // bitrates
    head += "\xB8\x01";
  }
  // The closing page has a granule of all ones, which in Ogg means that no packet ends there. The
  // reader must pass over it and use the page before.
  return OggPage(0, head, 0) + OggPage(lastGranule / 2, std::string(40, 'a'), 1) +
         OggPage(lastGranule, std::string(40, 'b'), 2) + OggPage(~std::uint64_t{0}, std::string(40, 'c'), 3);
}

// The process id keeps parallel test runs apart and the counter separates tests within one run.
// Leftovers are removed first, since process ids get reused.
fs::path UniqueTempDir() {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("mb-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Sets an environment variable for a scope and puts the former state back. The name is kept as a
// pointer, so it must outlive the object; string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional records that the variable was unset, so the destructor removes it instead of
    // setting it to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::Shutdown();
    tmp_ = UniqueTempDir();
    previousRoot_ = Paths::ResourcesRoot();
    Paths::SetResourcesRoot(tmp_);
    Resources::Reset();
    // Errors and warnings are collected so that tests can count them; other levels are dropped.
    // The lambda captures this, so TearDown must put the former sink back before the fixture is
    // destroyed.
    previousSink_ = Debug::SetSink([this](LogLevel level, std::string_view msg) {
      if (level == LogLevel::Error) errors_.emplace_back(msg);
      if (level == LogLevel::Warning) warnings_.emplace_back(msg);
    });
  }
  void TearDown() override {
    Audio::Shutdown();
    Debug::SetSink(std::move(previousSink_));
    Resources::Reset();
    Paths::SetResourcesRoot(previousRoot_);
    fs::remove_all(tmp_);
  }

  // Writes a file under the temporary root, creating its folders. The stream is a temporary that
  // closes at the end of the statement, so the bytes are on disk when a load follows.
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((tmp_ / rel).parent_path());
    std::ofstream(tmp_ / rel, std::ios::binary) << bytes;
  }

  // The fixture owns the clip and the caller gets a plain pointer. It stays valid as clips_ grows,
  // because only the unique_ptrs move.
  AudioClip* Silent(double length) {
    clips_.push_back(AudioClip::CreateSilent("silent", length));
    return clips_.back().get();
  }

  AudioSource* Source(AudioClip* clip, const char* name = "speaker") {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }

  // Frames stepped until the source goes quiet (capped).
  int FramesUntilQuiet(AudioSource* s, int limit = 1000) {
    int n = 0;
    while (s->isPlaying() && n < limit) {
      engine_.Frame();
      ++n;
    }
    return n;
  }

  engine::Engine engine_;  // fixed dt 1/60
  std::vector<std::unique_ptr<AudioClip>> clips_;
  fs::path tmp_, previousRoot_;
  Debug::Sink previousSink_;
  std::vector<std::string> errors_, warnings_;
};

TEST_F(AudioTest, PlaysForItsLengthScaledByPitch) {
  struct Case {
    double length;
    float pitch;
    int frames;
  };
  // Expected frames are length / pitch * 60, for example 0.5 / 2 * 60 = 15 and 1.0 / 0.5 * 60 =
  // 120. A clip of zero length must not count as playing even right after Play.
  const Case cases[] = {{0.5, 1.0f, 30}, {0.5, 2.0f, 15}, {1.0, 0.5f, 120}, {0.25, 1.0f, 15}, {0.0, 1.0f, 0}};
  for (const Case& c : cases) {
    AudioSource* s = Source(Silent(c.length));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_EQ(s->isPlaying(), c.frames > 0);
    EXPECT_EQ(FramesUntilQuiet(s), c.frames) << c.length << " s at pitch " << c.pitch;
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
  }
}

TEST_F(AudioTest, TimeFollowsPitchPauseAndFieldChanges) {
  AudioSource* s = Source(Silent(1.0));
  s->Play();
  engine_.StepFrames(15);
  EXPECT_NEAR(s->time(), 0.25, 1e-9);

  // Paused: not playing, the position holds, and the remaining length is kept.
  s->Pause();
  engine_.StepFrames(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25, 1e-9);
  s->UnPause();
  // Fourteen more frames bring the position to 29/60 s. The next frame still runs at the old pitch
  // and reaches 0.5 s; at pitch 2 it would be 31/60.
  engine_.StepFrames(14);

  // A plain field write reaches the voice at the end of the next frame; from there the remaining
  // half second takes 15 frames.
  s->pitch = 2.0f;
  engine_.Frame();
  EXPECT_NEAR(s->time(), 0.5, 1e-9);
  EXPECT_EQ(FramesUntilQuiet(s), 15);
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
  AudioSource* s = Source(Silent(0.5));
  s->loop = true;
  s->Play();
  engine_.StepFrames(200);
  EXPECT_TRUE(s->isPlaying());
  // 200 frames are 3.33 s, or six full passes of 0.5 s (3.0 s) and a third of a second into the
  // seventh.
  EXPECT_NEAR(s->time(), 200.0 / 60.0 - 3.0, 1e-9);  // wrapped into the clip
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0.0);

  // Turning the loop off mid-play finishes the current pass.
  s->Play();
  // 45 frames are one and a half passes, so 0.25 s or 15 frames remain once looping is off.
  engine_.StepFrames(45);
  s->loop = false;
  EXPECT_EQ(FramesUntilQuiet(s), 15);
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheMainClip) {
  AudioSource* s = Source(Silent(0.5));
  AudioClip* shot = Silent(0.5);
  s->Play();
  s->PlayOneShot(shot);
  engine_.StepFrames(15);
  // The second shot starts at frame 15 and ends at frame 45, while the main clip and the first
  // shot end at frame 30. That leaves 15 frames after the check at frame 30.
  s->PlayOneShot(shot, 0.5f);
  EXPECT_NEAR(s->time(), 0.25, 1e-9);  // the main clip did not restart
  engine_.StepFrames(15);
  EXPECT_DOUBLE_EQ(s->time(), 0.0);   // main clip and first shot are done...
  EXPECT_TRUE(s->isPlaying());        // ...the second shot is not
  EXPECT_EQ(FramesUntilQuiet(s), 15);

  // Stop silences the shots too.
  s->PlayOneShot(shot);
  s->PlayOneShot(shot);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  warnings_.clear();
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(AudioTest, DelayedPlayCountsAsPlayingWhileWaiting) {
  AudioSource* s = Source(Silent(0.5));
  s->PlayDelayed(0.25);
  engine_.StepFrames(10);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0.0);
  // The wait of 15 frames plus 30 frames of sound make 45, of which 10 have passed.
  EXPECT_EQ(FramesUntilQuiet(s), 35);
}

TEST_F(AudioTest, DisablingOrDestroyingTheObjectStopsTheSource) {
  AudioSource* deactivated = Source(Silent(10), "deactivated");
  AudioSource* disabled = Source(Silent(10), "disabled");
  AudioSource* destroyed = Source(Silent(10), "destroyed");
  for (AudioSource* s : {deactivated, disabled, destroyed}) {
    s->loop = true;
    s->Play();
  }
  engine_.StepFrames(3);
  deactivated->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  engine::Destroy(destroyed->gameObject());
  EXPECT_FALSE(deactivated->isPlaying());
  EXPECT_FALSE(disabled->isPlaying());
  engine_.StepFrames(3);

  // An inactive source refuses to play (with a warning); playOnAwake restarts it once enabled again.
  warnings_.clear();
  deactivated->Play();
  EXPECT_FALSE(deactivated->isPlaying());
  EXPECT_EQ(warnings_.size(), 1u);
  // playOnAwake was not touched on this source, so the restart shows that it is on by default. The
  // other source has it turned off before being enabled, and so stays quiet.
  deactivated->gameObject()->SetActive(true);
  EXPECT_TRUE(deactivated->isPlaying());
  disabled->playOnAwake = false;
  disabled->SetEnabled(true);
  EXPECT_FALSE(disabled->isPlaying());
}

TEST_F(AudioTest, OnlyOneMusicPlaysAtATime) {
  AudioSource* first = Source(Silent(10), "first");
  AudioSource* second = Source(Silent(10), "second");
  AudioSource* effect = Source(Silent(10), "effect");
  // Only sources marked as music displace each other. The first one loops, so it can't have ended
  // by itself, and the unmarked effect must play on.
  first->isMusic = second->isMusic = true;
  first->loop = true;
  first->Play();
  effect->Play();
  engine_.StepFrames(2);
  second->Play();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(AudioTest, WavLengthComesFromTheHeader) {
  struct Case {
    const char* name;
    WavFormat format;
    double length;
  };
  const Case cases[] = {
      {"mono16", {22050, 1, 16, 11025}, 0.5},
      {"stereo16", {44100, 2, 16, 22050}, 0.5},
      {"mono8", {8000, 1, 8, 2000}, 0.25},
      {"extra_chunk", {44100, 2, 16, 11025, true}, 0.25},
      {"placeholder", {16000, 2, 16, 4000, false, true}, 0.25},
  };
  for (const Case& c : cases) {
    Put(std::string("Sounds/") + c.name + ".wav", MakeWav(c.format));
    AudioClip* clip = Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(clip->length(), c.length) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->path(), std::string("Sounds/") + c.name);
  }
  EXPECT_TRUE(errors_.empty());

  // A source set up by name and field, as a prefab does, plays the file for its length.
  GameObject* go = GameObject::Create("from-prefab");
  // The lookup returns a base pointer and the cast relies on the name matching the type; a null
  // result stays null through the cast and is caught below.
  auto* s = static_cast<AudioSource*>(go->AddComponentByName("AudioSource"));
  ASSERT_NE(s, nullptr);
  // Only the path field is written and SetClip is not called, so Play has to find the clip through
  // the path.
  s->clipPath = "Sounds/stereo16";
  s->Play();
  EXPECT_EQ(FramesUntilQuiet(s), 30);
}

TEST_F(AudioTest, CompressedLengthsComeFromFramesAndPages) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* ext;
    double length;
  };
  const Case cases[] = {
      {"frames", MakeMp3(50, false, false), ".mp3", 50 * 1152.0 / 44100},
      {"id3_then_frames", MakeMp3(20, true, false), ".mp3", 20 * 1152.0 / 44100},
      {"xing_count", MakeMp3(30, false, true), ".mp3", 30 * 1152.0 / 44100},
      {"vorbis", MakeOgg(false, 24000), ".ogg", 0.5},
      {"opus", MakeOgg(true, 24312), ".ogg", 0.5},
  };
  for (const Case& c : cases) {
    auto length = AudioClip::ReadLength(c.bytes, c.ext);
    ASSERT_TRUE(length) << c.name;
    EXPECT_NEAR(*length, c.length, 1e-9) << c.name;
  }
  Put("Music/theme.ogg", MakeOgg(false, 96000));
  AudioClip* theme = Resources::Load<AudioClip>("Music/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_DOUBLE_EQ(theme->length(), 2.0);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreNullWithOneError) {
  Put("Sounds/broken.wav", "RIFF\x04\x00\x00\x00WAVE");
  // The noise has no 0xFF byte, so no MPEG frame header can be found in it.
  Put("Sounds/noise.mp3", std::string(500, 'x'));
  for (const char* path : {"Sounds/absent", "Sounds/broken", "Sounds/noise"}) {
    errors_.clear();
    EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << path;
    EXPECT_EQ(errors_.size(), 1u) << path;
  }

  errors_.clear();
  GameObject* go = GameObject::Create("mute");
  auto* s = go->AddComponent<AudioSource>();
  s->SetClipPath("Sounds/nowhere");
  EXPECT_EQ(s->clip(), nullptr);
  s->Play();
  // Playing again must not log again: a single error covers setting the path, reading the clip and
  // both calls.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(AudioTest, VolumeAppliesMuteAndDistanceToTheListener) {
  GameObject* ear = GameObject::Create("ear");
  ear->AddComponent<AudioListener>();
  struct Case {
    float distance;
    float blend;
    bool mute;
    float volume;
  };
  // Attenuation is minDistance / distance, with the distance held between 1 and 500. The blend
  // mixes it with the flat volume: at distance 4 and blend 0.5 the result is 0.8 * (0.5 + 0.5 *
  // 0.25) = 0.5.
  const Case cases[] = {
      {0.5f, 1.0f, false, 0.8f},   // inside minDistance
      {4.0f, 1.0f, false, 0.2f},   // 0.8 * 1/4
      {4.0f, 0.5f, false, 0.5f},   // halfway between flat and attenuated
      {4.0f, 0.0f, false, 0.8f},   // flat
      {1000.0f, 1.0f, false, 0.8f / 500.0f},  // beyond maxDistance
      {4.0f, 0.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    AudioSource* s = Source(Silent(1));
    s->volume = 0.8f;
    s->spatialBlend = c.blend;
    s->mute = c.mute;
    s->transform()->SetPosition({c.distance, 0, 0});
    EXPECT_NEAR(s->effectiveVolume(), c.volume, 1e-6) << c.distance << " " << c.blend;
  }

  // Without a listener nothing attenuates.
  ear->SetActive(false);
  AudioSource* far = Source(Silent(1));
  far->spatialBlend = 1.0f;
  far->transform()->SetPosition({100, 0, 0});
  EXPECT_FLOAT_EQ(far->effectiveVolume(), 1.0f);

  AudioListener::SetVolume(1.5f);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
  AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  // The master volume is set through static calls and not through a fixture member, so it goes
  // back to full here.
  AudioListener::SetVolume(1.0f);
}

TEST_F(AudioTest, InitWithoutADeviceFallsBackToNull) {
  // Asking for no device is a normal choice and logs nothing, whereas the failed request for a
  // device below logs one warning. Both return false and leave the null backend in place.
  EXPECT_FALSE(Audio::Init(false));
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_TRUE(warnings_.empty());

  {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(Audio::Init(true));
  }
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_FALSE(Audio::deviceOpen());
  EXPECT_EQ(warnings_.size(), 1u);

  // Sound still "plays" for its length.
  AudioSource* s = Source(Silent(0.5));
  s->Play();
  EXPECT_EQ(FramesUntilQuiet(s), 30);
}

// The mixer converts a clip to its own format; the memory a decoded clip keeps is its sound in that
// format, not the conversion's larger working buffer.
TEST_F(AudioTest, ADecodedClipKeepsOnlyItsConvertedSamples) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  if (!Audio::Init(true)) GTEST_SKIP() << "the SDL mixer does not open here";
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const double frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8.0;
  struct Case {
    const char* name;
    WavFormat format;
  };
  const Case cases[] = {
      {"mono22k", {22050, 1, 16, 22050}},  // the game's clips: resampled and widened
      {"mono11k8", {11025, 1, 8, 11025}},
      {"stereo44k", {44100, 2, 16, 44100}},  // already the mixer's rate and layout
      {"stereo48k", {48000, 2, 16, 24000}},
  };
  for (const Case& c : cases) {
    Put(std::string("Sounds/") + c.name + ".wav", MakeWav(c.format));
    AudioClip* clip = Resources::Load<AudioClip>(std::string("Sounds/") + c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    Mix_Chunk* chunk = clip->chunk();
    ASSERT_NE(chunk, nullptr) << c.name;
    // Seconds of sound times the mixer's bytes per second. If the mixer runs at 44100 Hz in 16-bit
    // stereo, one second of the mono 22050 Hz clip becomes 44100 * 4 = 176400 bytes. The check
    // allows one percent for rounding in the resampler.
    const double expected = double(c.format.frames) / c.format.rate * rate * frameBytes;
    EXPECT_NEAR(chunk->alen, expected, expected * 0.01) << c.name;
    // Asks the allocator for the real size of the block, since alen alone would not show an
    // oversized buffer. The 8192 bytes leave room for allocator rounding.
    EXPECT_LT(malloc_usable_size(chunk->abuf), size_t(chunk->alen) + 8192) << c.name;
  }
  Audio::Shutdown();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(AudioTest, SdlMixerPlaysAGeneratedWav) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  if (!Audio::Init(true)) GTEST_SKIP() << "the SDL mixer does not open here";
  EXPECT_STREQ(Audio::backendName(), "sdl_mixer");
  Put("Sounds/beep.wav", MakeWav({22050, 1, 16, 11025}));
  Put("Music/theme.wav", MakeWav({44100, 2, 16, 44100}));

  AudioSource* effect = Source(Resources::Load<AudioClip>("Sounds/beep"), "effect");
  ASSERT_NE(effect->clip(), nullptr);
  ASSERT_NE(effect->clip()->chunk(), nullptr);
  AudioSource* music = Source(Resources::Load<AudioClip>("Music/theme"), "music");
  music->isMusic = true;
  music->loop = true;
  music->Play();
  // Priority 0 is the most important, so the flood of one-shots below must not take this source's
  // channels.
  effect->priority = 0;
  effect->Play();
  effect->PlayOneShot(effect->clip(), 0.5f);
  EXPECT_TRUE(Mix_PlayingMusic());  // file-backed music streams

  // More voices than channels: the mixer grows to its cap, then the least important give way.
  auto& mixer = dynamic_cast<engine::SdlMixerAudioBackend&>(Audio::backend());
  AudioClip* tick = Silent(0.25);
  AudioSource* crowd = Source(nullptr, "crowd");
  // 300 shots exceed the 256 channels. Losing voices this way is expected behaviour and must not
  // log a warning.
  for (int i = 0; i < 300; ++i) crowd->PlayOneShot(tick);
  EXPECT_EQ(mixer.channelCount(), 256);
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(effect->isPlaying());  // more important than the crowd

  EXPECT_EQ(FramesUntilQuiet(crowd), 15);
  // The 0.5 s effect needs 30 frames, and 15 of them passed while the 0.25 s crowd played out.
  EXPECT_EQ(FramesUntilQuiet(effect), 15);
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(Mix_PausedMusic());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  // Shutdown comes before the error check, so anything it logs is counted too. The source outlives
  // the backend and must simply report that it is not playing.
  Audio::Shutdown();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
