// Identity and weak references: when a Handle goes false, and what it must not take down with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Destroy;
using engine::GameObject;
using engine::Handle;
using engine::HandleBase;
using engine::SceneManager;

// Counts its own updates, so a test can tell how many steps reached it. The count is not passed to
// the visitor; value is, which lets a prefab's JSON set it.
struct ObjProbe : engine::Behaviour {
  int updates = 0;
  int value = 0;
  void Update() override { ++updates; }
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("value", value);
  }
};
ENGINE_REGISTER_COMPONENT(ObjProbe, "TestObjProbe");

// A second kind, unrelated to ObjProbe apart from the base, for checking that a lookup by type
// passes over it or finds it as a Behaviour. The tests add it from code and not by name.
struct ObjOther : engine::Behaviour {};

class HandleTest : public enginetest::EngineFixture {};

// One situation per row: `doomed` must be true before `act` and false right after it (before any flush)
// and stay false; `survivor` (when set) must stay true throughout.
struct Situation {
  // HandleBase lets one table hold objects, components and transforms alike. A survivor left as {}
  // is unset, and the loop then skips its checks.
  HandleBase doomed;
  HandleBase survivor;
  std::function<void()> act;
};
// Objects are created when make runs, not when the table is built, so a row's situation begins at
// its own turn in the loop. The test is passed in for rows that write resource files.
struct Row {
  const char* name;
  std::function<Situation(HandleTest&)> make;
};

// Rows share one engine, and what survives a row may still be there in the next, which is why the
// checks go through handles and not through names or object counts.
TEST_F(HandleTest, InvalidationTable) {
  // Registered before the loop, because the scene-load row asks for this scene by name.
  SceneManager::RegisterScene("HandleTestNext", [](engine::Scene&) { GameObject::Create("next"); });
  const std::vector<Row> rows = {
      {"destroyed object",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("a");
         GameObject* other = GameObject::Create("b");
         return Situation{HandleBase(go), HandleBase(other), [go] { Destroy(go); }};
       }},
      {"destroyed component, its object stays",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("a");
         auto* p = go->AddComponent<ObjProbe>();
         return Situation{HandleBase(p), HandleBase(go), [p] { Destroy(p); }};
       }},
      {"component of a destroyed object",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("a");
         auto* p = go->AddComponent<ObjProbe>();
         return Situation{HandleBase(p), {}, [go] { Destroy(go); }};
       }},
      {"transform of a destroyed object",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("a");
         return Situation{HandleBase(go->transform()), {}, [go] { Destroy(go); }};
       }},
      {"grandchild of a destroyed object",
       [](HandleTest&) {
         GameObject* root = GameObject::Create("root");
         GameObject* mid = GameObject::Create("mid");
         GameObject* leaf = GameObject::Create("leaf");
         mid->transform()->SetParent(root->transform());
         leaf->transform()->SetParent(mid->transform());
         // The component sits two levels below the object that is destroyed, so its handle goes
         // false in time only if Destroy reaches the whole subtree within the call.
         auto* p = leaf->AddComponent<ObjProbe>();
         return Situation{HandleBase(p), {}, [root] { Destroy(root); }};
       }},
      {"destroyed child, its parent stays",
       [](HandleTest&) {
         GameObject* root = GameObject::Create("root");
         GameObject* child = GameObject::Create("child");
         child->transform()->SetParent(root->transform());
         return Situation{HandleBase(child), HandleBase(root), [child] { Destroy(child); }};
       }},
      {"single scene load, persistent object stays",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("scene object");
         auto* p = go->AddComponent<ObjProbe>();
         GameObject* keep = GameObject::Create("kept");
         // The object is made persistent before its component is added, so the survivor is a
         // component that joined an object already outside the scene being replaced.
         SceneManager::DontDestroyOnLoad(keep);
         return Situation{HandleBase(p), HandleBase(keep->AddComponent<ObjProbe>()),
                          [] { SceneManager::LoadSceneNow("HandleTestNext"); }};
       }},
      {"reissued object (pool reuse), the object itself stays usable",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("pooled");
         // No survivor can be named here: the object lives on, but the handle taken before Reissue
         // is the very one that must go false. ReissuedObjectIsANewObjectToHolders checks that the
         // object stays usable.
         return Situation{HandleBase(go), {}, [go] { go->Reissue(); }};
       }},
      {"component of a reissued object",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("pooled");
         auto* p = go->AddComponent<ObjProbe>();
         return Situation{HandleBase(p), {}, [go] { go->Reissue(); }};
       }},
      {"child of a reissued object",
       [](HandleTest&) {
         GameObject* go = GameObject::Create("pooled");
         GameObject* chest = GameObject::Create("chest");
         chest->transform()->SetParent(go->transform());
         return Situation{HandleBase(chest), {}, [go] { go->Reissue(); }};
       }},
      {"template component once its prefab is unloaded, the copy stays",
       [](HandleTest& t) {
         t.WriteResource("HandleTmpl.prefab.json",
                         R"({"name":"HandleTmpl","components":[{"type":"TestObjProbe","value":7}]})");
         GameObject* tmpl = engine::LoadPrefab("HandleTmpl");
         EXPECT_NE(tmpl, nullptr);
         // The lambda returns a value, so it cannot use ASSERT_NE, and EXPECT_NE does not stop it.
         // The empty Situation has no act, which makes the ASSERT_TRUE in the loop end the test
         // before a null template is used.
         if (!tmpl) return Situation{};
         GameObject* copy = engine::Instantiate(tmpl);
         return Situation{HandleBase(tmpl->GetComponent<ObjProbe>()), HandleBase(copy->GetComponent<ObjProbe>()),
                          [] { engine::Resources::Unload("HandleTmpl"); }};
       }},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Situation s = row.make(*this);
    ASSERT_TRUE(s.act);
    EXPECT_NE(s.doomed.GetObject(), nullptr) << "valid before";
    s.act();
    EXPECT_EQ(s.doomed.GetObject(), nullptr) << "false at the call";
    // IsSet tells whether the handle was ever given an object, not whether that object lives. A
    // survivor that died by mistake is still set, so its check is not skipped.
    if (s.survivor.IsSet()) {
      EXPECT_NE(s.survivor.GetObject(), nullptr) << "survivor at the call";
    }
    // Checks before this line see the state right after act; those after it see the state once the
    // flush has run. A handle that turned true again in between would fail here.
    Step(2);
    EXPECT_EQ(s.doomed.GetObject(), nullptr) << "still false after the flush";
    if (s.survivor.IsSet()) {
      EXPECT_NE(s.survivor.GetObject(), nullptr) << "survivor after the flush";
    }
  }
}

