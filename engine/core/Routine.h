#pragma once
// Routines: C++20 coroutines that wait across frames. A Routine is owned by the Behaviour that started
// it (or by the routine that awaits it), and destroying the owner cancels the whole chain.
//
//   engine::Routine Blink(Light* l) {
//     while (true) { l->on = !l->on; co_await engine::WaitSeconds{0.5}; }
//   }
//   StartCoroutine(Blink(light));
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// The waits have constructors on purpose: g++ 12 destroys an aggregate temporary in a co_await twice,
// which frees a predicate's captures twice. It does the same to a lambda written inside the co_await,
// so a predicate may only capture what needs no destructor (pointers, handles, plain values): keep
// owners such as shared pointers in the routine's own variables and capture their raw pointers.
struct NextFrame {};
struct WaitSeconds {  // game time: stops while timeScale is 0
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitRealtime {  // unscaled time (virtual in headless runs)
  explicit WaitRealtime(double s) : seconds(s) {}
  double seconds;
};
template <class F>
inline constexpr bool kSafePredicate = std::is_trivially_destructible_v<std::decay_t<F>>;

struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafePredicate<F>, "a wait's predicate must capture only values without destructors");
  }
  std::function<bool()> predicate;
};
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(kSafePredicate<F>, "a wait's predicate must capture only values without destructors");
  }
  std::function<bool()> predicate;
};
struct EndOfFrame {};

class Routine {
 public:
  enum class Wait : uint8_t { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0.0;          // Seconds / Realtime target
    int64_t frameSet = -1;       // frame in which the wait began; it never ends in that same frame
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;  // owned while awaited
    bool finished = false;

    // Frames are recycled by size: effects, sounds and waits start routines every few frames.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(EndOfFrame);

    // A nested routine starts at once, in this frame; the parent resumes when it finishes.
    struct ChildAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(Routine& child) { return await_transform(std::move(child)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.promise().finished; }
  Handle release() { return std::exchange(h_, {}); }

  // Advances a chain by one step: resumes the innermost routine whose wait has ended and lets finished
  // children hand control back to their parents. Returns true when the whole chain has finished.
  // `endOfFrame` selects EndOfFrame waits instead of the others.
  static bool Step(Handle root, bool endOfFrame);
  // Runs the first step of a new routine (until its first wait).
  static void Begin(Handle h);

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace engine
