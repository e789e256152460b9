// Scene loading: single and additive loads, async progress, listeners, objects that persist across
// loads, and reproducible headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Destroy;
using engine::GameObject;
using engine::Handle;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;

// The order of entries is what tests compare. The list is static and survives each test, so SetUp
// empties it.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

struct Marker : engine::Behaviour {
  // Lets a scene-loaded listener check that the object woke before the listener was called.
  bool awake = false;
  void Awake() override {
    awake = true;
    Events().push_back(name() + ".Awake");
  }
  void OnDestroy() override { Events().push_back(name() + ".OnDestroy"); }
};

// Keeps one instance across loads: a later copy finds the first and removes itself.
struct Single : engine::Behaviour {
  // Counts each copy that wakes, including those that remove themselves at once. It is static, so
  // SetUp sets it back to zero.
  static inline int awakes = 0;
  std::vector<std::string> markersSeenAtAwake;
  int updates = 0;
  void Awake() override {
    ++awakes;
    Events().push_back("Single.Awake");
    // Taken before the search for another copy, so the list is filled whether this copy stays or
    // goes.
    for (Marker* m : engine::FindObjectsOfType<Marker>(true)) markersSeenAtAwake.push_back(m->name());
    for (Single* other : engine::FindObjectsOfType<Single>()) {
      if (other != this) {
        Destroy(gameObject());
        // Leaving here keeps the duplicate out of the persistent scene; only a copy that found no
        // other gets to the call below.
        return;
      }
    }
    SceneManager::DontDestroyOnLoad(gameObject());
  }
  void Update() override { ++updates; }
};

class SceneTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Events().clear();
    Single::awakes = 0;
  }
  static GameObject* MakeMarker(const std::string& name) {
    // The name is set before the component is added, because Marker writes it to the log when it
    // wakes.
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Marker>();
    return go;
  }
  // Keeps the order in which the engine finds the objects. Tests compare whole lists, so they
  // check search order as well as presence.
  static std::vector<std::string> MarkerNames() {
    std::vector<std::string> out;
    for (Marker* m : engine::FindObjectsOfType<Marker>()) out.push_back(m->name());
    return out;
  }
};

TEST_F(SceneTest, SingleInstanceSurvivesReloadsOfItsOwnScene) {
  // Static, so the scene builder can use it without a capture and does not depend on this
  // function's stack. The reset below matters when the test runs more than once in a process.
  static int generation = 0;
  generation = 0;
  SceneManager::RegisterScene("SceneTestSingle", [](Scene&) {
    ++generation;
    // The number tells which load made the marker: a leftover from load 1 would show up as
    // "Before1" after load 2.
    MakeMarker("Before" + std::to_string(generation));
    GameObject* manager = GameObject::Create("Manager");
    GameObject::Create("ManagerChild")->transform()->SetParent(manager->transform());
    manager->AddComponent<Single>();
    MakeMarker("After" + std::to_string(generation));
  });
  SceneManager::LoadSceneNow("SceneTestSingle");
  auto found = engine::FindObjectsOfType<Single>();
  ASSERT_EQ(found.size(), 1u);
  Handle<Single> first(found[0]);
  EXPECT_EQ(first->gameObject()->scene(), SceneManager::PersistentScene());
  // After1 is created after the manager and is still seen, so the whole scene is built before
  // Awake runs on its objects.
  EXPECT_EQ(first->markersSeenAtAwake, (std::vector<std::string>{"Before1", "After1"}));

  for (int reload = 2; reload <= 3; ++reload) {
    SCOPED_TRACE(reload);
    Events().clear();
    Step(1);
    // Only requests the load; it takes place within the next Step. LoadSceneNow above had its
    // objects ready on return.
    SceneManager::LoadScene("SceneTestSingle");
    Step(1);
    // The old scene's objects were gone before the new copy woke.
    auto destroyedOld = std::find(Events().begin(), Events().end(), "Before" + std::to_string(reload - 1) + ".OnDestroy");
    // The log was cleared for this reload and the surviving copy does not wake again, so this
    // entry comes from the new copy.
    auto newAwake = std::find(Events().begin(), Events().end(), "Single.Awake");
    ASSERT_NE(destroyedOld, Events().end());
    ASSERT_NE(newAwake, Events().end());
    EXPECT_LT(destroyedOld - Events().begin(), newAwake - Events().begin());

    auto singles = engine::FindObjectsOfType<Single>();
    ASSERT_EQ(singles.size(), 1u);
    EXPECT_TRUE(first);
    // The survivor must be the very same instance, not a new copy that took its place.
    EXPECT_EQ(singles[0], first.Get());
    EXPECT_NE(GameObject::Find("Manager/ManagerChild"), nullptr);
    EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"Before" + std::to_string(reload), "After" + std::to_string(reload)}));
    Step(1);
    // Only the first copy is ever woken into a second frame.
    EXPECT_EQ(engine::FindObjectsOfType<Single>().size(), 1u);
    // Just the first manager is a root here: its child hangs below it, and the later copies left
    // nothing behind.
    EXPECT_EQ(SceneManager::PersistentScene()->rootCount(), 1);
  }
  // One for the first load and one for each of the two reloads, whose copies woke and then
  // destroyed themselves.
  EXPECT_EQ(Single::awakes, 3);
  // Three steps in each of two reloads. The survivor updates in all of them, including the frame
  // in which the scene is replaced.
  EXPECT_EQ(first->updates, 6);
}

