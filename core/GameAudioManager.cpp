/*
 * Plays sound effects through a pool of reusable sources and background music through one
 * dedicated source. A request looks its clip up by name in a cache, then starts a coroutine that
 * sets up the source, waits for playback to end and cleans up. Effects are limited by the number
 * of equal clips playing, the time between their starts and the size of the pool; a request over a
 * limit is dropped, not queued. Music requests are numbered so that a newer one takes the source
 * from an older one. Volumes live in an external store shared by the whole process.
 */
#include "core/GameAudioManager.h"

#include <algorithm>

#include "core/IAudioVolumeStore.h"
#include "data/ConfigConstants.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/ResourceSerial.h"
#include "engine/io/Resources.h"

ENGINE_REGISTER_COMPONENT(GameAudioManager, "GameAudioManager");

namespace {
std::shared_ptr<IAudioVolumeStore>& Store() {
  static std::shared_ptr<IAudioVolumeStore> store;
  return store;
}
}  // namespace

// Holds one effect's claim: its count of the clip and its source. Released when the effect ends and
// also when its routine is cancelled, so neither a count nor a source leaks.
struct GameAudioManager::FxTicket {
  engine::Handle<GameAudioManager> owner;
  int* count;  // the clip's entry in the owner's counts (entries are never removed)
  engine::Handle<engine::AudioSource> source;
  // Kept beside the handle because the handle yields null once the source is destroyed, and the
  // address is still needed to take the entry out of heldSources. It is only compared, never
  // dereferenced.
  const engine::AudioSource* held = nullptr;

  FxTicket(GameAudioManager* manager, int* clipCount) : owner(manager), count(clipCount) {}
  FxTicket(const FxTicket&) = delete;
  FxTicket& operator=(const FxTicket&) = delete;

  void Hold(engine::AudioSource* s) {
    source = s;
    held = s;
    if (GameAudioManager* m = owner.Get()) m->heldSources.push_back(s);
  }

  ~FxTicket() {
    GameAudioManager* m = owner.Get();
    if (!m) return;
    if (*count > 0) --*count;
    if (held) std::erase(m->heldSources, held);
    if (engine::AudioSource* s = source.Get()) {
      s->SetClip(nullptr);
      // A source sitting on the manager's own object must not switch that object off, as this
      // would deactivate the manager too.
      if (s->gameObject() != m->gameObject()) s->gameObject()->SetActive(false);
    }
  }
};

// Copies the configured fields only; clip cache, pooled sources, claims and counters belong to one
// instance and are not shared with a copy.
GameAudioManager::GameAudioManager(const GameAudioManager& o)
    : Behaviour(o),
      musicAudioSource(o.musicAudioSource),
      audioSourcePrefab(o.audioSourcePrefab),
      maxSameFxAllow(o.maxSameFxAllow),
      minTimeBetweenSameFx(o.minTimeBetweenSameFx) {}

void GameAudioManager::SetVolumeStore(std::shared_ptr<IAudioVolumeStore> store) { Store() = std::move(store); }
IAudioVolumeStore* GameAudioManager::VolumeStore() { return Store().get(); }

void GameAudioManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("musicAudioSource", musicAudioSource);
  v("audioSourcePrefab", audioSourcePrefab);
  v("maxSameFxAllow", maxSameFxAllow);
  v("minTimeBetweenSameFx", minTimeBetweenSameFx);
}

