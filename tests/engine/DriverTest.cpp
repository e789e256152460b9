/*
 * Feeds JSON command lines to AutomationDriver and checks both its answers and what game code sees
 * meanwhile. The fixture builds two branches, UI and Hud, with a Button in each, plus a probe
 * whose Update records the input of every frame it runs, so a test can match a command with the
 * frames it took. Drive passes a whole script through Run, which leaves the application quitting,
 * while One hands a single line to Handle and can be repeated within a test. Frame counts come out
 * exact because the usual step is 1/64 s. The last test works on real widgets instead of the
 * fixture.
 */
#include "engine/driver/Driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

using engine::AutomationDriver;
using engine::GameObject;
using engine::Input;
using engine::Json;
using engine::KeyCode;
using engine::PointerEvent;
using engine::PointerKind;
using engine::Rect;
using engine::Vector2;

namespace {

// Gives the driver something to report: the values listed in Fields are the ones a get command
// answers for this component, and text and interactable also show up at the top level of that
// answer.
class DriverTestLabel : public engine::Behaviour {
 public:
  std::string text = "Play";
  bool interactable = true;
  int clicks = 0;
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("text", text);
    v("interactable", interactable);
    v("clicks", clicks);
  }
};
ENGINE_REGISTER_COMPONENT(DriverTestLabel, "DriverTestLabel");

// Records what the game would see of the input, frame by frame.
class InputProbe : public engine::Behaviour {
 public:
  // One frame's snapshot. Down and up are edges that hold for a single frame, while held spans the
  // frames between them, so the three are kept apart.
  struct Seen {
    int64_t frame;
    bool spaceDown, spaceHeld, spaceUp;
    std::vector<PointerEvent> pointers;
    std::string text;
  };
  std::vector<Seen> frames;
  // Runs once per frame while the probe is active, so the number of entries added during a command
  // equals the number of frames the command stepped. Tests clear the list first to count from
  // zero.
  void Update() override {
    frames.push_back({engine::Time::frameCount(), Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                      Input::GetKeyUp(KeyCode::Space), Input::FramePointerEvents(), Input::inputString()});
  }
};

// Turns an object on after a delay.
class LateActivator : public engine::Behaviour {
 public:
  engine::Handle<GameObject> target;
  void Start() override {
    // At 1/64 s per frame the delay of 0.25 s is 16 frames, counted from the frame in which Start
    // runs. The callback turns the target on from inside the game loop, as game code would, while
    // the driver is waiting.
    Invoke("on", [this] { target->SetActive(true); }, 0.25);
  }
};

class DriverTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it creates the engine and loads the scene that the
    // objects below are created in.
    EngineFixture::SetUp();
    GameObject* ui = GameObject::Create("UI");
    panel = GameObject::Create("Panel");
    panel->transform()->SetParent(ui->transform());
    GameObject* button = GameObject::Create("Button");
    button->transform()->SetParent(panel->transform());
    button->AddComponent<DriverTestLabel>();
    // Only the panel is switched off. Its button keeps its own active flag and is inactive just
    // through the parent, a difference the get test relies on.
    panel->SetActive(false);
    GameObject* hud = GameObject::Create("Hud");
    GameObject* score = GameObject::Create("Button");  // same name, other branch
    score->transform()->SetParent(hud->transform());
    probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    Step();  // Start runs; the probe records from here on
  }
  void TearDown() override {
    // The resolver is static and outlives both the driver and the engine, so one installed by a
    // test would otherwise still answer in the next test.
    AutomationDriver::SetScreenRectResolver({});
    EngineFixture::TearDown();
  }

  // Runs a whole script through the driver; one parsed answer per answered line.
  std::vector<Json> Drive(const std::string& script, AutomationDriver::Hooks hooks = {}) {
    // Input and output are plain string streams, so the whole script is there before the run
    // starts, and the end of the string acts as the end of input.
    std::istringstream in(script);
    std::ostringstream out;
    AutomationDriver driver(in, out, std::move(hooks));
    // Returns on a quit command or at the end of the input, and in both cases the application is
    // left quitting. A test that wants to go on afterwards needs a new engine or should use One.
    driver.Run();
    EXPECT_TRUE(driver.finished());
    std::vector<Json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a bad line gives a discarded value instead of throwing, so the
      // check below can print the line that failed.
      Json j = Json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << line;
      answers.push_back(j);
    }
    return answers;
  }
  Json One(const std::string& line) {
    // Each call makes a new driver, so whatever must last between two calls, such as a key held
    // down, has to live in the engine and not in the driver. The streams only satisfy the
    // constructor, since the line goes straight to Handle.
    AutomationDriver driver(dummyIn, dummyOut);
    return Json::parse(driver.Handle(line));
  }

  GameObject* panel = nullptr;
  InputProbe* probe = nullptr;
  std::istringstream dummyIn;
  std::ostringstream dummyOut;
};

