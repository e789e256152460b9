/*
 * Plays short generated clips through a GameAudioManager, then checks how many copies sound and
 * which sources carry them. The fixture writes silent WAV files as resources, installs a fake
 * volume store and wakes a manager that has a music child and a source template. Tests then
 * request sounds and advance the engine with Step, where 64 frames make one second, because clips
 * end and sources come free only as frames pass. Results are read from the manager's counters,
 * from the source components under its object, from the store and from the captured log.
 */
#include "core/GameAudioManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ButtonSoundFx.h"
#include "core/IAudioVolumeStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;

// Keeps both volumes in memory and counts save requests. The fields are public, so a test can
// change a volume without going through the manager. The defaults differ, so a source that took
// the wrong volume would fail the checks for 1.0 on effects and 0.5 on music.
class FakeVolumeStore : public IAudioVolumeStore {
 public:
  float SoundValue() const override { return sound; }
  void SetSoundValue(float v) override { sound = v; }
  float MusicValue() const override { return music; }
  void SetMusicValue(float v) override { music = v; }
  void RequestSave() override { ++saves; }

  float sound = 1.0f;
  float music = 0.5f;
  int saves = 0;
};

// A silent mono 16-bit PCM file of `seconds` at 8000 Hz.
std::string Wav(double seconds) {
  // The fraction of a sample is cut off. The lengths used here give whole samples, which is why
  // tests can compare length() exactly: 0.25 s is 2000 samples and 4000 data bytes, and 0 s leaves
  // a bare 44-byte header.
  uint32_t samples = static_cast<uint32_t>(seconds * 8000);
  uint32_t data = samples * 2;
  std::string b;
  // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 8000
  // (0x1F40) is written as 40 1F 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  b += "RIFF";
  // The RIFF size counts what follows its own field, which is the 44-byte header less its first 8
  // bytes, plus the samples.
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);      // PCM
  u16(1);      // mono
  u32(8000);   // rate
  // 8000 samples a second at 2 bytes each; this and the block align must change along with the
  // rate, the channels or the bits.
  u32(16000);  // byte rate
  u16(2);      // block align
  u16(16);     // bits
  b += "data";
  u32(data);
  b.append(data, '\0');
  return b;
}

class AudioManagerTest : public CoreFixture {
 protected:
  // The base fixture goes first because WriteResource and the log belong to it. The store is
  // installed before the manager wakes, and the log is cleared last so that tests see only
  // messages from their own calls.
  void SetUp() override {
    CoreFixture::SetUp();
    WriteResource("AudioClips/Hit.wav", Wav(1.0));
    WriteResource("AudioClips/Long.wav", Wav(2.0));
    WriteResource("AudioClips/Blip.wav", Wav(0.0));
    WriteResource("AudioClips/Theme.wav", Wav(1.0));
    WriteResource("AudioClips/Theme2.wav", Wav(1.0));
    WriteResource("AudioClips/UI Tight 03.wav", Wav(0.25));
    WriteResource("AudioClips/UI Tight 04.wav", Wav(0.25));
    store = std::make_shared<FakeVolumeStore>();
    GameAudioManager::SetVolumeStore(store);
    manager = MakeManager("Audio");
    logs.Clear();
  }
  void TearDown() override {
    // The store is set on the class, not on one manager, so without this reset it would stay
    // installed for the next test.
    GameAudioManager::SetVolumeStore(nullptr);
    CoreFixture::TearDown();
  }

  // A manager with a music child and an inactive effect-source template child.
  GameAudioManager* MakeManager(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so the manager wakes at the final
    // SetActive(true) with its music source and template already assigned.
    go->SetActive(false);
    go->transform()->SetPosition({0, 10, 0});
    engine::GameObject* music = engine::GameObject::Create("Music");
    music->transform()->SetParent(go->transform(), false);
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->playOnAwake = false;
    engine::GameObject* fx = engine::GameObject::Create("FxTemplate");
    fx->SetActive(false);
    fx->transform()->SetParent(go->transform(), false);
    fx->AddComponent<engine::AudioSource>();  // plays on awake: the manager must switch that off
    auto* m = go->AddComponent<GameAudioManager>();
    m->musicAudioSource = musicSource;
    m->audioSourcePrefab = fx->GetComponent<engine::AudioSource>();
    go->SetActive(true);
    return m;
  }

  // The sources made from the template, in creation order.
  std::vector<engine::AudioSource*> EffectSources() const {
    // Walks the fixture's own manager, not one a test made later. Sources that have finished and
    // been switched off are included, which the tests on reuse and clean-up rely on.
    std::vector<engine::AudioSource*> out;
    for (engine::Transform* child : manager->transform()->children()) {
      auto* s = child->gameObject()->GetComponent<engine::AudioSource>();
      if (s && s != manager->musicAudioSource.Get() && s != manager->audioSourcePrefab.Get()) out.push_back(s);
    }
    return out;
  }