TEST_F(HandleTest, DestroyedObjectIsSkippedAtOnceButReadableUntilTheFlush) {
  GameObject* go = GameObject::Create("victim");
  auto* p = go->AddComponent<ObjProbe>();
  p->value = 42;
  Step(1);
  // Confirms that the search finds the component while it is alive, so the nullptr after Destroy
  // is known to come from Destroy.
  ASSERT_EQ(engine::FindObjectOfType<ObjProbe>(), p);

  Destroy(go);
  // From here on the object is dead to every lookup tried below, by type, by name and from the
  // object itself, though its memory is still there.
  EXPECT_FALSE(go->IsAlive());
  EXPECT_FALSE(p->IsAlive());
  EXPECT_EQ(engine::FindObjectOfType<ObjProbe>(), nullptr);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(go->GetComponent<ObjProbe>(), nullptr);
  // Still owned by its scene until the flush: reading it is fine (ASan would flag otherwise).
  EXPECT_EQ(go->name, "victim");
  EXPECT_EQ(p->value, 42);
  // One update from the single step before Destroy; none has been added since.
  EXPECT_EQ(p->updates, 1);
  Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 0u);
}

TEST_F(HandleTest, FreedSlotReuseNeverRevivesAnOldHandle) {
  GameObject* go = GameObject::Create("old");
  Handle<GameObject> old(go);
  Handle<ObjProbe> oldProbe(go->AddComponent<ObjProbe>());
  // The id is copied now because go is freed by the flush below, and the later comparison must not
  // read through it.
  uint64_t oldId = go->GetInstanceID();
  Destroy(go);
  Step(1);
  std::vector<GameObject*> fresh;
  // Many objects and components are made at once so that slots given up in the flush can be taken
  // again. An old handle must stay false even when its slot has a new owner.
  for (int i = 0; i < 64; ++i) {
    fresh.push_back(GameObject::Create("new"));
    fresh.back()->AddComponent<ObjProbe>();
  }
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldProbe);
  for (GameObject* f : fresh) {
    EXPECT_NE(f->GetInstanceID(), oldId);
    EXPECT_FALSE(old == f);
  }
}