TEST_F(DriverTest, BadLinesAnswerAnErrorAndTheRunGoesOn) {
  // The error column is a fragment looked up inside the answer's message, so the wording around it
  // may change without breaking a row.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"{not json", "malformed"},
      {"[1,2]", "object"},
      {"{\"frames\":3}", "missing 'cmd'"},
      {"{\"cmd\":42}", "'cmd' must be a string"},
      {"{\"cmd\":\"fly\"}", "unknown cmd 'fly'"},
      {"{\"cmd\":\"wait\"}", "frames' or 'seconds'"},
      {"{\"cmd\":\"wait\",\"frames\":-1}", "non-negative"},
      {"{\"cmd\":\"wait\",\"frames\":1.5}", "non-negative integer"},
      {"{\"cmd\":\"wait\",\"frames\":1,\"seconds\":1}", "either"},
      {"{\"cmd\":\"get\"}", "missing 'path'"},
      {"{\"cmd\":\"get\",\"path\":\"UI/Nope\"}", "no object at 'UI/Nope'"},
      {"{\"cmd\":\"key\",\"key\":\"Hyper\"}", "unknown key 'Hyper'"},
      {"{\"cmd\":\"key\",\"key\":\"Space\",\"action\":\"hold\"}", "press, down or up"},
      {"{\"cmd\":\"drag\",\"from\":[1],\"to\":[2,2]}", "[x, y]"},
      {"{\"cmd\":\"tap\"}", "'path' or 'x' and 'y'"},
      {"{\"cmd\":\"wait_for\",\"path\":\"UI\",\"active\":\"yes\"}", "true or false"},
      {"{\"cmd\":\"screenshot\",\"file\":\"a.png\"}", "not available"},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  script += "\n   \n{\"cmd\":\"scenes\"}\n";  // blank lines get no answer

  std::vector<Json> answers = Drive(script);
  // One answer for each bad line and one for the final scenes command. An answer to either blank
  // line would raise the count and shift the answers against their rows.
  ASSERT_EQ(answers.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answers[i]["ok"], false) << cases[i].line;
    EXPECT_NE(answers[i]["error"].get<std::string>().find(cases[i].error), std::string::npos)
        << cases[i].line << " -> " << answers[i].dump();
  }
  EXPECT_EQ(answers.back()["ok"], true);
}

