/*
 * Drives a running game from text: each input line is one JSON command, and each gets one JSON
 * line back. Run() reads the lines and Handle() parses and executes them, looking objects up by
 * path, queuing input events and advancing the game through Step(). Frames run only inside
 * commands that step, so the game stands still between lines. Helpers report bad arguments by
 * throwing CommandError, which Handle() turns into a failed answer, so one bad command doesn't end
 * the session. The screen rect resolver is shared by the whole process, not held per driver.
 */
#include "engine/driver/Driver.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <typeinfo>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonMath.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/JsonRead.h"

namespace engine {
namespace {

// Answers keep their keys in insertion order so "ok" comes first.
using Answer = nlohmann::ordered_json;

// A command whose arguments are wrong; turned into {"ok":false,"error":...}.
struct CommandError {
  std::string message;
};

// A function-local static, built on first use, so setting the resolver doesn't depend on the order
// in which other globals are initialised.
AutomationDriver::ScreenRectFn& RectResolver() {
  static AutomationDriver::ScreenRectFn fn;
  return fn;
}

Answer Ok() { return Answer{{"ok", true}}; }
Answer Fail(std::string message) { return Answer{{"ok", false}, {"error", std::move(message)}}; }

// The fallback applies only when the key is absent. A key that is present with null, a string or a
// non-finite value is an error, so mistakes aren't hidden by a default.
double Number(const Json& cmd, const char* key, double fallback) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>()))
    throw CommandError{std::string("'") + key + "' must be a number"};
  return it->get<double>();
}

bool Bool(const Json& cmd, const char* key, bool fallback) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_boolean()) throw CommandError{std::string("'") + key + "' must be true or false"};
  return it->get<bool>();
}

std::optional<std::string> OptString(const Json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return std::nullopt;
  if (!it->is_string()) throw CommandError{std::string("'") + key + "' must be a string"};
  return it->get<std::string>();
}

std::string String(const Json& cmd, const char* key) {
  auto s = OptString(cmd, key);
  if (!s) throw CommandError{std::string("missing '") + key + "'"};
  return *s;
}

Vector2 Point(const Json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end()) throw CommandError{std::string("missing '") + key + "'"};
  // The size is tested before the elements are indexed; the order of these checks matters.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw CommandError{std::string("'") + key + "' must be [x, y]"};
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Resolve for commands that can't go on without the object: the throw leaves the command at once,
// so callers may use the result without a null check.
GameObject* Require(const std::string& path) {
  GameObject* go = AutomationDriver::Resolve(path);
  if (!go) throw CommandError{"no object at '" + path + "'"};
  return go;
}

std::string TypeNameOf(const Component& c) {
  const char* registered = c.TypeName();
  if (registered && *registered) return registered;
  // Unregistered types still get a readable name in `get` and `tree`.
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(c).name();
  // Keeps what follows the last "::", so engine::Camera reads as Camera.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

Answer RectJson(const Rect& r) {
  return Answer::array({JsonFloat(r.x), JsonFloat(r.y), JsonFloat(r.width), JsonFloat(r.height)});
}

// Recurses through the live children, inactive ones included, and lists the live components by
// type name only. The field values are left to `get`.
Answer TreeOf(const GameObject& go) {
  Answer node{{"name", go.name}, {"active", go.activeInHierarchy()}};
  Answer types = Answer::array();
  for (auto& c : go.components())
    if (c->IsAlive()) types.push_back(TypeNameOf(*c));
  node["components"] = std::move(types);
  Answer children = Answer::array();
  for (Transform* child : go.transform()->children())
    if (child->gameObject()->IsAlive()) children.push_back(TreeOf(*child->gameObject()));
  node["children"] = std::move(children);
  return node;
}

// Adds matches in pre-order, parents before their children. It goes on below a match, so nested
// objects of the same name are all listed.
void CollectByName(GameObject& go, const std::string& name, Answer& out) {
  if (go.name == name) out.push_back(AutomationDriver::PathOf(go));
  for (Transform* child : go.transform()->children())
    if (child->gameObject()->IsAlive()) CollectByName(*child->gameObject(), name, out);
}

Answer FrameInfo(Answer a) {
  a["frame"] = Time::frameCount();
  // Game time is summed frame by frame and 1/60 s steps do not add up exactly (30 frames give
  // 0.49999999999999994): answers give it to the microsecond, which reads as the time a player means.
  a["time"] = std::round(Time::time() * 1e6) / 1e6;
  return a;
}

}  // namespace