void GameAudioManager::Awake() {
  GameAudioManager* held = current_.Get();
  // The first live manager stays and a later one destroys its own object, so loading a scene that
  // contains another manager does not replace the survivor.
  if (held && held != this) {
    engine::Destroy(gameObject());
    return;
  }
  current_ = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void GameAudioManager::OnDestroy() {
  // The check matters when a duplicate is destroyed: it must not clear the reference to the
  // surviving manager.
  if (current_.Get() == this) current_ = nullptr;
}

float GameAudioManager::SoundFxVolume() const {
  IAudioVolumeStore* store = VolumeStore();
  // Without a store the volume is 0, which makes PlaySoundFx return before it loads anything.
  return store ? store->SoundValue() : 0.0f;
}

void GameAudioManager::SetSoundFxVolume(float value) {
  IAudioVolumeStore* store = VolumeStore();
  // An unchanged value returns early, so repeated calls with the same value request no save.
  if (!store || store->SoundValue() == value) return;
  store->SetSoundValue(value);
  SetSoundVolumValue(value);
  store->RequestSave();
}

float GameAudioManager::BgMusicVolume() const {
  IAudioVolumeStore* store = VolumeStore();
  return store ? store->MusicValue() : 0.0f;
}

void GameAudioManager::SetBgMusicVolume(float value) {
  IAudioVolumeStore* store = VolumeStore();
  if (!store || store->MusicValue() == value) return;
  store->SetMusicValue(value);
  SetMusicVolumValue(value);
  store->RequestSave();
}

void GameAudioManager::SetSoundVolumValue(float value) {
  for (auto& h : sourceInstances)
    if (engine::AudioSource* s = h.Get()) s->volume = value;
}

void GameAudioManager::SetMusicVolumValue(float value) {
  if (engine::AudioSource* s = musicAudioSource.Get()) s->volume = value;
}

// Returns null for an unknown clip. A failed first lookup is remembered as well, so that name is
// not searched again, even after an unload. For a found clip the stored pointer is used only while
// the unload serial matches, since an unload may have invalidated it.
engine::AudioClip* GameAudioManager::GetOrLoadClip(std::string_view clipName) {
  const uint64_t serial = engine::ResourceUnloadSerial();
  auto it = clipsLib.find(clipName);
  if (it != clipsLib.end()) {
    KnownClip& known = it->second;
    if (!known.found) return nullptr;
    // Effects ask for clips every few frames: the resource cache is searched again only after an unload.
    if (known.serial != serial) {
      known.clip = engine::Resources::Load<engine::AudioClip>(ClipPath(clipName));
      known.serial = serial;
    }
    return known.clip;
  }
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(ClipPath(clipName));
  clipsLib.emplace(std::string(clipName), KnownClip{clip != nullptr, clip, serial});
  return clip;
}

const std::string& GameAudioManager::ClipPath(std::string_view clipName) {
  // Reuses one member string to avoid building a new one per lookup; the returned reference holds
  // its text only until the next call.
  return clipPath_.assign(kClipFolder).append(clipName);
}

void GameAudioManager::PreloadClips() {
  const std::string_view folder(kClipFolder, std::char_traits<char>::length(kClipFolder) - 1);
  for (engine::AudioClip* clip : engine::Resources::LoadAll<engine::AudioClip>(folder)) clip->chunk();
}

void GameAudioManager::PlaySoundFx(std::string_view name, engine::Vector3 position) {
  if (SoundFxVolume() <= 0.0f) return;
  engine::AudioClip* clip = GetOrLoadClip(name);
  if (!clip || !isActiveAndEnabled()) return;
  StartCoroutine(PlayFxRoutine(clip, position));
}

void GameAudioManager::PlaySoundFx(std::string_view name) { PlaySoundFx(name, transform()->position()); }

void GameAudioManager::PlayRandomSFX(const std::vector<std::string>& names, engine::Vector3 position) {
  if (names.empty()) return;
  // The pick indexes the list directly, which is why an empty list has to return first.
  int pick = engine::Random::Cosmetic().Range(0, static_cast<int>(names.size()));
  PlaySoundFx(names[static_cast<size_t>(pick)], position);
}

void GameAudioManager::PlayRandomSFX(const std::vector<std::string>& names) {
  PlayRandomSFX(names, transform()->position());
}

void GameAudioManager::PlayBgMusic(std::string_view name) {
  engine::AudioClip* clip = GetOrLoadClip(name);
  if (!clip || !isActiveAndEnabled()) return;
  // The name is copied because the routine can outlive the caller's view. Raising the number here
  // retires the routine of the previous request, while a missing clip returns earlier and leaves
  // the current music alone.
  StartCoroutine(PlayMusicRoutine(std::string(name), ++musicRequest));
}

bool GameAudioManager::IsHeld(const engine::AudioSource* source) const {
  return std::find(heldSources.begin(), heldSources.end(), source) != heldSources.end();
}

engine::AudioSource* GameAudioManager::GetOrCreateSource() {
  // Destroyed sources go first, so the loop below can use each pointer without a null test and
  // they do not count towards the limit.
  std::erase_if(sourceInstances, [](const engine::Handle<engine::AudioSource>& h) { return !h; });
  for (auto& h : sourceInstances) {
    engine::AudioSource* s = h.Get();
    // Not playing is not enough: a source may be claimed by an effect that is still waiting a
    // frame for playback to start.
    if (!s->isPlaying() && !IsHeld(s)) return s;
  }
  if (static_cast<int>(sourceInstances.size()) >= ConfigConstants::LimitSoundPlayingNumber) return nullptr;

  engine::GameObject* go = nullptr;
  if (engine::AudioSource* prefab = audioSourcePrefab.Get()) {
    engine::GameObject* templateGo = prefab->gameObject();
    // Copied inactive so it cannot start playing on its own when it wakes.
    bool wasActive = templateGo->activeSelf();
    if (wasActive) templateGo->SetActive(false);
    go = engine::Instantiate(templateGo, transform());
    if (wasActive) templateGo->SetActive(true);
  } else {
    go = engine::GameObject::Create("AudioSource", gameObject()->scene());
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    go->AddComponent<engine::AudioSource>();
  }
  engine::AudioSource* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) return nullptr;
  source->playOnAwake = false;
  source->volume = SoundFxVolume();
  // New sources rest inactive; PlayFxRoutine activates the object just before it calls Play.
  go->SetActive(false);
  sourceInstances.emplace_back(source);
  return source;
}