TEST_F(HandleTest, ReissuedObjectIsANewObjectToHolders) {
  GameObject* go = GameObject::Create("pooled");
  auto* p = go->AddComponent<ObjProbe>();
  // Handle and id are both taken before Reissue, to show that each of them changes while the
  // pointer go stays the same.
  Handle<GameObject> before(go);
  uint64_t idBefore = go->GetInstanceID();
  go->Reissue();
  EXPECT_FALSE(before);
  EXPECT_TRUE(go->IsAlive());
  EXPECT_NE(go->GetInstanceID(), idBefore);
  Handle<GameObject> after(go);
  // Reissue leaves p pointing to the same component. A handle made from it now takes on the new
  // identity and is valid, while one made earlier is not.
  Handle<ObjProbe> probeAfter(p);
  EXPECT_EQ(after.Get(), go);
  EXPECT_EQ(probeAfter.Get(), p);
  // Still a normal live object: searched, updated, destroyable.
  EXPECT_EQ(engine::FindObjectOfType<ObjProbe>(), p);
  Step(2);
  // Two steps, two updates: the reissued component is still updated once a step.
  EXPECT_EQ(p->updates, 2);
  Destroy(go);
  EXPECT_FALSE(after);
  Step(1);
}

// Reissued often enough, a slot's count comes round: it must never read as a handle that was never set.
TEST_F(HandleTest, AGenerationThatComesRoundStillMakesSetHandles) {
  GameObject* go = GameObject::Create("pooled");
  // Puts the slot's count at its highest 32-bit value, since reaching it by reissuing would take
  // billions of calls. Counting one further gives 0 in 32 bits (0xFFFFFFFF + 1), the point at
  // which a new handle might be mistaken for an unset one.
  engine::detail::g_slotTable.slots[go->slotIndex()].generation = 0xFFFFFFFFu;
  go->Reissue();
  Handle<GameObject> after(go);
  EXPECT_TRUE(after.IsSet());
  EXPECT_EQ(after.Get(), go);
  // Compared with a default handle as well, because IsSet and == are separate ways to ask the same
  // thing and both must tell the two apart.
  EXPECT_FALSE(after == Handle<GameObject>());
}

// Passes its three handles to the visitor like plain values, so code that walks a component's
// fields can reach them.
struct ObjLinks : engine::Behaviour {
  Handle<GameObject> child;
  Handle<ObjProbe> probe;
  Handle<GameObject> outside;
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("child", child);
    v("probe", probe);
    v("outside", outside);
  }
};
ENGINE_REGISTER_COMPONENT(ObjLinks, "TestObjLinks");

// A reused tree keeps its own references (body points, own components) but drops its links to the
// world and every outside link to it.
TEST_F(HandleTest, ReissueKeepsReferencesInsideTheTree) {
  GameObject* root = GameObject::Create("unit");
  GameObject* hand = GameObject::Create("hand");
  hand->transform()->SetParent(root->transform());
  auto* probe = hand->AddComponent<ObjProbe>();
  GameObject* world = GameObject::Create("world");
  auto* links = root->AddComponent<ObjLinks>();
  // Two of the links point into the tree under root and one to an object outside it. The same hand
  // and probe are also held by local handles, which stand for holders outside the tree.
  links->child = hand;
  links->probe = probe;
  links->outside = world;
  Handle<GameObject> heldHand(hand);
  Handle<ObjProbe> heldProbe(probe);

  root->Reissue();

  // Links held inside the tree follow their targets to the new identity, while the local handles
  // to the same two targets go false. Who holds a handle decides, not what it points to.
  EXPECT_EQ(links->child.Get(), hand);
  EXPECT_EQ(links->probe.Get(), probe);
  EXPECT_EQ(links->outside.Get(), world);  // the world did not change identity
  EXPECT_FALSE(heldHand);
  EXPECT_FALSE(heldProbe);
}

TEST_F(HandleTest, HandlesConvertAndCompare) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<ObjProbe>();
  Handle<ObjProbe> hp(p);
  Handle<engine::Behaviour> hb = hp;  // derived to base
  EXPECT_EQ(hb.Get(), p);
  EXPECT_TRUE(hp == p);
  Handle<ObjProbe> unset;
  EXPECT_FALSE(unset);
  EXPECT_FALSE(unset.IsSet());
  EXPECT_FALSE(unset == hp);
  // Three ways to an empty handle, default construction, nullptr and Reset, must give equal
  // values; none of them counts as set.
  Handle<ObjProbe> null(nullptr);
  EXPECT_TRUE(null == unset);
  Handle<ObjProbe> dropped(p);
  dropped.Reset();
  EXPECT_TRUE(dropped == unset);
  EXPECT_FALSE(dropped.IsSet());
  EXPECT_EQ(dropped.Get(), nullptr);
  Destroy(go);
  // Set and alive are different questions. After Destroy the handle still says that it was given
  // something, while its bool and Get say that nothing is there any more.
  EXPECT_TRUE(hp.IsSet());  // set once, dead now
  EXPECT_FALSE(hp);
  EXPECT_EQ(hb.Get(), nullptr);
}