TEST_F(SceneTest, NewScenesCopyNeverSeesTheOldScenesObjects) {
  SceneManager::RegisterScene("SceneTestOld", [](Scene&) {
    MakeMarker("Old");
    GameObject* kept = MakeMarker("OldKept");
    SceneManager::DontDestroyOnLoad(kept);
  });
  SceneManager::RegisterScene("SceneTestNew", [](Scene&) {
    GameObject::Create("Seeker")->AddComponent<Single>();
    MakeMarker("New");
  });
  SceneManager::LoadSceneNow("SceneTestOld");
  Step(1);
  SceneManager::LoadScene("SceneTestNew");
  Step(1);
  auto* seeker = engine::FindObjectOfType<Single>();
  ASSERT_NE(seeker, nullptr);
  // Persistent objects are found, the old scene's are not, and the whole new scene is there (built
  // before anything wakes).
  EXPECT_EQ(seeker->markersSeenAtAwake, (std::vector<std::string>{"New", "OldKept"}));
}

TEST_F(SceneTest, ObjectsSpawnedWhileASceneUnloadsGoWithIt) {
  struct Spawner : Marker {
    void OnDestroy() override {
      Marker::OnDestroy();
      // Creates an object while its own scene is being taken down. It must not slip into the scene
      // that comes next.
      MakeMarker("Orphan");
    }
  };
  SceneManager::RegisterScene("SceneTestSpawner", [](Scene&) { GameObject::Create("Spawner")->AddComponent<Spawner>(); });
  SceneManager::RegisterScene("SceneTestAfter", [](Scene&) { MakeMarker("After"); });
  SceneManager::LoadSceneNow("SceneTestSpawner");
  Step(1);
  SceneManager::LoadScene("SceneTestAfter");
  Step(3);
  EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"After"}));
  // The orphan wakes like any other object and is then destroyed with the old scene. Counting
  // exactly one of each event rules out both a skipped and a repeated OnDestroy.
  for (auto& s : {"Spawner.OnDestroy", "Orphan.Awake", "Orphan.OnDestroy"})
    EXPECT_EQ(std::count(Events().begin(), Events().end(), s), 1) << s;
}