  // Steps until the clip's count drops below `count`; the number of frames it took, or -1.
  int StepUntilCountBelow(const char* clip, int count, int limit = 400) {
    // Steps before it looks, so the smallest result is 1 even if the count was already low. The
    // default limit is 400 frames, or 6.25 s, well beyond the longest clip of 2 s.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (manager->PlayingFxCount(clip) < count) return i;
    }
    return -1;
  }

  std::shared_ptr<FakeVolumeStore> store;
  GameAudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, SilentEffectsLoadAndPlayNothing) {
  // Written straight to the store, so the manager has to read the volume when the request comes
  // in.
  store->sound = 0.0f;
  manager->PlaySoundFx("Missing");
  manager->PlaySoundFx("Hit");
  GameAudioManager::SetVolumeStore(nullptr);  // no save loaded: both volumes read 0
  EXPECT_EQ(manager->SoundFxVolume(), 0.0f);
  EXPECT_EQ(manager->BgMusicVolume(), 0.0f);
  manager->PlaySoundFx("Hit");
  EXPECT_FALSE(logs.Has("Missing"));  // never tried
  EXPECT_EQ(manager->SourceCount(), 0u);
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 0);
}

// A repeat of the same clip needs a minimum gap. The dropped request must not take a source
// either, hence the check on SourceCount.
TEST_F(AudioManagerTest, SecondStartInTheSameFrameIsDropped) {
  manager->PlaySoundFx("Hit");
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
  EXPECT_EQ(manager->SourceCount(), 1u);
  Step(7);  // 0.109 s later a start is allowed again
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 2);
}

TEST_F(AudioManagerTest, AtMostFiveCopiesOfAClip) {
  // The starts fall on frames 0, 8, 16, 24 and 32. The clip lasts 64 frames, so at frame 40 all
  // five are still sounding and the sixth request is refused by the limit, not by the gap.
  for (int i = 0; i < 5; ++i) {
    manager->PlaySoundFx("Hit");
    Step(8);  // 0.125 s apart
  }
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 5);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 5);
  EXPECT_EQ(manager->SourceCount(), 5u);
  // The first copy ends one second after its start, 0.625 s from here.
  int frames = StepUntilCountBelow("Hit", 5);
  // The first copy began 40 frames ago, so 64 - 40 = 24 frames of it are left; up to two more are
  // allowed for noticing the end.
  EXPECT_GE(frames, 24);
  EXPECT_LE(frames, 26);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 5);
  EXPECT_EQ(manager->SourceCount(), 5u);  // the ended copy's source is reused
}

// Two clocks are at work: playback runs on real time, while the gap between starts of one clip is
// measured in game time. With the scale at 0 the gap never passes, even after the copy has ended.
TEST_F(AudioManagerTest, StoppedGameTimeBlocksARestartOfTheSameClip) {
  engine::Time::SetTimeScale(0.0);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
  // The copy plays out on real time, yet no game time has passed since its start.
  EXPECT_GT(StepUntilCountBelow("Hit", 1), 0);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 0);
  manager->PlaySoundFx("Long");  // another clip is not held back
  EXPECT_EQ(manager->PlayingFxCount("Long"), 1);
  engine::Time::SetTimeScale(1.0);
  Step(7);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
}

TEST_F(AudioManagerTest, WithEverySourceBusyARequestIsDroppedWithoutLeaking) {
  // Lifts the copy limit and the gap out of the way, so the cap of 30 sources is the only thing
  // left to stop a request.
  manager->maxSameFxAllow = 100;
  manager->minTimeBetweenSameFx = 0.0f;
  for (int i = 0; i < 30; ++i) manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->SourceCount(), 30u);
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 30);
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 30);
  EXPECT_EQ(manager->GetOrCreateSource(), nullptr);

  EXPECT_GT(StepUntilCountBelow("Hit", 1), 0);
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 0);
  // Finished sources are switched off but kept, so the next request reuses one and the total stays
  // at 30.
  for (engine::AudioSource* s : EffectSources()) EXPECT_FALSE(s->gameObject()->activeSelf());
  manager->PlaySoundFx("Hit");
  EXPECT_EQ(manager->SourceCount(), 30u);
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
}

TEST_F(AudioManagerTest, MissingClipIsTriedOnce) {
  manager->PlaySoundFx("Nope");
  // Ten frames are 0.156 s, longer than the gap, so the later requests are not dropped for coming
  // too soon. The single log entry therefore shows that the failed load was remembered.
  Step(10);
  manager->PlaySoundFx("Nope");
  Step(10);
  manager->PlaySoundFx("Nope");
  EXPECT_EQ(logs.Count("AudioClips/Nope"), 1);
  EXPECT_EQ(manager->GetOrLoadClip("Nope"), nullptr);
  EXPECT_EQ(manager->SourceCount(), 0u);
  EXPECT_EQ(manager->PlayingFxCount("Nope"), 0);
}