TEST_F(DriverTest, QuitAndEndOfInputBothEndTheRun) {
  std::vector<Json> answers = Drive("{\"cmd\":\"quit\"}\n{\"cmd\":\"scenes\"}\n");
  // The scenes command after quit gets no answer, so reading stops at quit and does not drain the
  // remaining lines.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_TRUE(engine::Application::isQuitting());

  engine_.reset();  // the old engine must go before the next becomes current
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, enginetest::kDt});
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_EQ(Drive("{\"cmd\":\"wait\",\"frames\":1}").size(), 1u);  // no newline at the end either
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(DriverTest, WaitCountsFramesAndGameSeconds) {
  const int64_t start = engine::Time::frameCount();
  Json a = One(R"({"cmd":"wait","frames":5})");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["frame"], start + 5);
  // Waiting zero frames is valid and answers at once with the current frame number.
  EXPECT_EQ(One(R"({"cmd":"wait","frames":0})")["frame"], start + 5);

  // 0.5 s at 1/64 s per frame is exactly 32 frames, at time scale 1 and 2.
  EXPECT_EQ(One(R"({"cmd":"wait","seconds":0.5})")["frame"], start + 37);
  engine::Time::SetTimeScale(2.0);
  // At time scale 2 each frame advances game time by 1/32 s, so half a second takes 16 frames and
  // the count goes from 37 to 53. The seconds of a wait are therefore game time, not unscaled
  // time.
  EXPECT_EQ(One(R"({"cmd":"wait","seconds":0.5})")["frame"], start + 53);

  // Paused game time: the wait gives up instead of hanging.
  engine::Time::SetTimeScale(0.0);
  // With the scale at 0 the requested second can't be reached by stepping, so the command must
  // notice that and answer an error.
  Json stuck = One(R"({"cmd":"wait","seconds":1})");
  EXPECT_EQ(stuck["ok"], false);
  EXPECT_NE(stuck["error"].get<std::string>().find("not advancing"), std::string::npos);
}

TEST_F(DriverTest, TimesAreAnsweredAsThePlayerReadsThem) {
  // At 1/60 s a frame the summed clock drifts below round values; the answer does not show it.
  engine_.reset();
  // 1/60 has no exact binary form, unlike the fixture's 1/64, so adding it up 30 times can miss
  // 0.5 by a tiny amount.
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 60});
  // The new engine starts without the fixture's scene. The scene's registration from set-up is
  // still in place, so loading it by name is enough.
  engine::SceneManager::LoadSceneNow("EngineFixtureEmpty");
  ASSERT_EQ(One(R"({"cmd":"wait","frames":0})")["time"].get<double>(), 0.0);
  // The comparison is on the printed text, since a near-equal check on the number would accept the
  // drift that this test is about.
  EXPECT_EQ(One(R"({"cmd":"wait","frames":30})")["time"].dump(), "0.5");
  EXPECT_EQ(One(R"({"cmd":"wait","frames":30})")["time"].dump(), "1.0");
}

TEST_F(DriverTest, WaitForActivationAndTimeout) {
  auto* activator = GameObject::Create("Activator")->AddComponent<LateActivator>();
  // Panel is the object that gets switched on, yet the command below waits for the button under
  // it. The wait must therefore look at activity through the hierarchy, not at the button's own
  // flag, which is true from the start.
  activator->target = panel;
  const int64_t start = engine::Time::frameCount();

  // Inactive objects are found by path; the wait ends on the frame the panel turns on.
  Json a = One(R"({"cmd":"wait_for","path":"UI/Panel/Button","active":true,"timeout":2})");
  EXPECT_EQ(a["ok"], true) << a.dump();
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_LE(a["frame"].get<int64_t>() - start, 18);  // 0.25 s = 16 frames, plus the Start frame

  // Already true: answered without a frame.
  EXPECT_EQ(One(R"({"cmd":"wait_for","path":"UI/Panel","active":true})")["frame"], a["frame"]);
  // A missing object counts as not active.
  EXPECT_EQ(One(R"({"cmd":"wait_for","path":"UI/Gone","active":false})")["ok"], true);

  Json t = One(R"({"cmd":"wait_for","path":"UI/Gone","timeout":0.5})");
  EXPECT_EQ(t["ok"], false);
  EXPECT_EQ(t["error"], "timeout");
  // Half a second at 1/64 s is 32 frames. Counting from the first answer works because the two
  // commands in between stepped no frames.
  EXPECT_EQ(t["frame"].get<int64_t>() - a["frame"].get<int64_t>(), 32);

  // The timeout runs on unscaled time, so a paused game still times out.
  engine::Time::SetTimeScale(0.0);
  // Scaled time stands still here, so a timeout measured on it would keep this call from
  // returning.
  EXPECT_EQ(One(R"({"cmd":"wait_for","path":"UI/Gone","timeout":0.25})")["error"], "timeout");
}

