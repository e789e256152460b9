// Prefab files: dormant templates, copies with their references remapped, nested prefabs, scene files,
// and bad input that must be logged rather than crash.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

// The two counters are left out of Fields, so prefab text cannot set them. They still travel with
// a copy of a live spinner, because this type has a usable copy constructor, so tests on copies
// must allow for the source's counts.
struct TestSpinner : engine::Behaviour {
  float speed = 1.0f;
  int count = 0;
  std::string label;
  Vector3 axis = Vector3::up();
  int awakes = 0;
  int updates = 0;
  // The strings are the keys used in the JSON "components" entries. A key missing from the text
  // leaves the member at its initializer, as in the Castle prefab, where a bare TestSpinner entry
  // is enough.
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("speed", speed);
    v("count", count);
    v("label", label);
    v("axis", axis);
  }
  void Awake() override { ++awakes; }
  void Update() override { ++updates; }
};
// The string is what a "type" entry in prefab or scene JSON must spell for this component to be
// created.
ENGINE_REGISTER_COMPONENT(TestSpinner, "TestSpinner");

// Covers the reference shapes the loader has to resolve: an object, a component, a transform and a
// list. In JSON each one is written as a path to an object, and the handle's own type decides what
// is taken from that object.
struct TestLinks : engine::Behaviour {
  Handle<GameObject> target;
  Handle<TestSpinner> spinner;
  Handle<engine::Transform> anchor;
  std::vector<Handle<GameObject>> list;
  Handle<GameObject> external;  // set in code: a scene object or another template
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("target", target);
    v("spinner", spinner);
    v("anchor", anchor);
    v("list", list);
    v("external", external);
  }
};
ENGINE_REGISTER_COMPONENT(TestLinks, "TestLinks");

// Copyable only through its declared fields.
struct TestNoCopy : engine::Component {
  // Declaring the deleted copy constructor below suppresses the implicit default one, so it has to
  // be asked for here or AddComponent could not build the type.
  TestNoCopy() = default;
  TestNoCopy(const TestNoCopy&) = delete;
  int value = 0;
  // Points back at the owner in the tests, which shows whether references are remapped when a copy
  // is made field by field.
  Handle<GameObject> self;
  float ratio = 0.0f;
  std::vector<std::string> names;
  void Fields(engine::FieldVisitor& v) override {
    v("value", value);
    v("self", self);
    v("ratio", ratio);
    v("names", names);
  }
};
ENGINE_REGISTER_COMPONENT(TestNoCopy, "TestNoCopy");

// Paths in a prefab are relative to its root: "" is Tower itself and "Top/Gem" its grandchild. The
// position (1, 2, 3), the scale of 2 and the inactive Gem are relied on by the tests below, so
// changing them means changing those expectations.
constexpr const char* kTower = R"({
  "name": "Tower", "tag": "Building", "layer": 4,
  "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
  "components": [
    {"type": "TestLinks", "target": "Top/Gem", "spinner": "Top", "anchor": "Top/Gem",
     "list": ["", "Top", "Top/Gem"]},
    {"type": "TestNoCopy", "value": 9, "self": ""}
  ],
  "children": [
    {"name": "Top", "transform": {"position": [0, 5, 0]},
     "components": [{"type": "TestSpinner", "speed": 0.3, "count": 3, "label": "top", "axis": [0, 0, 1]}],
     "children": [{"name": "Gem", "active": false, "tag": "Loot"}]}
  ]
})";