// The manager keeps the clips it found; an unload must not leave it playing a freed clip.
TEST_F(AudioManagerTest, KeptClipsAreLoadedAgainAfterAnUnload) {
  engine::AudioClip* first = manager->GetOrLoadClip("Hit");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager->GetOrLoadClip("Hit"), first);
  EXPECT_DOUBLE_EQ(first->length(), 1.0);

  // A changed file seen only through the reload proves the old pointer is not used.
  const struct {
    // Each case has its own length, and none equals the first 1.0 s, so a clip kept from an
    // earlier load would show up by its length.
    const char* what;
    void (*unload)();
    double seconds;
  } cases[] = {
      {"Unload of the clip", [] { engine::Resources::Unload("AudioClips/Hit"); }, 0.5},
      {"Unload of the folder", [] { engine::Resources::Unload("AudioClips"); }, 0.75},
      {"UnloadAll", [] { engine::Resources::UnloadAll(); }, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is replaced before the unload, so the next load can only find the new length.
    WriteResource("AudioClips/Hit.wav", Wav(c.seconds));
    c.unload();
    engine::AudioClip* again = manager->GetOrLoadClip("Hit");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, engine::Resources::Load<engine::AudioClip>("AudioClips/Hit"));
    EXPECT_DOUBLE_EQ(again->length(), c.seconds);
    manager->PlaySoundFx("Hit");
    Step();
    EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
    // Plays the copy out so that the next case starts from a count of 0. The shortest clip takes
    // 32 frames, which also clears the gap before the next start.
    ASSERT_GT(StepUntilCountBelow("Hit", 1), 0);
  }
  // A name that never loaded stays missing across unloads.
  EXPECT_EQ(manager->GetOrLoadClip("Nope"), nullptr);
  engine::Resources::UnloadAll();
  EXPECT_EQ(manager->GetOrLoadClip("Nope"), nullptr);
}

TEST_F(AudioManagerTest, SourceThatNeverStartsCountsAsEndedAfterOneFrame) {
  manager->PlaySoundFx("Blip");  // no length: it never reports playing
  EXPECT_EQ(manager->PlayingFxCount("Blip"), 1);
  Step();
  EXPECT_EQ(manager->PlayingFxCount("Blip"), 0);
  ASSERT_EQ(manager->SourceCount(), 1u);
  // Hands back the finished source without switching it on, so its cleared state can be inspected.
  // It is not started, so it remains free for the request below and SourceCount stays at 1.
  engine::AudioSource* source = manager->GetOrCreateSource();
  EXPECT_FALSE(source->gameObject()->activeSelf());
  EXPECT_EQ(source->clip(), nullptr);
  Step(7);
  manager->PlaySoundFx("Blip");
  EXPECT_EQ(manager->PlayingFxCount("Blip"), 1);
  EXPECT_EQ(manager->SourceCount(), 1u);
}

TEST_F(AudioManagerTest, EffectSourceIsSetUpForItsPlaceAndClearedAfterwards) {
  // A request with a position gets a partly spatial source at that point, with a blend of 0.6; one
  // without a position gets a flat source with a blend of 0.
  manager->PlaySoundFx("Hit", {3, 0, 0});
  ASSERT_EQ(manager->SourceCount(), 1u);
  Step(7);
  manager->PlaySoundFx("Long");  // at the manager's own place
  ASSERT_EQ(manager->SourceCount(), 2u);
  std::vector<engine::AudioSource*> sources = EffectSources();
  ASSERT_EQ(sources.size(), 2u);
  engine::AudioSource* placed = sources[0];
  engine::AudioSource* flat = sources[1];
  EXPECT_FLOAT_EQ(placed->spatialBlend, 0.6f);
  EXPECT_TRUE(placed->transform()->position() == engine::Vector3(3, 0, 0));
  EXPECT_FLOAT_EQ(flat->spatialBlend, 0.0f);
  EXPECT_FALSE(placed->playOnAwake);
  EXPECT_FALSE(placed->loop);
  EXPECT_FLOAT_EQ(placed->volume, 1.0f);
  EXPECT_TRUE(placed->isPlaying());
  ASSERT_NE(placed->clip(), nullptr);
  EXPECT_EQ(placed->clip()->name(), "Hit");

  // Only the finished source is cleared and switched off; "Long" lasts 2 s and is still sounding
  // at this point.
  EXPECT_GT(StepUntilCountBelow("Hit", 1), 0);
  EXPECT_FALSE(placed->gameObject()->activeSelf());
  EXPECT_EQ(placed->clip(), nullptr);
}