TEST_F(DriverTest, PathsResolveFromSceneRootsWithWildcards) {
  GameObject* persistent = GameObject::Create("Keep");
  GameObject* child = GameObject::Create("Button");
  child->transform()->SetParent(persistent->transform());
  // Moves the root out of the loaded scene into the persistent one, so its row in the table covers
  // the lookup across scenes.
  engine::SceneManager::DontDestroyOnLoad(persistent);
  GameObject* hudButton = GameObject::Find("Hud/Button");
  ASSERT_NE(hudButton, nullptr);

  struct Case {
    const char* path;
    const char* expected;  // PathOf the answer, or nullptr
  } cases[] = {
      {"UI/Panel/Button", "UI/Panel/Button"},  // inactive branch still found
      {"UI/*/Button", "UI/Panel/Button"},
      {"*/Button", "Hud/Button"},              // first root with such a child
      {"*/*/Button", "UI/Panel/Button"},
      {"Keep/Button", "Keep/Button"},          // the persistent scene comes after loaded ones
      {"UI", "UI"},
      {"Button", nullptr},                     // paths start at a root
      {"UI/Nope", nullptr},
      {"UI/", nullptr},
      {"/UI", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Resolve is static and needs no driver. Empty segments match nothing, which is why a leading
    // slash, a trailing slash and the empty path all give null.
    GameObject* go = AutomationDriver::Resolve(c.path);
    if (!c.expected) {
      EXPECT_EQ(go, nullptr) << c.path;
    } else {
      ASSERT_NE(go, nullptr) << c.path;
      // Converting the result back to a path shows which of the equally named buttons was picked,
      // something a null check could not tell.
      EXPECT_EQ(AutomationDriver::PathOf(*go), c.expected) << c.path;
    }
  }

  engine::Destroy(hudButton);
  EXPECT_EQ(AutomationDriver::Resolve("Hud/Button"), nullptr);  // dead at the call, before the flush
}

TEST_F(DriverTest, GetReportsStateAndRegisteredFields) {
  Json a = One(R"({"cmd":"get","path":"UI/Panel/Button"})");
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["path"], "UI/Panel/Button");
  EXPECT_EQ(a["active"], false);  // its parent is off
  EXPECT_EQ(a["activeSelf"], true);
  EXPECT_EQ(a["layer"], 0);
  EXPECT_EQ(a["tag"], "Untagged");
  EXPECT_EQ(a["text"], "Play");
  EXPECT_EQ(a["interactable"], true);
  EXPECT_FALSE(a.contains("rect"));  // no UI layer to ask
  // Components come in the order in which they were added, with the Transform that every object
  // here starts with in front.
  ASSERT_EQ(a["components"].size(), 2u);
  EXPECT_EQ(a["components"][0]["type"], "Transform");
  const Json& label = a["components"][1];
  EXPECT_EQ(label["type"], "DriverTestLabel");
  EXPECT_EQ(label["clicks"], 0);
  EXPECT_EQ(label["enabled"], true);

  // Objects without such fields leave the keys out.
  Json hud = One(R"({"cmd":"get","path":"Hud"})");
  EXPECT_FALSE(hud.contains("text"));
  EXPECT_FALSE(hud.contains("interactable"));

  AutomationDriver::SetScreenRectResolver([](const GameObject& go) -> std::optional<Rect> {
    // Returning no value stands for an object without a place on screen. The driver then leaves
    // the rect key out or, for a tap, answers an error.
    if (go.name != "Button") return std::nullopt;
    return Rect{100, 50, 40, 20};
  });
  // The rectangle is written as x, y, width, height, not as two corners.
  EXPECT_EQ(One(R"({"cmd":"get","path":"Hud/Button"})")["rect"], Json::parse("[100,50,40,20]"));
}

