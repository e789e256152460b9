/*
 * Runs coroutines across frames. Each co_await records its wait in the promise and suspends; Step
 * later walks from the root to the innermost routine, tests that wait and resumes it. A child that
 * finishes is destroyed and its parent resumed in the same step. The promise's operator new and
 * delete recycle coroutine frames through per-thread lists.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing the exception in flight lets the handlers below see its type. Once this function
    // returns, the coroutine goes on to final_suspend, so a routine that threw counts as finished
    // and its parent carries on.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[Routine] exception: ") + e.what());
  } catch (...) {
    Debug::LogError("[Routine] unknown exception");
  }
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define MB_ROUTINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MB_ROUTINE_FRAME_POOL 0
#endif
#endif
#ifndef MB_ROUTINE_FRAME_POOL
#define MB_ROUTINE_FRAME_POOL 1
#endif

// Freed frames wait in per-thread lists by size class for the next routine of that size. Sanitizer
// builds give every frame its own allocation, so a use after the routine ended is still caught.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;    // frames up to 2 KiB are recycled
constexpr std::size_t kKeptPerClass = 512;  // beyond that a freed frame goes back to the heap
// The list link lives inside the freed frame itself, so keeping a frame needs no extra memory.
struct FreeFrame {
  FreeFrame* next;
};
struct FramePool {
  FreeFrame* head[kFrameClasses] = {};
  std::size_t kept[kFrameClasses] = {};
};
static_assert(std::is_trivially_destructible_v<FramePool>, "frames may be freed while the thread ends");
thread_local FramePool t_framePool;

// Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31. 2049 gives 32, which is past the last
// list, so such frames use the heap directly.
std::size_t FrameClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!MB_ROUTINE_FRAME_POOL || c >= kFrameClasses) return ::operator new(size);
  FramePool& pool = t_framePool;
  if (FreeFrame* f = pool.head[c]) {
    pool.head[c] = f->next;
    --pool.kept[c];
    return f;
  }
  // Allocates the whole class size, not just what was asked: a 70-byte frame gets 128 bytes, so it
  // can later serve any request from 65 to 128.
  return ::operator new((c + 1) * kFrameGrain);
}

// Size must match the one given to operator new, since it alone picks the list. The frame joins
// the list of the thread that frees it.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!MB_ROUTINE_FRAME_POOL || c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = t_framePool;
  if (pool.kept[c] >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  pool.head[c] = new (frame) FreeFrame{pool.head[c]};
  ++pool.kept[c];
}

namespace {
std::suspend_always SetWait(Routine::promise_type& p, Routine::Wait w) {
  p.wait = w;
  p.frameSet = Time::frameCount();
  return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) { return SetWait(*this, Wait::NextFrame); }
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  until = Time::time() + w.seconds;
  return SetWait(*this, Wait::Seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
  until = Time::unscaledTime() + w.seconds;
  return SetWait(*this, Wait::Realtime);
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  predicate = std::move(w.predicate);
  return SetWait(*this, Wait::Until);
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  predicate = std::move(w.predicate);
  return SetWait(*this, Wait::While);
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) { return SetWait(*this, Wait::EndOfFrame); }

// Takes the child over from r and runs it up to its first wait. A ready result lets the parent
// continue without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  Handle h = r.release();
  if (!h) return {true};
  Begin(h);
  // A child that never waited is not stored in the promise, so it has to be destroyed here.
  if (h.promise().finished) {
    h.destroy();
    return {true};
  }
  if (child) child.destroy();
  child = h;
  wait = Wait::Child;
  return {false};
}

void Routine::Begin(Handle h) {
  if (h && !h.done()) h.resume();
}

namespace {
bool WaitOver(const Routine::promise_type& p, bool endOfFrame) {
  using W = Routine::Wait;
  // This pass skips the frame check below, so an EndOfFrame wait can end in the very frame it
  // began.
  if (endOfFrame) return p.wait == W::EndOfFrame;
  if (p.wait == W::EndOfFrame) return false;
  // A wait begun in frame 10 is first tested in frame 11, even for zero seconds.
  if (Time::frameCount() <= p.frameSet) return false;
  switch (p.wait) {
    case W::None:
    case W::NextFrame:
      return true;
    case W::Seconds:
      return Time::time() >= p.until;
    case W::Realtime:
      return Time::unscaledTime() >= p.until;
    case W::Until:
      return !p.predicate || p.predicate();
    case W::While:
      return !p.predicate || !p.predicate();
    default:
      return false;
  }
}
}  // namespace

bool Routine::Step(Handle root, bool endOfFrame) {
  if (!root || root.promise().finished) return true;
  // Walk down to the innermost running routine.
  Handle leaf = root;
  while (leaf.promise().wait == Wait::Child && leaf.promise().child) leaf = leaf.promise().child;
  if (!WaitOver(leaf.promise(), endOfFrame)) return false;
  // Cleared before resuming, because the routine may store a new predicate while it runs.
  leaf.promise().predicate = nullptr;
  leaf.resume();
  // Finished children hand control back up the chain in the same frame.
  while (leaf.promise().finished && leaf != root) {
    // Promises link only downwards, so the parent is found by walking from the root. If B ends and
    // its parent A then ends too, the loop goes on to resume A's parent.
    Handle parent = root;
    while (parent.promise().child != leaf) parent = parent.promise().child;
    parent.promise().child.destroy();
    parent.promise().child = {};
    parent.promise().wait = Wait::None;
    parent.resume();
    leaf = parent;
    // A parent that awaited a new child already descended; leaf may now be waiting on it.
  }
  // The root is not destroyed here, even when finished; its handle stays with the caller.
  return root.promise().finished;
}

}  // namespace engine