TEST_F(HandleTest, DelayedDestroyKeepsTheObjectAliveUntilTheDelayEnds) {
  GameObject* go = GameObject::Create("later");
  auto* p = go->AddComponent<ObjProbe>();
  Handle<ObjProbe> h(p);
  Destroy(go, 0.25);  // 16 frames of 1/64 s
  // After 15 steps 15/64 s = 0.234 s have passed, short of 0.25, so the object is alive and has
  // had 15 updates. The 16th step reaches 0.25 exactly, as 1/64 has no rounding error in binary.
  Step(15);
  ASSERT_TRUE(h);
  EXPECT_EQ(p->updates, 15);
  Step(1);
  EXPECT_FALSE(h);
  // The handle is already false by now. One more step is given so that the flush has run for
  // certain when the scene is counted.
  Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 0u);
}

TEST_F(HandleTest, GetComponentSkipsDestroyedComponentsAndFindsOthers) {
  GameObject* go = GameObject::Create("a");
  auto* first = go->AddComponent<ObjProbe>();
  auto* second = go->AddComponent<ObjProbe>();
  go->AddComponent<ObjOther>();
  // With two components of a kind the one added first is returned; once it is destroyed, the
  // second takes its place without waiting for a flush.
  EXPECT_EQ(go->GetComponent<ObjProbe>(), first);
  Destroy(first);
  EXPECT_EQ(go->GetComponent<ObjProbe>(), second);
  EXPECT_EQ(go->GetComponents<ObjProbe>().size(), 1u);
  // The two are second and the ObjOther. The transform is a Component but not a Behaviour, so it
  // is missing here and counted in components() below.
  EXPECT_EQ(go->GetComponents<engine::Behaviour>().size(), 2u);
  Step(1);
  EXPECT_EQ(go->components().size(), 3u);  // transform + the two left
}

// An interface beside Behaviour sits at another address inside the object: the lookup must adjust to it.
struct ObjListener {
  virtual ~ObjListener() = default;
  virtual int Heard() const = 0;
};
// Stands first among the bases of ObjEar. With a virtual table and data of its own it pushes
// Behaviour away from the start of the object, so a plain reinterpretation of the address would
// give a wrong pointer.
struct ObjPadding {
  virtual ~ObjPadding() = default;
  // On common 64-bit platforms the table pointer and three doubles take 8 + 24 = 32 bytes, so the
  // next base begins 32 bytes in.
  double pad[3] = {1, 2, 3};
};
struct ObjEar : ObjPadding, engine::Behaviour, ObjListener {
  int Heard() const override { return 7; }
};
// Adds one more level, so that a lookup has to find ObjEar, and the interfaces behind it, through
// a type that names just one base.
struct ObjLoudEar : ObjEar {};

TEST_F(HandleTest, LookupsFindBasesAndInterfacesOfEveryKindAndNothingElse) {
  // Asked again and again over many kinds, as a frame does: answers must not depend on what was asked before.
  for (int round = 0; round < 3; ++round) {
    GameObject* go = GameObject::Create("mixed");
    auto* probe = go->AddComponent<ObjProbe>();
    auto* loud = go->AddComponent<ObjLoudEar>();
    auto* ear = go->AddComponent<ObjEar>();
    EXPECT_EQ(go->GetComponent<ObjProbe>(), probe);
    // ObjOther is never added to this object, so the answer must be nullptr in all three rounds,
    // whatever has been looked up before.
    EXPECT_EQ(go->GetComponent<ObjOther>(), nullptr);
    EXPECT_EQ(go->GetComponent<ObjEar>(), loud) << "a derived kind counts as its base";
    EXPECT_EQ(go->GetComponent<ObjLoudEar>(), loud);
    ObjListener* heard = go->GetComponent<ObjListener>();
    ASSERT_NE(heard, nullptr);
    // The static_cast works out the address of the ObjListener part at compile time. The lookup
    // knows the type at run time alone and must reach the same address.
    EXPECT_EQ(heard, static_cast<ObjListener*>(loud));
    EXPECT_EQ(heard->Heard(), 7);
    EXPECT_EQ(go->GetComponents<ObjListener>(), (std::vector<ObjListener*>{loud, ear}));
    EXPECT_EQ(go->GetComponents<ObjPadding>().size(), 2u);
    // The three are probe, loud and ear; asking for Component in the next line adds the transform
    // and gives 4.
    EXPECT_EQ(go->GetComponents<engine::Behaviour>().size(), 3u);
    EXPECT_EQ(go->GetComponents<engine::Component>().size(), 4u);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
    // Objects from earlier rounds are kept, and each round adds two listeners, loud and ear: 2
    // after the first round, 4 after the second, 6 after the third.
    EXPECT_EQ(engine::FindObjectsOfType<ObjListener>().size(), static_cast<size_t>(2 * (round + 1)));
  }
}