// Writes the Tower prefab before each test, so a test can load it straight away and add only the
// extra files it needs.
class PrefabTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteResource("Prefabs/Tower.prefab.json", kTower);
  }
  // Returns null when the path leads nowhere, so a wrong path shows up as a failed expectation. It
  // also reaches inactive objects, which the tests need for Gem. The root itself must not be null.
  static GameObject* Child(GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

TEST_F(PrefabTest, LoadedPrefabIsADormantTemplate) {
  GameObject* tmpl = engine::LoadPrefab("Prefabs/Tower");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(engine::LoadPrefab("Prefabs/Tower"), tmpl);  // cached
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(tmpl->tag, "Building");
  EXPECT_EQ(tmpl->layer, 4);
  EXPECT_EQ(tmpl->transform()->localPosition(), Vector3(1, 2, 3));

  auto* spinner = tmpl->GetComponentInChildren<TestSpinner>();
  ASSERT_NE(spinner, nullptr);
  // Exact equality is intended: the text 0.3 has to arrive as the same float as the literal 0.3f.
  EXPECT_EQ(spinner->speed, 0.3f);
  EXPECT_EQ(spinner->count, 3);
  EXPECT_EQ(spinner->label, "top");
  EXPECT_EQ(spinner->axis, Vector3(0, 0, 1));
  auto* links = tmpl->GetComponent<TestLinks>();
  ASSERT_NE(links, nullptr);
  GameObject* gem = Child(tmpl, "Top/Gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_EQ(links->target.Get(), gem);
  EXPECT_EQ(links->spinner.Get(), spinner);
  EXPECT_EQ(links->anchor.Get(), gem->transform());
  ASSERT_EQ(links->list.size(), 3u);
  // The empty path in the list resolves to the prefab's own root rather than to an unset handle.
  EXPECT_EQ(links->list[0].Get(), tmpl);
  EXPECT_EQ(links->list[2].Get(), gem);

  // Runs several frames with only the template loaded. Its spinner must neither wake nor update,
  // and the type, name and tag searches below must not return the template either.
  Step(5);
  EXPECT_EQ(spinner->awakes, 0);
  EXPECT_EQ(spinner->updates, 0);
  EXPECT_EQ(engine::FindObjectOfType<TestSpinner>(true), nullptr);
  EXPECT_EQ(GameObject::Find("Tower"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Building").empty());
}

TEST_F(PrefabTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  GameObject* tmpl = engine::LoadPrefab("Prefabs/Tower");
  ASSERT_NE(tmpl, nullptr);
  // This live object and the Arrow template both lie outside the Tower tree, so copies must keep
  // pointing at these very objects while references inside the tree move to the copy.
  GameObject* sceneThing = GameObject::Create("SceneThing");
  WriteResource("Prefabs/Arrow.prefab.json", R"({"name": "Arrow"})");
  GameObject* arrow = engine::LoadPrefab("Prefabs/Arrow");
  auto* tl = tmpl->GetComponent<TestLinks>();
  tl->external = arrow;
  // Edits the cached template after loading. The list grows from three entries to four, and the
  // copies made below must carry the fourth.
  tl->list.push_back(sceneThing);

  // The position passed here replaces the root's stored one, while the plain call for b keeps the
  // template's (1, 2, 3).
  GameObject* a = engine::Instantiate(tmpl, Vector3(10, 0, 0), engine::Quaternion::identity());
  GameObject* b = engine::Instantiate(tmpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(a->isTemplate());
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->scene(), engine::SceneManager::GetActiveScene());
  EXPECT_EQ(a->transform()->position(), Vector3(10, 0, 0));
  EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));

  // Checks two copies, so a reference that leaked from one copy into the other would fail as
  // surely as one left on the template.
  for (GameObject* copy : {a, b}) {
    auto* links = copy->GetComponent<TestLinks>();
    ASSERT_NE(links, nullptr);
    GameObject* gem = Child(copy, "Top/Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(links->target.Get(), gem);
    EXPECT_EQ(links->spinner.Get(), Child(copy, "Top")->GetComponent<TestSpinner>());
    EXPECT_EQ(links->anchor.Get(), gem->transform());
    ASSERT_EQ(links->list.size(), 4u);
    EXPECT_EQ(links->list[0].Get(), copy);
    EXPECT_EQ(links->list[1].Get(), Child(copy, "Top"));
    EXPECT_EQ(links->list[2].Get(), gem);
    EXPECT_EQ(links->list[3].Get(), sceneThing);
    EXPECT_EQ(links->external.Get(), arrow);
    // A component copied through its fields gets its references remapped too.
    auto* nc = copy->GetComponent<TestNoCopy>();
    ASSERT_NE(nc, nullptr);
    EXPECT_EQ(nc->value, 9);
    EXPECT_EQ(nc->self.Get(), copy);
    EXPECT_FALSE(gem->activeSelf());
  }
  // The template is untouched.
  EXPECT_EQ(tl->target.Get(), Child(tmpl, "Top/Gem"));

  Step(2);
  auto spinners = engine::FindObjectsOfType<TestSpinner>();
  // Two spinners, one for each copy; the template's own is not counted.
  ASSERT_EQ(spinners.size(), 2u);
  for (auto* s : spinners) {
    EXPECT_EQ(s->awakes, 1);
    // The template's counter is still 0 when copied, so two frames give exactly 2.
    EXPECT_EQ(s->updates, 2);
  }
  EXPECT_EQ(tmpl->GetComponentInChildren<TestSpinner>()->updates, 0);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Building").size(), 2u);
}

TEST_F(PrefabTest, InstantiateOfALiveObjectCopiesItsCurrentState) {
  GameObject* copyOf = engine::Instantiate(engine::LoadPrefab("Prefabs/Tower"));
  ASSERT_NE(copyOf, nullptr);
  // Lets the source run first, so its counters are no longer zero when it is cloned.
  Step(3);
  auto* spinner = copyOf->GetComponentInChildren<TestSpinner>();
  spinner->speed = 7.5f;
  // After the rename the prefab's path "Top/Gem" no longer fits this tree. The clone's references
  // must therefore follow the objects themselves, not the paths they were loaded from.
  Child(copyOf, "Top")->name = "Turret";
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({0, 100, 0});

  // With false the clone keeps its local position under the new parent: (1, 2, 3) below (0, 100,
  // 0) gives the world position (1, 102, 3).
  GameObject* clone = engine::Instantiate(copyOf, parent->transform(), false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->transform()->parent(), parent->transform());
  EXPECT_EQ(clone->transform()->position(), Vector3(1, 102, 3));
  GameObject* turret = Child(clone, "Turret");
  ASSERT_NE(turret, nullptr);
  auto* cs = turret->GetComponent<TestSpinner>();
  EXPECT_EQ(cs->speed, 7.5f);
  // No frame is stepped between cloning and this check, so Awake has to run within Instantiate.
  // The source woke once, so the clone starts from 1 and ends at 2.
  EXPECT_EQ(cs->awakes, spinner->awakes + 1);  // fields copy as they are; the copy still wakes itself
  auto* links = clone->GetComponent<TestLinks>();
  EXPECT_EQ(links->spinner.Get(), cs);
  EXPECT_EQ(links->target.Get(), Child(clone, "Turret/Gem"));
  EXPECT_EQ(copyOf->GetComponent<TestLinks>()->spinner.Get(), spinner);

  // Typed form: the copy's component of the same type.
  TestSpinner* solo = engine::Instantiate(cs);
  ASSERT_NE(solo, nullptr);
  EXPECT_NE(solo, cs);
  EXPECT_EQ(solo->speed, 7.5f);
  // Only the component's object is copied out, and it becomes a root even though the source sits
  // under the clone.
  EXPECT_EQ(solo->transform()->parent(), nullptr);
}

TEST_F(PrefabTest, FieldCopiesTakeValuesAsTheyAreNotTheirJsonForm) {
  GameObject* src = GameObject::Create("Src");
  auto* nc = src->AddComponent<TestNoCopy>();
  nc->value = -3;
  // The empty string in the middle must survive as an entry of its own, neither dropped nor
  // merged.
  nc->names = {"a", "", "c"};
  nc->self = src;
  // Values a JSON text cannot hold, or holds only rounded, arrive unchanged.
  for (float ratio : {0.1f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                      -0.0f}) {
    nc->ratio = ratio;
    GameObject* copy = engine::Instantiate(src);
    ASSERT_NE(copy, nullptr);
    auto* cc = copy->GetComponent<TestNoCopy>();
    ASSERT_NE(cc, nullptr);
    // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(cc->ratio), std::bit_cast<uint32_t>(ratio)) << ratio;
    EXPECT_EQ(cc->value, -3);
    EXPECT_EQ(cc->names, nc->names);
    EXPECT_EQ(cc->self.Get(), copy);
  }
  EXPECT_EQ(nc->names.size(), 3u) << "the source keeps its values";
}

TEST_F(PrefabTest, NestedPrefabNodesCopyTheirTemplateAndTakeOverrides) {
  // A node with "prefab" starts as a copy of that template, and its other keys are laid over it.
  // Castle's own paths, such as "Left/Top", reach inside the nested copies under their new names,
  // so they can only be resolved once those copies exist.
  WriteResource("Prefabs/Castle.prefab.json", R"({
    "name": "Castle",
    "components": [{"type": "TestLinks", "spinner": "Left/Top", "target": "Right/Top/Gem",
                    "list": ["Left", "Right"]}],
    "children": [
      {"prefab": "Prefabs/Tower", "name": "Left", "transform": {"position": [-5, 0, 0]}},
      {"prefab": "Prefabs/Tower", "name": "Right", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "TestSpinner"}],
       "children": [{"name": "Flag"}]}
    ]
  })");
  GameObject* castle = engine::LoadPrefab("Prefabs/Castle");
  ASSERT_NE(castle, nullptr);
  GameObject* left = Child(castle, "Left");
  GameObject* right = Child(castle, "Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(left->isTemplate());
  // The Left node gives no tag, so Tower's shows through, whereas the position it does give
  // replaces Tower's (1, 2, 3).
  EXPECT_EQ(left->tag, "Building");
  EXPECT_EQ(left->transform()->localPosition(), Vector3(-5, 0, 0));
  EXPECT_EQ(right->transform()->localScale(), Vector3(2, 2, 2));  // kept from the nested prefab
  EXPECT_NE(Child(castle, "Right/Flag"), nullptr);
  EXPECT_NE(Child(castle, "Right/Top/Gem"), nullptr);
  // The override node added a spinner to the nested root; the nested Top keeps its own.
  EXPECT_NE(right->GetComponent<TestSpinner>(), nullptr);
  EXPECT_EQ(left->GetComponent<TestSpinner>(), nullptr);

  auto* outer = castle->GetComponent<TestLinks>();
  EXPECT_EQ(outer->spinner.Get(), Child(castle, "Left/Top")->GetComponent<TestSpinner>());
  EXPECT_EQ(outer->target.Get(), Child(castle, "Right/Top/Gem"));
  // Each nested copy points into itself, not into the Tower template.
  auto* innerLeft = left->GetComponent<TestLinks>();
  EXPECT_EQ(innerLeft->target.Get(), Child(castle, "Left/Top/Gem"));
  EXPECT_EQ(right->GetComponent<TestLinks>()->target.Get(), Child(castle, "Right/Top/Gem"));

  // Copies a tree that already contains nested copies; both the outer links and the inner ones
  // must move to the live objects.
  GameObject* live = engine::Instantiate(castle);
  auto* liveOuter = live->GetComponent<TestLinks>();
  EXPECT_EQ(liveOuter->target.Get(), Child(live, "Right/Top/Gem"));
  EXPECT_EQ(Child(live, "Left")->GetComponent<TestLinks>()->target.Get(), Child(live, "Left/Top/Gem"));
  EXPECT_EQ(liveOuter->list[1].Get(), Child(live, "Right"));
  Step(1);
  // Three live spinners: Left/Top, Right/Top and the one added on Right itself. Those in the
  // Castle and Tower templates do not count.
  EXPECT_EQ(engine::FindObjectsOfType<TestSpinner>().size(), 3u);
}

TEST_F(PrefabTest, BadInputIsLoggedNotFatal) {
  // One bad file each. When loads is false the whole file is refused and null comes back; when
  // true only the faulty part is dropped. The logged text must turn up in an error, so the message
  // has to name the culprit.
  struct Row {
    const char* name;
    const char* json;  // null: no file at all
    bool loads;
    const char* logged;
  };
  const Row rows[] = {
      {"BadSyntax", R"({"name": "Bad", "components": [)", false, "BadSyntax"},
      {"NotAnObject", R"([1, 2, 3])", false, "NotAnObject"},
      {"Missing", nullptr, false, "Missing"},
      {"UnknownType", R"({"name": "U", "components": [{"type": "NoSuchComponent"}, {"type": "TestSpinner"}]})",
       true, "NoSuchComponent"},
      {"NoType", R"({"name": "N", "components": [{"speed": 2}]})", true, "type"},
      {"BadField", R"({"name": "F", "components": [{"type": "TestSpinner", "count": "many", "speed": 4}]})", true,
       "count"},
      {"BadPath", R"({"name": "P", "components": [{"type": "TestLinks", "target": "Nowhere/Gem"}]})", true,
       "Nowhere/Gem"},
      {"BadNested", R"({"name": "O", "children": [{"prefab": "Prefabs/NoSuchPrefab"}, {"name": "Kept"}]})", true,
       "NoSuchPrefab"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.json) WriteResource(std::string("Bad/") + r.name + ".prefab.json", r.json);
    // Created before the load so that its errors are captured, and anew for each row so that an
    // earlier row's error cannot satisfy a later one.
    enginetest::LogCapture logs;
    GameObject* tmpl = engine::LoadPrefab(std::string("Bad/") + r.name);
    EXPECT_EQ(tmpl != nullptr, r.loads);
    EXPECT_TRUE(logs.HasError(r.logged)) << (logs.errors.empty() ? "no error" : logs.errors.front());
    if (tmpl) {
      // A template that loaded with parts missing must still be usable: it is copied and run for a
      // frame.
      GameObject* copy = engine::Instantiate(tmpl);
      EXPECT_NE(copy, nullptr);
      Step(1);
    }
  }
  GameObject* unknown = engine::LoadPrefab("Bad/UnknownType");
  ASSERT_NE(unknown, nullptr);
  // The spinner is listed after the unknown type, so one bad component must not end the reading of
  // the list.
  EXPECT_NE(unknown->GetComponent<TestSpinner>(), nullptr);
  auto* f = engine::LoadPrefab("Bad/BadField")->GetComponent<TestSpinner>();
  EXPECT_EQ(f->speed, 4.0f);
  // The text "many" is no integer, so count stays at its initial 0 while speed from the same entry
  // is still applied.
  EXPECT_EQ(f->count, 0);
  // A path that finds nothing leaves the handle unset.
  EXPECT_FALSE(engine::LoadPrefab("Bad/BadPath")->GetComponent<TestLinks>()->target.IsSet());
  EXPECT_NE(engine::LoadPrefab("Bad/BadNested")->transform()->Find("Kept"), nullptr);
  enginetest::LogCapture quiet;
  // The cast supplies the pointer type, which a bare nullptr lacks, and so selects the GameObject
  // form of Instantiate.
  EXPECT_EQ(engine::Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST_F(PrefabTest, UnloadedTemplateLeavesItsCopiesAlone) {
  GameObject* tmpl = engine::LoadPrefab("Prefabs/Tower");
  // Handles are used because the raw template pointer must not be followed after Unload; a handle
  // can be asked whether its object still exists.
  Handle<GameObject> ht(tmpl);
  GameObject* copy = engine::Instantiate(tmpl);
  Handle<GameObject> hc(copy);
  engine::Resources::Unload("Prefabs/Tower");
  EXPECT_FALSE(ht);
  Step(2);
  ASSERT_TRUE(hc);
  EXPECT_EQ(copy->GetComponentInChildren<TestSpinner>()->updates, 2);
  EXPECT_EQ(copy->GetComponent<TestLinks>()->target.Get(), Child(copy, "Top/Gem"));
  // Loading again builds a fresh template.
  GameObject* again = engine::LoadPrefab("Prefabs/Tower");
  // The result is not compared with the old pointer, since a new object may happen to reuse the
  // same address.
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isTemplate());
}

TEST_F(PrefabTest, SceneFileReferencesStartAtRootNames) {
  // A scene has many roots, so paths here begin with a root's name: "Boss/Head", not "Head" as it
  // would be inside a prefab. Boss also refers to Guard, which is listed after it, so references
  // can be resolved only after the objects are built. The nested node gives no name and stays
  // "Tower".
  WriteResource("scenes/PrefabTestArena.scene.json", R"({"objects": [
    {"name": "Spawn", "transform": {"position": [0, 0, 9]}},
    {"name": "Boss", "components": [{"type": "TestLinks", "target": "Spawn", "spinner": "Boss/Head",
                                     "list": ["Spawn", "Guard/Tower/Top"]}],
     "children": [{"name": "Head", "components": [{"type": "TestSpinner", "label": "head"}]}]},
    {"name": "Guard", "children": [{"prefab": "Prefabs/Tower"}]}
  ]})");
  ASSERT_TRUE(engine::SceneManager::SceneExists("PrefabTestArena"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("PrefabTestArena"));
  auto* links = GameObject::Find("Boss")->GetComponent<TestLinks>();
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->target.Get(), GameObject::Find("Spawn"));
  EXPECT_EQ(links->spinner->label, "head");
  ASSERT_EQ(links->list.size(), 2u);
  EXPECT_EQ(links->list[1].Get(), GameObject::Find("Guard/Tower/Top"));
  EXPECT_EQ(links->list[1]->scene(), engine::SceneManager::GetActiveScene());
  Step(1);
  // One spinner is Boss's Head, the other the Top of the nested Tower.
  EXPECT_EQ(engine::FindObjectsOfType<TestSpinner>().size(), 2u);
  for (auto* s : engine::FindObjectsOfType<TestSpinner>()) EXPECT_EQ(s->awakes, 1);

  // The driver's view of the same fields.
  engine::Json dump = engine::DumpFields(*links);
  EXPECT_EQ(dump["target"], "Spawn");
  EXPECT_EQ(dump["list"][1], "Guard/Tower/Top");
}

}  // namespace