int GameAudioManager::PlayingFxCount(std::string_view clipName) const {
  auto it = fxCounters_.find(clipName);
  return it == fxCounters_.end() ? 0 : it->second.playing;
}

engine::Routine GameAudioManager::PlayFxRoutine(engine::AudioClip* clip, engine::Vector3 position) {
  // The clip is used only before the first wait, in the frame that asked for it.
  const std::string& clipName = clip->name();
  double now = engine::Time::time();
  auto it = fxCounters_.find(clipName);
  if (it != fxCounters_.end()) {
    const double since = now - it->second.lastStart;
    // Leaves before any count is taken, so there is nothing to give back. With maxSameFxAllow at
    // 3, a fourth request for a clip is dropped while three are playing.
    if (it->second.playing >= maxSameFxAllow || since < minTimeBetweenSameFx) co_return;
    ++it->second.playing;
  } else {
    it = fxCounters_.emplace(clipName, FxCounter{1, now}).first;
  }
  // Set before a source is sought, so an effect dropped for lack of one still starts the minimum
  // interval.
  it->second.lastStart = now;

  // As a local of the coroutine, the ticket is released on every exit from here on, including
  // destruction of a suspended routine.
  FxTicket ticket(this, &it->second.playing);
  engine::AudioSource* source = GetOrCreateSource();
  if (!source) co_return;  // dropped; the ticket gives the count back
  ticket.Hold(source);

  source->transform()->SetPosition(position);
  source->SetClip(clip);
  source->loop = false;
  // An effect at the manager's own position, as when no position is passed, plays without spatial
  // effect; any other is partly positioned.
  source->spatialBlend = position == transform()->position() ? 0.0f : 0.6f;
  source->volume = SoundFxVolume();
  source->gameObject()->SetActive(true);
  source->Play();

  engine::Handle<engine::AudioSource> h = source;
  // A source that has not started one frame after its request counts as ended.
  if (!source->isPlaying()) {
    co_await engine::NextFrame{};
    if (!h || !h->isPlaying()) co_return;
  }
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  engine::WaitWhile playing{[h] { return h && h->isPlaying(); }};
  // The condition tests the handle first, so a source destroyed in the middle of playback ends the
  // wait.
  co_await playing;
}

engine::Routine GameAudioManager::PlayMusicRoutine(std::string clipName, unsigned request) {
  engine::AudioSource* source = musicAudioSource.Get();
  engine::AudioClip* clip = GetOrLoadClip(clipName);
  if (!source || !clip) co_return;
  source->SetClip(clip);
  // Looping music does not run out by itself, so the wait below lasts until the source stops or is
  // destroyed, or a newer request arrives.
  source->loop = true;
  source->volume = BgMusicVolume();
  source->spatialBlend = 0.0f;
  source->gameObject()->SetActive(true);
  source->Play();

  engine::Handle<engine::AudioSource> h = source;
  engine::Handle<GameAudioManager> self = this;
  if (!source->isPlaying()) {
    co_await engine::NextFrame{};
  }
  // A newer request takes the source over: clearing it is then that request's job.
  engine::WaitWhile playing{[h, self, request] { return self && self->musicRequest == request && h && h->isPlaying(); }};
  co_await playing;
  // If request 1 is playing and request 2 arrives, routine 1 wakes, finds 2 and leaves without
  // touching the clip that routine 2 has set.
  if (musicRequest != request || !h) co_return;
  h->SetClip(nullptr);
  if (h->gameObject() != gameObject()) h->gameObject()->SetActive(false);
}