TEST_F(DriverTest, TapPressesInOneFrameAndReleasesInTheNext) {
  probe->frames.clear();
  Json a = One(R"({"cmd":"tap","x":12.5,"y":30})");
  EXPECT_EQ(a["ok"], true);
  // The press and the release each get a frame of their own. If both arrived in one frame, game
  // code that looks at the pointer once a frame would not see it held.
  ASSERT_EQ(probe->frames.size(), 2u);
  ASSERT_EQ(probe->frames[0].pointers.size(), 1u);
  EXPECT_EQ(probe->frames[0].pointers[0].kind, PointerKind::Down);
  EXPECT_EQ(probe->frames[0].pointers[0].position, Vector2(12.5f, 30.0f));
  ASSERT_EQ(probe->frames[1].pointers.size(), 1u);
  EXPECT_EQ(probe->frames[1].pointers[0].kind, PointerKind::Up);
  EXPECT_EQ(probe->frames[1].pointers[0].position, Vector2(12.5f, 30.0f));

  // By path: the centre of the object's screen rect, only when it is active and has one.
  EXPECT_NE(One(R"({"cmd":"tap","path":"Hud/Button"})")["error"].get<std::string>().find("no screen rect"),
            std::string::npos);
  // Every object now has a rectangle, so the refusal of the panel's button below can only come
  // from its being inactive.
  AutomationDriver::SetScreenRectResolver([](const GameObject&) { return std::optional<Rect>(Rect{100, 50, 40, 20}); });
  EXPECT_NE(One(R"({"cmd":"tap","path":"UI/Panel/Button"})")["error"].get<std::string>().find("not active"),
            std::string::npos);
  probe->frames.clear();
  EXPECT_EQ(One(R"({"cmd":"tap","path":"Hud/Button"})")["ok"], true);
  ASSERT_EQ(probe->frames.size(), 2u);
  ASSERT_EQ(probe->frames[0].pointers.size(), 1u);
  // The tap goes to the middle of the rectangle: 100 + 40 / 2 = 120 and 50 + 20 / 2 = 60.
  EXPECT_EQ(probe->frames[0].pointers[0].position, Vector2(120.0f, 60.0f));
}

TEST_F(DriverTest, DragMovesEveryFrameAndEndsOnTarget) {
  probe->frames.clear();
  // 0.25 s at 1/64 s: the press frame, 16 move frames, the release frame.
  EXPECT_EQ(One(R"({"cmd":"drag","from":[0,0],"to":[160,80],"seconds":0.25})")["ok"], true);
  ASSERT_EQ(probe->frames.size(), 18u);
  EXPECT_EQ(probe->frames.front().pointers.at(0).kind, PointerKind::Down);
  float lastX = 0;
  // Leaves out the first and the last frame, which hold the press and the release, and so covers
  // just the 16 moves.
  for (size_t i = 1; i + 1 < probe->frames.size(); ++i) {
    ASSERT_EQ(probe->frames[i].pointers.size(), 1u) << i;
    const PointerEvent& e = probe->frames[i].pointers[0];
    EXPECT_EQ(e.kind, PointerKind::Move);
    // Strictly greater, so no move frame may repeat a position. The first one must already have
    // left the starting point.
    EXPECT_GT(e.position.x, lastX) << i;
    // From (0, 0) to (160, 80) y is half of x on the straight line, so this catches a path that
    // bends or moves the axes at different rates.
    EXPECT_FLOAT_EQ(e.position.y, e.position.x / 2) << i;
    lastX = e.position.x;
  }
  // The last move already reaches the target, so the release below happens in place and does not
  // jump there.
  EXPECT_FLOAT_EQ(lastX, 160.0f);
  const PointerEvent& up = probe->frames.back().pointers.at(0);
  EXPECT_EQ(up.kind, PointerKind::Up);
  EXPECT_EQ(up.position, Vector2(160.0f, 80.0f));
}

