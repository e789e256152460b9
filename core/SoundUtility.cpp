/*
 * Keeps two process-wide lists: the resource paths whose clips loaded, and handles to the audio
 * sources created here. Loading adds a path and unloading removes it, while the clip itself comes
 * from engine::Resources on every request. Sources are reused when idle and never destroyed here.
 */
#include "core/SoundUtility.h"

#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"

namespace {
// The transparent comparator lets a string_view be looked up without building a std::string.
std::set<std::string, std::less<>>& LoadedClips() {
  static std::set<std::string, std::less<>> paths;
  return paths;
}
std::vector<engine::Handle<engine::AudioSource>>& PooledAudioSources() {
  static std::vector<engine::Handle<engine::AudioSource>> sources;
  return sources;
}
}  // namespace

bool SoundUtility::ClipIsLoaded(std::string_view resPath) { return LoadedClips().count(resPath) > 0; }

engine::AudioClip* SoundUtility::GetClipOrLoad(std::string_view resPath) {
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(resPath);
  if (clip) {
    LoadedClips().emplace(resPath);
  } else {
    Log::Info("<color=#ff0000>Can't load audio clip from resources path </color>" + std::string(resPath));
  }
  return clip;
}

void SoundUtility::UnloadClip(std::string_view resPath) {
  auto it = LoadedClips().find(resPath);
  // A path that was not loaded through GetClipOrLoad is left alone.
  if (it == LoadedClips().end()) return;
  engine::Resources::Unload(resPath);
  LoadedClips().erase(it);
}

engine::AudioSource* SoundUtility::PoolAudioSource(engine::AudioClip* clip, bool loop, float volume, float pitch) {
  auto& pool = PooledAudioSources();
  // Handles of destroyed sources go first, since the loop below dereferences every entry.
  std::erase_if(pool, [](const engine::Handle<engine::AudioSource>& h) { return !h; });
  engine::AudioSource* source = nullptr;
  for (auto& h : pool) {
    if (!h->isPlaying()) {
      // The source is not reserved: until the caller plays it, another call can return the same
      // one.
      source = h.Get();
      break;
    }
  }
  if (!source) {
    engine::GameObject* go = engine::GameObject::Create("AudioSource");
    source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    engine::SceneManager::DontDestroyOnLoad(go);
    pool.emplace_back(source);
  }
  source->SetClip(clip);
  source->loop = loop;
  source->volume = volume;
  source->pitch = pitch;
  return source;
}