TEST_F(SceneTest, AdditiveScenesAreSearchedInLoadOrderAndUnloadAlone) {
  SceneManager::RegisterScene("SceneTestA", [](Scene&) {
    MakeMarker("A1");
    MakeMarker("A2");
  });
  SceneManager::RegisterScene("SceneTestB", [](Scene&) { MakeMarker("B1"); });
  std::vector<std::string> loaded, unloaded;
  int loadedId = SceneManager::AddSceneLoaded([&](Scene* s, LoadSceneMode mode) {
    // Listeners run after the scene woke.
    auto roots = s->GetRootGameObjects();
    Marker* m = roots.empty() ? nullptr : roots[0]->GetComponent<Marker>();
    // Packs three facts into one string: the scene's name, "+" for an additive load, and
    // "(asleep)" if the first root has no woken marker. "SceneTestB+" thus means loaded additively
    // and already awake.
    loaded.push_back(s->name() + (mode == LoadSceneMode::Additive ? "+" : "") + (m && m->awake ? "" : "(asleep)"));
  });
  int unloadedId = SceneManager::AddSceneUnloaded([&](const std::string& n) { unloaded.push_back(n); });

  SceneManager::LoadSceneNow("SceneTestA");
  GameObject* keeper = MakeMarker("Kept");
  SceneManager::DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("SceneTestB", LoadSceneMode::Additive);
  Step(1);
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  // An additive load leaves the active scene as it was, and new objects go into the active scene.
  // InA and InB below land in different scenes only because SetActiveScene is called between them.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneTestA");
  // Loaded scenes come in load order and the persistent scene last, so Kept follows B1 although it
  // was created first.
  EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"A1", "A2", "B1", "Kept"}));
  EXPECT_EQ(GameObject::Create("InA")->scene()->name(), "SceneTestA");
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("SceneTestB")));
  EXPECT_EQ(GameObject::Create("InB")->scene()->name(), "SceneTestB");

  Handle<GameObject> a1(GameObject::Find("A1"));
  auto op = SceneManager::UnloadSceneAsync("SceneTestA");
  Step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(a1);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneTestB");
  EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"B1", "Kept"}));
  EXPECT_NE(GameObject::Find("InB"), nullptr);
  EXPECT_EQ(GameObject::Find("InA"), nullptr);

  EXPECT_EQ(loaded, (std::vector<std::string>{"SceneTestA", "SceneTestB+"}));
  // The first entry comes from the single load of SceneTestA, which replaced the fixture's own
  // scene.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"EngineFixtureEmpty", "SceneTestA"}));
  // The listeners hold references to this test's local vectors, so they must be removed before it
  // returns. The load that follows shows that neither is called any more.
  SceneManager::RemoveListener(loadedId);
  SceneManager::RemoveListener(unloadedId);
  SceneManager::LoadSceneNow("SceneTestA");
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_EQ(unloaded.size(), 2u);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  SceneManager::RegisterScene("SceneTestAsync", [](Scene&) { MakeMarker("Loaded"); });
  for (bool holdActivation : {false, true}) {
    SCOPED_TRACE(holdActivation ? "held" : "free");
    // Clears away the object the previous pass loaded; otherwise the check that "Loaded" is absent
    // would fail from the first frame.
    SceneManager::LoadSceneNow("EngineFixtureEmpty");
    int completions = 0;
    auto op = SceneManager::LoadSceneAsync("SceneTestAsync");
    // Set before the first frame runs, so the load cannot activate ahead of the hold.
    op->allowSceneActivation = !holdActivation;
    op->completed = [&](engine::AsyncOperation& o) {
      ++completions;
      EXPECT_TRUE(o.isDone());
    };
    float last = op->progress();
    EXPECT_EQ(last, 0.0f);
    int frames = 0;
    // The limit turns a load that never completes into a failed assertion below instead of an
    // endless loop.
    while (!op->isDone() && frames < 20) {
      Step(1);
      ++frames;
      // The checks below hold only for an unfinished load: once it is done, the object exists and
      // progress is 1.
      if (op->isDone()) break;
      EXPECT_EQ(GameObject::Find("Loaded"), nullptr);
      EXPECT_GE(op->progress(), last);
      EXPECT_LE(op->progress(), 0.9f);
      last = op->progress();
      if (holdActivation && frames == 10) {
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // ready, waiting for permission
        op->allowSceneActivation = true;
      }
    }
    ASSERT_TRUE(op->isDone());
    // Permission is given after frame 10, so the held load activates in frame 11. The free one
    // takes just the engine's fixed number of loading frames.
    EXPECT_EQ(frames, holdActivation ? 11 : engine::SceneManager::kAsyncLoadFrames);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(GameObject::Find("Loaded"), nullptr);
    // Further frames show that the completion callback is not called again for a finished
    // operation.
    Step(2);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  enginetest::LogCapture logs;
  MakeMarker("Here");
  SceneManager::LoadScene("SceneTestNoSuchScene");
  auto op = SceneManager::LoadSceneAsync("SceneTestNoSuchScene");
  // A failed request still gives back an operation, already done, so code that waits on it ends at
  // once instead of hanging.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(SceneManager::LoadSceneNow("SceneTestNoSuchScene"));
  Step(2);
  EXPECT_TRUE(logs.HasError("SceneTestNoSuchScene"));
  EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"Here"}));
}