TEST_F(AudioManagerTest, NewerMusicRequestTakesOverTheSource) {
  engine::AudioSource* music = manager->musicAudioSource.Get();
  // Both requests come in the same frame, and the later one must win on the single music source.
  manager->PlayBgMusic("Theme");
  manager->PlayBgMusic("Theme2");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_FLOAT_EQ(music->spatialBlend, 0.0f);
  // 200 frames are 3.125 s, over three lengths of the 1 s clip.
  Step(200);  // loops well past one length
  EXPECT_TRUE(music->isPlaying());
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->name(), "Theme2");

  // Stopped behind the manager's back: within two frames it must notice, drop the clip and switch
  // off the music child, but not its own object.
  music->Stop();
  Step(2);
  EXPECT_EQ(music->clip(), nullptr);
  EXPECT_FALSE(music->gameObject()->activeSelf());
  EXPECT_TRUE(manager->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, VolumeWritesAreStoredAppliedAndSavedOnlyWhenChanged) {
  manager->PlaySoundFx("Hit");
  // "Hit" is still playing, so this gives a second, idle source. The volume loop below then covers
  // a busy source and an idle one.
  engine::AudioSource* source = manager->GetOrCreateSource();
  ASSERT_NE(source, nullptr);
  manager->SetSoundFxVolume(0.25f);
  // Same value again: it must not ask for another save, so the count stays at 1 until the music
  // volume changes.
  manager->SetSoundFxVolume(0.25f);
  EXPECT_FLOAT_EQ(store->sound, 0.25f);
  EXPECT_EQ(store->saves, 1);
  for (engine::AudioSource* s : EffectSources()) EXPECT_FLOAT_EQ(s->volume, 0.25f);
  manager->SetBgMusicVolume(0.75f);
  EXPECT_FLOAT_EQ(manager->musicAudioSource->volume, 0.75f);
  EXPECT_EQ(store->saves, 2);

  // Applying a volume stores nothing.
  manager->SetMusicVolumValue(0.1f);
  EXPECT_FLOAT_EQ(manager->musicAudioSource->volume, 0.1f);
  EXPECT_FLOAT_EQ(store->music, 0.75f);
}

TEST_F(AudioManagerTest, OneManagerPersistsAndDuplicatesGoAway) {
  EXPECT_EQ(GameAudioManager::Current(), manager);
  EXPECT_EQ(manager->gameObject()->scene(), engine::SceneManager::PersistentScene());
  GameAudioManager* second = MakeManager("Audio2");
  // A handle turns false once its object is destroyed, whereas the raw pointer would dangle after
  // the Step.
  engine::Handle<GameAudioManager> secondHandle = second;
  Step();
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(GameAudioManager::Current(), manager);

  engine::SceneManager::LoadSceneNow("CoreTestOther");
  EXPECT_EQ(GameAudioManager::Current(), manager);
}

TEST_F(AudioManagerTest, RandomPickPlaysOneOfTheNames) {
  manager->PlayRandomSFX({});
  // An empty list must be accepted and take no source.
  EXPECT_EQ(manager->SourceCount(), 0u);
  manager->PlayRandomSFX({"Hit", "Long"});
  // Either name may be picked, so only the sum is certain.
  EXPECT_EQ(manager->PlayingFxCount("Hit") + manager->PlayingFxCount("Long"), 1);
}

TEST_F(AudioManagerTest, ButtonClickPlaysItsOwnClipOrTheDefaultPair) {
  auto makeButton = [](const char* name, std::vector<std::string> clips) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({7, 0, 0});
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<ButtonSoundFx>()->soundFx = std::move(clips);
    return button;
  };
  engine::Button* own = makeButton("Own", {"Hit"});
  engine::Button* plain = makeButton("Plain", {});

  own->Press();
  EXPECT_EQ(manager->PlayingFxCount("Hit"), 1);
  ASSERT_EQ(EffectSources().size(), 1u);
  EXPECT_TRUE(EffectSources()[0]->transform()->position() == engine::Vector3(7, 0, 0));

  plain->Press();
  EXPECT_EQ(manager->PlayingFxCount("UI Tight 03") + manager->PlayingFxCount("UI Tight 04"), 1);
  ASSERT_EQ(EffectSources().size(), 2u);
  EXPECT_FLOAT_EQ(EffectSources()[1]->spatialBlend, 0.0f);  // at the manager's own place

  // Without a manager a click is silent.
  engine::Destroy(manager->gameObject());
  // Destruction has taken effect after this frame. The fixture's manager pointer must not be used
  // from here on, so the check goes through Current().
  Step();
  EXPECT_EQ(GameAudioManager::Current(), nullptr);
  // Nothing is asserted after this press; the test passes if it returns without a crash.
  own->Press();
}

}  // namespace