TEST_F(DriverTest, KeyActionsAndTextReachTheGame) {
  probe->frames.clear();
  EXPECT_EQ(One(R"({"cmd":"key","key":"space"})")["key"], "Space");  // names are case-insensitive
  // Without an action the command means a press: one frame with the key going down and one with it
  // going up. In the second frame the key counts as up and no longer as held.
  ASSERT_EQ(probe->frames.size(), 2u);
  EXPECT_TRUE(probe->frames[0].spaceDown);
  EXPECT_TRUE(probe->frames[0].spaceHeld);
  EXPECT_TRUE(probe->frames[1].spaceUp);
  EXPECT_FALSE(probe->frames[1].spaceHeld);

  probe->frames.clear();
  One(R"({"cmd":"key","key":"Space","action":"down"})");
  One(R"({"cmd":"wait","frames":2})");
  One(R"({"cmd":"key","key":"Space","action":"up"})");
  // One frame for down, two for the wait and one for up. The key stays held through the wait
  // although three separate drivers handled the commands.
  ASSERT_EQ(probe->frames.size(), 4u);
  EXPECT_TRUE(probe->frames[0].spaceDown);
  EXPECT_TRUE(probe->frames[2].spaceHeld);
  EXPECT_FALSE(probe->frames[2].spaceDown);
  EXPECT_TRUE(probe->frames[3].spaceUp);

  probe->frames.clear();
  // The text goes beyond ASCII on purpose: the multi-byte characters must arrive whole and, as the
  // next checks show, all in a single frame.
  EXPECT_EQ(One(R"({"cmd":"type","path":"Hud","text":"Ἀθήνη 42"})")["ok"], true);
  ASSERT_EQ(probe->frames.size(), 1u);  // no rect: nothing to tap first
  EXPECT_EQ(probe->frames[0].text, "Ἀθήνη 42");
  EXPECT_EQ(One(R"({"cmd":"type","path":"Nowhere","text":"x"})")["ok"], false);
}

TEST_F(DriverTest, FindTreeAndScenesDescribeTheLoadedWorld) {
  Json found = One(R"({"cmd":"find","name":"Button"})");
  // Matches are listed in root order and include the button under the inactive panel. They are
  // full paths, so each one can be used as the path of a later command.
  EXPECT_EQ(found["paths"], Json::parse(R"(["UI/Panel/Button","Hud/Button"])"));
  EXPECT_EQ(One(R"({"cmd":"find","name":"Nobody"})")["paths"], Json::array());

  Json tree = One(R"({"cmd":"tree","path":"UI"})")["tree"];
  EXPECT_EQ(tree["name"], "UI");
  EXPECT_EQ(tree["active"], true);
  EXPECT_EQ(tree["components"], Json::parse(R"(["Transform"])"));
  ASSERT_EQ(tree["children"].size(), 1u);
  EXPECT_EQ(tree["children"][0]["active"], false);
  // Inactive branches are part of the tree, down to their components, which appear here as type
  // names without fields.
  EXPECT_EQ(tree["children"][0]["children"][0]["components"], Json::parse(R"(["Transform","DriverTestLabel"])"));

  Json all = One(R"({"cmd":"tree"})");
  ASSERT_GE(all["scenes"].size(), 1u);
  EXPECT_EQ(all["scenes"][0]["name"], "EngineFixtureEmpty");
  EXPECT_EQ(all["scenes"][0]["roots"].size(), 3u);  // UI, Hud, Probe

  Json scenes = One(R"({"cmd":"scenes"})");
  EXPECT_EQ(scenes["active"], "EngineFixtureEmpty");
  EXPECT_EQ(scenes["scenes"], Json::parse(R"([{"name":"EngineFixtureEmpty","active":true,"roots":3}])"));
}