TEST_F(SceneTest, DontDestroyOnLoadOnAChildMovesItsWholeTree) {
  GameObject* root = MakeMarker("Root");
  GameObject* child = MakeMarker("Child");
  child->transform()->SetParent(root->transform());
  // Called on the child, yet the root moves too: a tree stays in one scene, so the move applies
  // from the top down.
  SceneManager::DontDestroyOnLoad(child);
  EXPECT_EQ(root->scene(), SceneManager::PersistentScene());
  EXPECT_EQ(child->scene(), SceneManager::PersistentScene());
  SceneManager::LoadSceneNow("EngineFixtureEmpty");
  Step(1);
  EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"Root", "Child"}));
}

// --- reproducible headless runs ---

struct Walker : engine::Behaviour {
  engine::Vector3 velocity;
  // Values in a braced list are evaluated left to right, so x draws before z on every run. The
  // sequence of draws must stay fixed for runs to repeat.
  void Start() override { velocity = {engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f)}; }
  void Update() override {
    if (engine::Random::Range(0, 100) < 5) velocity = engine::Random::onUnitSphere() * engine::Random::Range(0.5f, 2.0f);
    transform()->Translate(velocity * static_cast<float>(engine::Time::deltaTime()), engine::Transform::Space::World);
    // Now and then a walker is replaced by a new one where it stands.
    if (engine::Random::Range(0, 200) == 0) {
      GameObject* next = GameObject::Create("Walker");
      next->transform()->SetPosition(transform()->position());
      next->AddComponent<Walker>();
      // The replacement is a new object, so runs match only if creation, destruction and search
      // order repeat as well as the numbers.
      Destroy(gameObject());
    }
  }
};

using Frames = std::vector<std::vector<engine::Vector3>>;

Frames RunWalkers(uint64_t seed) {
  SceneManager::RegisterScene("SceneTestWalkers", [](Scene&) {
    for (int i = 0; i < 16; ++i) {
      GameObject* go = GameObject::Create("Walker");
      go->transform()->SetPosition({engine::Random::Range(-10.0f, 10.0f), 0.0f, engine::Random::Range(-10.0f, 10.0f)});
      go->AddComponent<Walker>();
    }
  });
  // A separate engine for each run, nested on the fixture's and destroyed on return, so no objects
  // or clock carry over. Both runs get the same frame time, which the movement depends on.
  engine::Engine e(engine::EngineConfig{false, enginetest::kDt});
  // Seeding must come before the load, because the scene builder already draws the starting
  // positions.
  engine::Random::InitState(seed);
  SceneManager::LoadSceneNow("SceneTestWalkers");
  Frames frames;
  for (int f = 0; f < 300; ++f) {
    e.Frame();
    std::vector<engine::Vector3> state;
    // Positions are kept in search order, so two runs with the same walkers in a different order
    // count as different.
    for (Walker* w : engine::FindObjectsOfType<Walker>()) state.push_back(w->transform()->position());
    frames.push_back(std::move(state));
  }
  return frames;
}

// Stricter than comparing floats: 0.0 and -0.0 differ here, and so does a last-bit rounding
// change. The frame counts and walker counts are compared first, so memcmp stays inside both
// buffers.
bool BitwiseEqual(const Frames& a, const Frames& b) {
  if (a.size() != b.size()) return false;
  for (size_t f = 0; f < a.size(); ++f) {
    if (a[f].size() != b[f].size()) return false;
    // The data pointer of an empty vector may be null, which memcmp must not be given even for
    // zero bytes.
    if (!a[f].empty() && std::memcmp(a[f].data(), b[f].data(), a[f].size() * sizeof(engine::Vector3)) != 0) return false;
  }
  return true;
}

TEST_F(SceneTest, SameSeedGivesTheSameRunFrameByFrame) {
  Frames first = RunWalkers(1234);
  Frames second = RunWalkers(1234);
  // A different seed has to give a different run. Without this check, the test would also pass if
  // the seed had no effect.
  Frames other = RunWalkers(4321);
  ASSERT_EQ(first.size(), 300u);
  EXPECT_TRUE(BitwiseEqual(first, second));
  EXPECT_FALSE(BitwiseEqual(first, other));
  // The run moved: the state is not trivially constant.
  EXPECT_FALSE(BitwiseEqual(Frames(first.begin(), first.begin() + 1), Frames(first.end() - 1, first.end())));
}

}  // namespace