void AutomationDriver::SetScreenRectResolver(ScreenRectFn fn) { RectResolver() = std::move(fn); }

// Tries the injected resolver first, and its answer is final even when it is empty. Next comes the
// UI rectangle, then the main camera's view of the object's origin. No value means there is
// nowhere on screen to point at.
std::optional<Rect> AutomationDriver::ScreenRectOf(const GameObject& go) {
  if (auto& fn = RectResolver()) return fn(go);
  if (auto* rt = dynamic_cast<const RectTransform*>(go.transform())) return rt->ScreenRect();
  // A world object: the point where the main camera sees its origin (an empty rect), when in front of it.
  if (const Camera* camera = Camera::main()) {
    // A z of zero or less means the point is not in front of the camera, where the projected x and
    // y would be misleading.
    const Vector3 p = camera->WorldToScreenPoint(go.transform()->position());
    if (p.z > 0.0f && std::isfinite(p.x) && std::isfinite(p.y)) return Rect{p.x, p.y, 0.0f, 0.0f};
  }
  return std::nullopt;
}

AutomationDriver::AutomationDriver(std::istream& in, std::ostream& out) : AutomationDriver(in, out, Hooks()) {}

AutomationDriver::AutomationDriver(std::istream& in, std::ostream& out, Hooks hooks)
    : in_(in), out_(out), hooks_(std::move(hooks)) {}

// The first path part is matched against the scene roots and the rest is left to Transform::Find.
// "Canvas/Menu/Play" looks for a root "Canvas", then for "Menu/Play" below it. Inactive objects
// resolve as well, which lets `wait_for` and `get` report on them.
GameObject* AutomationDriver::Resolve(std::string_view path) {
  if (path.empty() || !Engine::HasCurrent()) return nullptr;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // "A/" would otherwise resolve to A itself through Transform::Find's empty-path case.
  if (first.empty() || (slash != std::string_view::npos && rest.empty())) return nullptr;
  for (Scene* scene : detail::SearchScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (first != "*" && root->name != first) continue;
      if (rest.empty()) return root;
      // A root whose name fits but lacks the rest of the path isn't the end; later roots and
      // scenes are still tried.
      if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
    }
  }
  return nullptr;
}