// --- object memory ---

// Objects of a size, each filled with its own byte pattern, so two that share memory spoil each other.
template <size_t N, size_t Align = alignof(std::max_align_t)>
struct alignas(Align) ObjBytes : engine::Object {
  // N is the size of the payload alone. The engine::Object part and the padding come on top, so
  // the whole object is larger than N.
  unsigned char bytes[N];
  explicit ObjBytes(unsigned char mark) { std::fill(std::begin(bytes), std::end(bytes), mark); }
  bool Intact(unsigned char mark) const {
    return std::all_of(std::begin(bytes), std::end(bytes), [mark](unsigned char b) { return b == mark; });
  }
};

// Small, odd-sized, large (past the kept classes) and over-aligned objects made, freed and made again in
// turn: each keeps its alignment and its bytes, and freed memory is never handed to two at once.
TEST(ObjectMemoryTest, ObjectsOfEverySizeKeepTheirOwnMemoryThroughReuse) {
  // Hides the concrete type behind two closures, so objects of five types fit into one vector.
  // Copies of a Live share one pointer, so free may be called on just one of them.
  struct Live {
    std::function<bool()> intact;
    std::function<void()> free;
    uintptr_t address;
  };
  std::vector<Live> live;
  // The three rounds make 3 * 40 * 5 = 600 objects, so the mark passes 255 and goes on from 0,
  // which is well defined for an unsigned char. Marks do repeat, but objects made one after
  // another have different ones.
  unsigned char mark = 1;
  // The tag is an empty std::type_identity that carries the type into the lambda, since a lambda
  // stored in a variable cannot easily be given a type argument directly.
  auto make = [&](auto tag) {
    using T = typename decltype(tag)::type;
    const unsigned char m = mark++;
    T* o = new T(m);
    live.push_back({[o, m] { return o->Intact(m); }, [o] { delete o; }, reinterpret_cast<uintptr_t>(o)});
    // For the last type in the list this asks for a multiple of 64; for the others, for at least
    // the alignment of std::max_align_t.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(o) % alignof(T), 0u);
  };
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) {
      make(std::type_identity<ObjBytes<8>>{});
      make(std::type_identity<ObjBytes<100>>{});
      make(std::type_identity<ObjBytes<1000>>{});
      make(std::type_identity<ObjBytes<5000>>{});
      make(std::type_identity<ObjBytes<40, 64>>{});
    }
    // Runs before anything is freed, and over objects kept from earlier rounds too, so a new
    // object that was given a live one's memory shows up as a spoilt pattern.
    for (const Live& l : live) EXPECT_TRUE(l.intact());
    // Every other one goes, so the next round reuses their memory among live neighbours.
    std::vector<Live> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      // Odd places go. Because the five types come in turn and five is odd, a type falls on odd
      // and even places alternately in the first round. The vector holds 200, 300 and 350 objects
      // before the freeing and 100, 150 and 175 after it.
      if (i % 2) {
        live[i].free();
      } else {
        kept.push_back(live[i]);
      }
    }
    live = std::move(kept);
  }
  std::vector<uintptr_t> addresses;
  for (const Live& l : live) {
    EXPECT_TRUE(l.intact());
    addresses.push_back(l.address);
  }
  std::sort(addresses.begin(), addresses.end());
  // In a sorted list equal addresses would be neighbours, so finding no equal pair means that the
  // 175 objects left all start at different places.
  EXPECT_EQ(std::adjacent_find(addresses.begin(), addresses.end()), addresses.end());
  // The Live closures do not own their objects, so what is left has to be freed by hand.
  for (const Live& l : live) l.free();
}

// --- transform hierarchy ---

class TransformTest : public enginetest::EngineFixture {};