TEST_F(DriverTest, DeepLinesAndWaitsPastTheRunsCapAreRefused) {
  AutomationDriver::Hooks hooks;
  // At 1/64 s per frame both caps stand for the same span, 2 s or 128 frames. Frames and seconds
  // are still checked separately, each against its own limit and with its own message.
  hooks.maxWaitSeconds = 2.0;
  hooks.maxWaitFrames = 128;
  // Well-formed JSON with 100000 nested arrays. It has to come back as one ordinary error answer,
  // and the lines after it must still be handled.
  const std::string deep = "{\"cmd\":\"wait\",\"frames\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const int64_t start = engine::Time::frameCount();
  std::vector<Json> answers = Drive(deep + "\n"
                                    R"({"cmd":"wait","frames":129})" "\n"
                                    R"({"cmd":"wait","seconds":2.5})" "\n"
                                    R"({"cmd":"wait","seconds":1e308})" "\n"
                                    R"({"cmd":"wait_for","path":"UI/Panel","timeout":1e9})" "\n"
                                    R"({"cmd":"drag","from":[1,1],"to":[2,2],"seconds":3})" "\n"
                                    R"({"cmd":"wait","frames":128})" "\n",
                                    hooks);
  ASSERT_EQ(answers.size(), 7u);
  // The first six are the nested line and the requests just or far above a cap, including the
  // timeout of wait_for and the duration of drag. A value as large as 1e308 must be refused before
  // it is turned into a number of frames.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(answers[i]["ok"], false) << i << ": " << answers[i].dump();
  EXPECT_NE(answers[1]["error"].get<std::string>().find("cap of 128"), std::string::npos) << answers[1].dump();
  EXPECT_NE(answers[2]["error"].get<std::string>().find("cap of 2"), std::string::npos) << answers[2].dump();
  EXPECT_EQ(answers[6]["ok"], true) << "the cap itself is allowed";
  EXPECT_EQ(answers[6]["frame"], start + 128) << "no refused command ran a frame";
}

TEST_F(DriverTest, ScreenshotGoesThroughTheHook) {
  std::vector<std::string> files;
  AutomationDriver::Hooks hooks;
  // The hook stands in for a renderer: it notes the file name and reports success as a bool. A
  // false result becomes an answer with ok false, and the script goes on.
  hooks.screenshot = [&](const std::string& file) {
    files.push_back(file);
    return file != "bad.png";
  };
  std::vector<Json> answers = Drive("{\"cmd\":\"screenshot\",\"file\":\"a.png\"}\n"
                                    "{\"cmd\":\"screenshot\",\"file\":\"bad.png\"}\n",
                                    hooks);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "bad.png"}));
}

}  // namespace

// The driver reaches real widgets the way a finger would: through the input queue and the EventSystem,
// at the centre of the widget's screen rectangle.
TEST(DriverUiTest, TapClicksAButtonAndTypeFillsAnInputFieldByPath) {
  // Screen state is static and is not tied to an engine's lifetime, so it is reset here and again
  // at the end to keep tests from affecting each other.
  engine::Screen::Reset();
  engine::Engine e;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // With both anchors and the pivot at (0, 0), the anchored position is the rectangle's corner and
  // the size delta is its full size. The numbers passed in are then the widget's rectangle in
  // canvas units, for example 100 to 300 by 100 to 180 for Play.
  auto place = [&](const char* name, Rect r) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Passing false keeps the local values instead of preserving the world position. The layout is
    // set only after this call, relative to the canvas.
    rt->SetParent(canvas->transform(), false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    go->AddComponent<engine::Image>();
    return go;
  };
  auto* button = place("Play", {100, 100, 200, 80})->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* field = place("Name", {100, 300, 400, 80})->AddComponent<engine::InputField>();
  // One frame passes before the script starts, so the new widgets have been through the loop once
  // when the first tap arrives.
  e.StepFrames(1);

  // The script has no tap on the input field: the type command taps the object's rectangle itself
  // before sending the text. The test installs no rectangle resolver, so the rectangles must come
  // from the engine's own UI. The closing wait gives the widgets two more frames to handle the
  // input.
  std::istringstream in(R"({"cmd":"tap","path":"Canvas/Play"}
{"cmd":"type","path":"Canvas/Name","text":"Ares"}
{"cmd":"wait","frames":2}
)");
  std::ostringstream out;
  AutomationDriver driver(in, out);
  driver.Run();
  EXPECT_EQ(clicks, 1) << out.str();
  EXPECT_EQ(field->text(), "Ares") << out.str();
  engine::Screen::Reset();
}