// Builds the path from the object up to its root. Siblings may share a name, so Resolve() on the
// result gives the first match, which can be a different object.
std::string AutomationDriver::PathOf(const GameObject& go) {
  std::string path = go.name;
  for (Transform* t = go.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// Refuses a wait beyond the run's cap before any frame runs, so a refused command leaves the game
// where it was.
void AutomationDriver::CheckWait(double seconds, const char* key) const {
  if (seconds > hooks_.maxWaitSeconds)
    throw CommandError{"'" + std::string(key) + "' is longer than this run's cap of " +
                       Json(hooks_.maxWaitSeconds).dump() + " s"};
}

// The single place where commands advance the game by a frame. A step hook replaces the engine's
// Frame() call entirely, so it has to run the frame itself.
void AutomationDriver::Step() {
  if (hooks_.step) {
    hooks_.step();
  } else {
    Engine::Current().Frame();
  }
}

// Stops on `quit`, on a quit from the game itself, at the end of input or when the output fails.
// Blank lines get no answer; a caller that counts answers must not count them.
void AutomationDriver::Run() {
  std::string line;
  while (!finished_ && !Application::isQuitting() && std::getline(in_, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Flushed per answer, because a caller that waits for it before sending the next command would
    // otherwise hang.
    out_ << (Handle(line) + '\n') << std::flush;
    if (!out_) break;  // nobody reads the answers any more
  }
  // The end of the input (or of the reader) ends the run like `quit`.
  finished_ = true;
  Application::Quit();
}

// Checks run from the outside in: valid JSON, an object, a live engine, then the command itself.
// The branches below may throw at any point; frames already stepped and input already queued are
// not undone.
std::string AutomationDriver::Handle(std::string_view line) {
  Answer answer;
  Json cmd = ParseJson<Json>(line);
  if (cmd.is_discarded()) {
    answer = Fail("malformed JSON");
  } else if (!cmd.is_object()) {
    answer = Fail("a command must be a JSON object");
  } else if (!Engine::HasCurrent()) {
    answer = Fail("no engine running");
  } else {
    try {
      auto name = OptString(cmd, "cmd");
      if (!name) throw CommandError{"missing 'cmd'"};
      const std::string& c = *name;
      InputQueue& queue = Input::Queue();

      if (c == "wait") {
        const bool hasFrames = cmd.contains("frames"), hasSeconds = cmd.contains("seconds");
        // The two flags are equal when both keys are given or neither is, so one test refuses both
        // cases.
        if (hasFrames == hasSeconds) throw CommandError{"wait needs either 'frames' or 'seconds'"};
        if (hasFrames) {
          const Json& f = cmd["frames"];
          if (!f.is_number_integer() || f.get<int64_t>() < 0)
            throw CommandError{"'frames' must be a non-negative integer"};
          if (f.get<int64_t>() > hooks_.maxWaitFrames)
            throw CommandError{"'frames' is longer than this run's cap of " + std::to_string(hooks_.maxWaitFrames)};
          // Zero frames runs nothing and just reports the current frame and time. A quit during
          // the wait ends it early, still with an ok answer.
          for (int64_t i = f.get<int64_t>(); i > 0 && !Application::isQuitting(); --i) Step();
          answer = FrameInfo(Ok());
        } else {
          const double seconds = Number(cmd, "seconds", 0);
          if (seconds < 0) throw CommandError{"'seconds' must not be negative"};
          CheckWait(seconds, "seconds");
          // The small margin keeps a sum of dt steps (0.9999...) from costing an extra frame.
          const double target = Time::time() + seconds - 1e-9;
          // A time scale of 0 stops game time; give up instead of spinning forever.
          const double giveUp = Time::unscaledTime() + std::max(60.0, seconds * 100.0);
          answer = Ok();
          while (Time::time() < target && !Application::isQuitting()) {
            // The limit is in unscaled seconds: waiting 2 s allows 200, waiting 0.1 s allows the
            // minimum of 60. A slowed game can thus still finish, for example at a time scale of
            // 0.5.
            if (Time::unscaledTime() > giveUp) {
              answer = Fail("game time is not advancing (time scale 0?)");
              break;
            }
            Step();
          }
          answer = FrameInfo(std::move(answer));
        }
      } else if (c == "wait_for") {
        const std::string path = String(cmd, "path");
        const bool active = Bool(cmd, "active", true);
        const double timeout = Number(cmd, "timeout", 10.0);
        if (timeout < 0) throw CommandError{"'timeout' must not be negative"};
        CheckWait(timeout, "timeout");
        // Resolves the path again on each check, since the object may be created or destroyed
        // while frames run. With "active": false a missing object also satisfies the wait.
        auto met = [&] {
          GameObject* go = Resolve(path);
          const bool isActive = go && go->activeInHierarchy();
          return isActive == active;
        };
        // Unscaled, so a paused game still times out.
        const double deadline = Time::unscaledTime() + timeout - 1e-9;  // as in `wait`
        while (!met() && Time::unscaledTime() < deadline && !Application::isQuitting()) Step();
        // Checked once more after the loop, so a condition met by the very last frame counts as
        // success. A timeout of 0 is a plain check without stepping.
        answer = FrameInfo(met() ? Ok() : Fail("timeout"));
      } else if (c == "tap") {
        Vector2 at;
        if (auto path = OptString(cmd, "path")) {
          GameObject* go = Require(*path);
          if (!go->activeInHierarchy()) throw CommandError{"'" + *path + "' is not active"};
          auto rect = ScreenRectOf(*go);
          if (!rect) throw CommandError{"'" + *path + "' has no screen rect"};
          // The point is fixed before the press, so the release lands on the same spot even if the
          // object moves in between.
          at = rect->center();
        } else {
          if (!cmd.contains("x") || !cmd.contains("y")) throw CommandError{"tap needs 'path' or 'x' and 'y'"};
          at = {static_cast<float>(Number(cmd, "x", 0)), static_cast<float>(Number(cmd, "y", 0))};
        }
        // Down and up go into separate frames, so the game gets a frame with the pointer held
        // before the release arrives.
        queue.PushPointer(PointerEvent::kMouse, at, PointerKind::Down);
        Step();
        queue.PushPointer(PointerEvent::kMouse, at, PointerKind::Up);
        Step();
        answer = Ok();
        answer["x"] = JsonFloat(at.x);
        answer["y"] = JsonFloat(at.y);
      } else if (c == "drag") {
        const Vector2 from = Point(cmd, "from"), to = Point(cmd, "to");
        const double seconds = Number(cmd, "seconds", 0.25);
        if (seconds < 0) throw CommandError{"'seconds' must not be negative"};
        CheckWait(seconds, "seconds");
        queue.PushPointer(PointerEvent::kMouse, from, PointerKind::Down);
        Step();
        const double start = Time::unscaledTime();
        // The move count bounds the loop should unscaled time stop advancing.
        for (int moves = 0; moves < 1'000'000 && !Application::isQuitting(); ++moves) {
          // Where the pointer should be at the end of the coming frame.
          const double dt = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0 / 60.0;
          // Progress follows unscaled time, so a drag also works while the game is paused. With
          // 0.25 s and 1/60 s frames, the first move is at t = 0.067 and the end comes after about
          // 15 moves. A duration of 0 jumps to the end in one move.
          const double t = seconds > 0 ? std::min(1.0, (Time::unscaledTime() + dt - start) / seconds) : 1.0;
          queue.PushPointer(PointerEvent::kMouse, Vector2::Lerp(from, to, static_cast<float>(t)), PointerKind::Move);
          Step();
          if (t >= 1.0) break;
        }
        // Released at the exact end point, also when a quit cut the moves short, so the pointer
        // isn't left pressed.
        queue.PushPointer(PointerEvent::kMouse, to, PointerKind::Up);
        Step();
        answer = FrameInfo(Ok());
      } else if (c == "key") {
        const std::string keyName = String(cmd, "key");
        const std::string action = OptString(cmd, "action").value_or("press");
        const KeyCode key = KeyCodeFromName(keyName);
        if (key == KeyCode::None) throw CommandError{"unknown key '" + keyName + "'"};
        if (action != "press" && action != "down" && action != "up")
          throw CommandError{"'action' must be press, down or up"};
        // "press" takes both branches with a frame after each. "down" takes only this one and
        // leaves the key held until a later "up" command, which allows key combinations.
        if (action != "up") {
          queue.PushKey(key, KeyAction::Down);
          Step();
        }
        if (action != "down") {
          queue.PushKey(key, KeyAction::Up);
          Step();
        }
        answer = Ok();
        answer["key"] = KeyCodeName(key);
      } else if (c == "type") {
        const std::string text = String(cmd, "text");
        if (auto path = OptString(cmd, "path")) {
          GameObject* go = Require(*path);
          // Focus the field the way a user would, when it is on screen.
          if (auto rect = go->activeInHierarchy() ? ScreenRectOf(*go) : std::nullopt) {
            // Two frames pass before the text is queued, giving the field time to react to the
            // tap. An object that is inactive or has no rect is not tapped, and the text is still
            // sent.
            queue.PushPointer(PointerEvent::kMouse, rect->center(), PointerKind::Down);
            Step();
            queue.PushPointer(PointerEvent::kMouse, rect->center(), PointerKind::Up);
            Step();
          }
        }
        queue.PushText(text);
        Step();
        answer = Ok();
      } else if (c == "get") {
        const std::string path = String(cmd, "path");
        GameObject* go = Require(path);
        answer = Ok();
        answer["path"] = PathOf(*go);
        answer["name"] = go->name;
        answer["active"] = go->activeInHierarchy();
        answer["activeSelf"] = go->activeSelf();
        answer["layer"] = go->layer.get();
        answer["tag"] = go->tag;
        Answer components = Answer::array();
        // The first live component with a string "text" or a boolean "interactable" supplies the
        // value at the top level of the answer, so callers needn't know which component holds it.
        std::optional<Answer> text, interactable;
        for (auto& comp : go->components()) {
          if (!comp->IsAlive()) continue;
          Answer entry{{"type", TypeNameOf(*comp)}};
          Json fields = DumpFields(*comp);
          if (!text && fields.contains("text") && fields["text"].is_string()) text = Answer(fields["text"]);
          if (!interactable && fields.contains("interactable") && fields["interactable"].is_boolean())
            interactable = Answer(fields["interactable"]);
          // A field named "type" is skipped, as it would overwrite the component's type name set
          // above.
          for (auto& [k, v] : fields.items())
            if (k != "type") entry[k] = Answer(v);
          components.push_back(std::move(entry));
        }
        if (text) answer["text"] = *text;
        if (interactable) answer["interactable"] = *interactable;
        if (auto rect = ScreenRectOf(*go)) answer["rect"] = RectJson(*rect);
        answer["components"] = std::move(components);
      } else if (c == "find") {
        const std::string name = String(cmd, "name");
        Answer paths = Answer::array();
        for (Scene* scene : detail::SearchScenes())
          for (GameObject* root : scene->GetRootGameObjects()) CollectByName(*root, name, paths);
        // No match is still an ok answer, with an empty list of paths.
        answer = Ok();
        answer["paths"] = std::move(paths);
      } else if (c == "tree") {
        answer = Ok();
        // With a path the answer holds one "tree"; without one it holds "scenes", each with its
        // roots.
        if (auto path = OptString(cmd, "path")) {
          answer["tree"] = TreeOf(*Require(*path));
        } else {
          Answer scenes = Answer::array();
          for (Scene* scene : detail::SearchScenes()) {
            Answer roots = Answer::array();
            for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(TreeOf(*root));
            scenes.push_back(Answer{{"name", scene->name()}, {"roots", std::move(roots)}});
          }
          answer["scenes"] = std::move(scenes);
        }
      } else if (c == "scenes") {
        Scene* activeScene = SceneManager::GetActiveScene();
        Answer list = Answer::array();
        for (int i = 0; i < SceneManager::sceneCount(); ++i) {
          Scene* s = SceneManager::GetSceneAt(i);
          if (!s) continue;
          list.push_back(Answer{{"name", s->name()}, {"active", s == activeScene}, {"roots", s->rootCount()}});
        }
        answer = Ok();
        // Null when there is no active scene, so the key is present either way.
        answer["active"] = activeScene ? Answer(activeScene->name()) : Answer(nullptr);
        answer["scenes"] = std::move(list);
      } else if (c == "screenshot") {
        const std::string file = String(cmd, "file");
        // An empty hook means this run can't take pictures, which is reported apart from a failed
        // write.
        if (!hooks_.screenshot) throw CommandError{"screenshots are not available in this run"};
        answer = hooks_.screenshot(file) ? Ok() : Fail("could not write '" + file + "'");
        if (answer["ok"].get<bool>()) answer["file"] = file;
      } else if (c == "quit") {
        Application::Quit();
        // Makes Run() stop before reading another line. The answer to `quit` is still written,
        // since Run() writes it after this returns.
        finished_ = true;
        answer = Ok();
      } else {
        answer = Fail("unknown cmd '" + c + "'");
      }
    } catch (const CommandError& e) {
      // Replaces whatever the command had put into the answer so far, so a failure never carries
      // half-filled results.
      answer = Fail(e.message);
    } catch (const std::exception& e) {
      answer = Fail(std::string("command failed: ") + e.what());
    }
  }
  // Invalid UTF-8 in names or text must not break the one-line answer.
  return answer.dump(-1, ' ', false, Answer::error_handler_t::replace);
}

}  // namespace engine