// Checks each axis on its own, so a failure names the axis. The margin allows for float rounding
// in sines, cosines and divisions.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesParentsAndInvertsBack) {
  using engine::Quaternion;
  using engine::Vector3;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  engine::Transform* p = parent->transform();
  engine::Transform* c = child->transform();
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +x turns to -z
  p->SetLocalScale({2, 2, 2});
  c->SetParent(p, false);
  c->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns to (0, 0,
  // -2), and with the parent at (10, 0, 0) ends at (10, 0, -2).
  ExpectNear(c->position(), {10, 0, -2});
  ExpectNear(c->forward(), Vector3::right());
  ExpectNear(c->lossyScale(), {2, 2, 2});
  ExpectNear(p->TransformPoint({1, 0, 0}), c->position());

  // SetPosition has to undo the parent's move, turn and scale to find the local position, so
  // reading the world position back tests both directions.
  for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -4, 5), Vector3(10, 0, -2)}) {
    c->SetPosition(world);
    ExpectNear(c->position(), world);
    ExpectNear(p->TransformPoint(p->InverseTransformPoint(world)), world);
  }
  c->SetRotation(Quaternion::Euler(0, 30, 0));
  EXPECT_LT(Quaternion::Angle(c->rotation(), Quaternion::Euler(0, 30, 0)), 0.2f);
  // A world turn of 30 under a parent turned by 90 leaves 30 - 90 = -60 locally, which is reported
  // as 300.
  ExpectNear(c->localEulerAngles(), {0, 300, 0});

  // Re-parenting with the world pose kept, then without.
  Vector3 before = c->position();
  // Keeping the world pose means rewriting the local one. Without a parent the child must carry
  // the scale of 2 itself; back under p its local scale returns to 1.
  c->SetParent(nullptr, true);
  ExpectNear(c->position(), before);
  ExpectNear(c->lossyScale(), {2, 2, 2});
  c->SetParent(p, true);
  ExpectNear(c->position(), before);
  ExpectNear(c->localScale(), {1, 1, 1});
  // With false the local values stay and the world pose gives way. Without a parent the two are
  // the same.
  c->SetParent(nullptr, false);
  ExpectNear(c->position(), c->localPosition());

  // Self moves along the object's own axes, World along the world's.
  GameObject* mover = GameObject::Create("Mover");
  mover->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // The mover is turned by 90, so its own +z is the world's +x, and a step of 1 ahead leads to (1,
  // 0, 0).
  mover->transform()->Translate({0, 0, 1});
  ExpectNear(mover->transform()->position(), {1, 0, 0});
  mover->transform()->Translate({0, 0, 1}, engine::Transform::Space::World);
  ExpectNear(mover->transform()->position(), {1, 0, 1});
  // From (1, 0, 1) to (1, 0, -5) the direction is straight along -z, which is back.
  mover->transform()->LookAt(Vector3(1, 0, -5));
  ExpectNear(mover->transform()->forward(), Vector3::back());
  // Turning (1, 0, 1) by 90 about the upright axis through the origin sends x to -z and z to x,
  // giving (1, 0, -1).
  mover->transform()->RotateAround(Vector3::zero(), Vector3::up(), 90);
  ExpectNear(mover->transform()->position(), {1, 0, -1});
}

// The world pose walked up the parents from the local poses alone, as nothing were kept.
engine::Vector3 WalkedPosition(const engine::Transform* t) {
  // Starts in the parent's space and goes out one parent at a time, applying scale, rotation and
  // position in that order. A different order gives another point as soon as a parent is both
  // scaled and turned.
  engine::Vector3 p = t->localPosition();
  for (const engine::Transform* a = t->parent(); a; a = a->parent())
    p = a->localRotation() * engine::Vector3::Scale(a->localScale(), p) + a->localPosition();
  return p;
}
engine::Quaternion WalkedRotation(const engine::Transform* t) {
  engine::Quaternion q = t->localRotation();
  // The parent's rotation goes on the left, since quaternion products depend on their order. Scale
  // has no part in it.
  for (const engine::Transform* a = t->parent(); a; a = a->parent()) q = a->localRotation() * q;
  return q;
}

TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAbove) {
  using engine::Quaternion;
  using engine::Vector3;
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  GameObject* other = GameObject::Create("Other");
  mid->transform()->SetParent(top->transform(), false);
  leaf->transform()->SetParent(mid->transform(), false);
  leaf->transform()->SetLocalPosition({1, 2, 3});
  other->transform()->SetLocalPosition({-5, 0, 0});
  engine::Transform* t = leaf->transform();

  // The changes build on one another and must run in this order: moving the other object reaches
  // the leaf only because the row before put mid under it. They go through mid->transform() each
  // time, as one of them replaces that transform.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"top moves", [&] { top->transform()->SetPosition({4, 0, 1}); }},
      {"top turns", [&] { top->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 10)); }},
      {"mid scales", [&] { mid->transform()->SetLocalScale({2, 1, 3}); }},
      {"mid moves in the world", [&] { mid->transform()->SetPosition({0, 7, 0}); }},
      {"top moves twice, the leaf unread between",
       [&] {
         top->transform()->SetPosition({1, 1, 1});
         // Nothing has read the leaf since the first move, so the second finds its pose already
         // forgotten. The read that follows must still give the place after both moves.
         top->transform()->SetPosition({2, 0, -1});
       }},
      {"mid's transform replaced, then top moves",
       [&] {
         // The read in the next line makes the leaf keep a pose worked out through the new
         // transform, so the move of top after it must reach the leaf through the replacement.
         mid->AddComponent<engine::RectTransform>();
         (void)t->position();
         top->transform()->SetPosition({-3, 1, 0});
       }},
      {"leaf turns", [&] { t->SetRotation(Quaternion::Euler(30, 0, 0)); }},
      {"mid goes under another", [&] { mid->transform()->SetParent(other->transform(), false); }},
      {"that one moves", [&] { other->transform()->Translate({0, 0, 2}); }},
      {"mid leaves it, pose kept", [&] { mid->transform()->SetParent(nullptr, true); }},
      {"leaf goes straight under top", [&] { t->SetParent(top->transform(), false); }},
      {"top's children detached", [&] { top->transform()->DetachChildren(); }},
  };
  for (const auto& [what, change] : changes) {
    (void)t->position();  // kept before the change
    (void)t->rotation();
    // Taken after both reads, so the leaf holds a kept pose at this point and the change has
    // something to forget.
    const uint32_t version = t->poseVersion();
    change();
    EXPECT_NE(t->poseVersion(), version) << what << ": the kept pose was forgotten, the version must say so";
    const Vector3 p = t->position();
    const Vector3 walked = WalkedPosition(t);
    // An exact comparison, with no margin for rounding: the kept pose must come from the same
    // operations in the same order as the plain walk.
    EXPECT_TRUE(p.x == walked.x && p.y == walked.y && p.z == walked.z) << what;
    const Quaternion q = t->rotation(), wq = WalkedRotation(t);
    EXPECT_TRUE(q.x == wq.x && q.y == wq.y && q.z == wq.z && q.w == wq.w) << what;
  }
  // Reads, and moves of transforms not above it, leave the version alone.
  const uint32_t still = t->poseVersion();
  (void)t->position();
  // By now other has nothing to do with the leaf: mid left it, and the leaf was then put under top
  // and detached.
  other->transform()->SetPosition({9, 9, 9});
  (void)t->rotation();
  EXPECT_EQ(t->poseVersion(), still);

  // A child that leaves its parent has its own pose at once.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  parent->transform()->SetPosition({100, 0, 0});
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->position(), {100, 0, 0});
  // No step lies between the detaching and the read, so the child must drop the pose it had under
  // its parent, (100, 0, 0), within the call itself.
  child->transform()->SetParent(nullptr, false);
  ExpectNear(child->transform()->position(), {0, 0, 0});
}

