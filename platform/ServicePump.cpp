/*
 * Pumps registered services once per tick, and lets a service queue callbacks that register it on
 * first use. The list holds weak pointers, so registration does not keep a service alive.
 */
#include "platform/ServicePump.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace platform {

namespace {

std::vector<std::weak_ptr<PumpedService>>& Services() {
  static std::vector<std::weak_ptr<PumpedService>> services;
  return services;
}

}  // namespace

ENGINE_REGISTER_SYSTEM(ServicePump, engine::FramePhase::UIEvents);

void DeferredCalls::Add(const std::shared_ptr<PumpedService>& owner, std::function<void()> fn) {
  due_.push_back(std::move(fn));
  if (!pumped_) {
    pumped_ = true;
    ServicePump::Add(owner);
  }
}

void DeferredCalls::Run() {
  if (due_.empty()) return;
  // The swap leaves due_ empty before the calls start, so a callback that adds another queues it
  // for the next Run instead of growing the vector being walked.
  running_.swap(due_);
  for (auto& fn : running_) fn();
  running_.clear();
}

void ServicePump::Add(const std::shared_ptr<PumpedService>& service) {
  auto& list = Services();
  for (const auto& w : list)
    if (w.lock() == service) return;
  list.push_back(service);
}

size_t ServicePump::Count() {
  auto& list = Services();
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
  return list.size();
}

void ServicePump::Tick() {
  auto& list = Services();
  const double now = engine::Time::unscaledTime();
  bool expired = false;
  // By index: a pumped service may add another.
  for (size_t i = 0; i < list.size(); ++i) {
    // The locked pointer keeps the service alive until its Pump returns.
    if (std::shared_ptr<PumpedService> s = list[i].lock()) {
      s->Pump(now);
    } else {
      expired = true;
    }
  }
  // Dead entries go only after the loop, since erasing inside it would shift the indices and skip
  // a service.
  if (expired)
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
}

}  // namespace platform