// A move keeps the world rotations below it: whichever half was read before, a turn after a move (or a
// scale) still reaches the leaf, and a move still reaches its position.
TEST_F(TransformTest, AMoveForgetsOnlyPositionsAndATurnAfterItStillReachesTheLeaf) {
  using engine::Quaternion;
  using engine::Vector3;
  // Top and mid are passed in because fresh objects are made for each pass, so a sequence cannot
  // hold on to any.
  const std::vector<std::pair<const char*, std::function<void(engine::Transform*, engine::Transform*)>>> sequences = {
      {"top moves, then turns",
       [](engine::Transform* top, engine::Transform*) {
         top->SetPosition({4, 0, 1});
         top->SetLocalRotation(Quaternion::Euler(0, 45, 10));
       }},
      {"mid scales, then top turns",
       [](engine::Transform* top, engine::Transform* mid) {
         mid->SetLocalScale({2, 1, 3});
         top->SetLocalRotation(Quaternion::Euler(10, 0, 0));
       }},
      {"mid moves, then mid turns",
       [](engine::Transform*, engine::Transform* mid) {
         mid->SetLocalPosition({0, 3, 0});
         mid->SetRotation(Quaternion::Euler(0, 0, 30));
       }},
      {"top turns, then moves",
       [](engine::Transform* top, engine::Transform*) {
         top->SetLocalRotation(Quaternion::Euler(0, 90, 0));
         top->Translate({1, 0, 0});
       }},
  };
  for (int read = 0; read < 3; ++read) {  // position only, rotation only, both
    for (const auto& [what, change] : sequences) {
      SCOPED_TRACE(std::string(what) + ", read " + std::to_string(read));
      GameObject* top = GameObject::Create("Top");
      GameObject* mid = GameObject::Create("Mid");
      GameObject* leaf = GameObject::Create("Leaf");
      mid->transform()->SetParent(top->transform(), false);
      leaf->transform()->SetParent(mid->transform(), false);
      engine::Transform* t = leaf->transform();
      t->SetLocalPosition({1, 2, 3});
      t->SetLocalRotation(Quaternion::Euler(5, 0, 0));
      // A read of 0 skips the rotation and 1 skips the position, while 2 reads both. The leaf
      // therefore enters the change with different halves of its pose kept, which is where a
      // forgotten update would hide.
      if (read != 1) (void)t->position();
      if (read != 0) (void)t->rotation();
      change(top->transform(), mid->transform());
      // Rotation is read before position here, so the first read after the change is not one that
      // already had to work out the position.
      const Quaternion q = t->rotation(), wq = WalkedRotation(t);
      EXPECT_TRUE(q.x == wq.x && q.y == wq.y && q.z == wq.z && q.w == wq.w);
      const Vector3 p = t->position(), wp = WalkedPosition(t);
      EXPECT_TRUE(p.x == wp.x && p.y == wp.y && p.z == wp.z);
      // Once more, each half read alone after a move of the top.
      (void)t->rotation();
      // The rotation was read just before and is kept, while this move makes the position out of
      // date. Reading the position alone shows that one half is renewed although the other is
      // still good.
      top->transform()->SetPosition({-2, 0, 0});
      const Vector3 p2 = t->position(), wp2 = WalkedPosition(t);
      EXPECT_TRUE(p2.x == wp2.x && p2.y == wp2.y && p2.z == wp2.z);
    }
  }
}

TEST_F(TransformTest, HierarchyEditsKeepTreesConsistent) {
  enginetest::LogCapture logs;
  GameObject* root = GameObject::Create("Root");
  std::vector<GameObject*> kids;
  for (const char* n : {"A", "B", "C"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform()->SetParent(root->transform());
  }
  GameObject* leaf = GameObject::Create("Leaf");
  leaf->transform()->SetParent(kids[1]->transform());
  EXPECT_EQ(root->transform()->Find("B/Leaf"), leaf->transform());
  // The star matches a child of any name at that level, so the leaf is found through B without
  // naming it.
  EXPECT_EQ(root->transform()->Find("*/Leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("A/Leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/B/Leaf"), leaf);
  EXPECT_TRUE(leaf->transform()->IsChildOf(root->transform()));
  EXPECT_EQ(leaf->transform()->root(), root->transform());

  kids[2]->transform()->SetAsFirstSibling();
  // Moving C to the front turns A, B, C into C, A, B, so B goes from index 1 to 2.
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "C");
  EXPECT_EQ(kids[1]->transform()->GetSiblingIndex(), 2);

  // A parent cannot go under its own descendant.
  root->transform()->SetParent(leaf->transform());
  // The request is refused with a logged error and root keeps its place. Accepting it would close
  // a ring, and a walk up the parents would not end.
  EXPECT_TRUE(logs.HasError("own child"));
  EXPECT_EQ(root->transform()->parent(), nullptr);

  // Moving a subtree under a persistent parent moves every object of it there.
  GameObject* keeper = GameObject::Create("Keeper");
  SceneManager::DontDestroyOnLoad(keeper);
  kids[1]->transform()->SetParent(keeper->transform());
  // The leaf is checked, not B, because it was not moved itself: it has to change scene along with
  // the parent it hangs under.
  EXPECT_EQ(leaf->scene(), SceneManager::PersistentScene());
  SceneManager::LoadSceneNow("EngineFixtureEmpty");
  EXPECT_NE(GameObject::Find("Keeper/B/Leaf"), nullptr);
  // Looked up by name because the load has destroyed the old scene's objects, so the pointer root
  // must not be used from here on.
  EXPECT_EQ(GameObject::Find("Root"), nullptr);

  keeper->transform()->DetachChildren();
  EXPECT_EQ(keeper->transform()->childCount(), 0);
  // The two roots are Keeper and B. The leaf stays under B, so detaching frees the direct children
  // alone and leaves their own subtrees whole.
  EXPECT_EQ(SceneManager::PersistentScene()->rootCount(), 2);
  Step(1);
}

}  // namespace
