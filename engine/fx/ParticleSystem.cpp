#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

namespace detail {

// Simulates every enabled particle system of the engine once per frame, in the order they joined. A system
// with nothing to move or emit (stopped and empty, or paused and empty) sleeps in its place, unread, until
// it plays again or particles are emitted into it: most pooled effects wait like this.
class ParticleSimulation : public EngineSystem {
 public:
  std::vector<Handle<ParticleSystem>> systems;
  bool Holds(const ParticleSystem* p) const { return p->simSlot_ < systems.size() && systems[p->simSlot_] == p; }
  void Join(ParticleSystem* p) {
    if (Holds(p)) return;
    p->simSlot_ = systems.size();
    systems.emplace_back(p);
    awake_.push_back(1);
  }
  void Leave(ParticleSystem* p) {
    if (Holds(p)) {
      systems[p->simSlot_] = nullptr;
      awake_[p->simSlot_] = 0;  // a hole sleeps: the walk passes it without reading it
      ++holes_;
    }
    p->simSlot_ = static_cast<size_t>(-1);
  }
  void Wake(const ParticleSystem* p) {
    if (Holds(p)) awake_[p->simSlot_] = 1;
  }
  void Tick() override {
    // Effects leave every frame in a fight: the list closes up once a quarter of it is holes, so the
    // walk stays linear in the systems that play.
    if (holes_ * 4 > systems.size()) Compact();
    const float dt = static_cast<float>(Time::deltaTime());
    if (dt <= 0.0f) return;
    const Vector3 gravity = Physics::gravity();
    const size_t n = systems.size();
    for (size_t i = 0; i < n; ++i) {
      // Playing effects lie apart in memory: ask early for a system a few places on, then for its
      // object's activity and its particles, each before it is read.
      if (i + 4 < n && awake_[i + 4]) {
        if (const ParticleSystem* ahead = systems[i + 4].Get()) {
          __builtin_prefetch(ahead);
          __builtin_prefetch(&ahead->particles_);
        }
      }
      if (i + 2 < n && awake_[i + 2]) {
        if (const ParticleSystem* next = systems[i + 2].Get()) {
          next->gameObject()->PrefetchActivity();
          __builtin_prefetch(next->particles_.data());
        }
      }
      if (!awake_[i]) continue;
      ParticleSystem* p = systems[i].Get();
      if (!p) {  // freed without leaving
        awake_[i] = 0;
        ++holes_;
        continue;
      }
      if (!p->isActiveAndEnabled()) continue;
      p->Step(dt, gravity);
      if (p->Idle()) awake_[i] = 0;
    }
  }

 private:
  void Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < systems.size(); ++i) {
      ParticleSystem* p = systems[i].Get();
      if (!p) continue;
      p->simSlot_ = kept;
      awake_[kept] = awake_[i];
      systems[kept++] = systems[i];
    }
    systems.resize(kept);
    awake_.resize(kept);
    holes_ = 0;
  }
  std::vector<uint8_t> awake_;  // beside systems: 0 while the system sleeps, and for a hole
  size_t holes_ = 0;            // entries left by systems that are gone
};
ENGINE_REGISTER_SYSTEM(ParticleSimulation, FramePhase::Animators);

}  // namespace detail

namespace {

using detail::ParticleSimulation;

ParticleSimulation* Simulation() {
  return Engine::HasCurrent() ? &Engine::Current().System<ParticleSimulation>() : nullptr;
}

// A unit vector within `spread` degrees of `axis`, uniform over the cap.
Vector3 InCone(Vector3 axis, float spread, RandomStream& rng) {
  axis = axis.normalized();
  if (axis == Vector3::zero()) axis = Vector3::up();
  float cosMax = std::cos(Mathf::Clamp(spread, 0.0f, 180.0f) * Mathf::Deg2Rad);
  float cosT = Mathf::Lerp(1.0f, cosMax, rng.value());
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = rng.Range(0.0f, 2.0f * Mathf::PI);
  Vector3 helper = std::fabs(axis.y) < 0.99f ? Vector3::up() : Vector3::right();
  Vector3 u = Vector3::Cross(axis, helper).normalized();
  Vector3 w = Vector3::Cross(axis, u);
  return axis * cosT + (u * std::cos(phi) + w * std::sin(phi)) * sinT;
}

}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
  WorldDrawable::Fields(v);
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("startLifetimeMin", startLifetimeMin);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("emissionRate", emissionRate);
  v("burstCount", burstCount);
  v("maxParticles", maxParticles);
  v("shapeRadius", shapeRadius);
  v("direction", direction);
  v("spreadAngle", spreadAngle);
}

void ParticleSystem::OnEnable() {
  WorldDrawable::OnEnable();
  if (ParticleSimulation* s = Simulation()) s->Join(this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  WorldDrawable::OnDisable();
  if (ParticleSimulation* s = Simulation()) s->Leave(this);
  Stop(false, true);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) return;
    const bool resume = p.state_ == State::Paused;
    p.state_ = State::Playing;
    p.Wake();
    if (resume) return;
    p.emitting_ = true;
    p.time_ = 0;
    p.emitCarry_ = 0;
    p.Emit(p.burstCount);
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleSystem& p) {
    p.state_ = State::Stopped;
    p.emitting_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& p) {
    return !p.particles_.empty() ||
           (p.state_ != State::Stopped && p.emitting_ && (p.loop || p.time_ < p.duration));
  };
  if (!withChildren || !gameObject()) return alive(*this);
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (alive(*p)) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  RandomStream& rng = Random::Cosmetic();
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const Vector3 axis = t->TransformDirection(direction);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
    Particle p;
    p.position = origin + rng.insideUnitSphere() * shapeRadius;
    p.velocity = InCone(axis, spreadAngle, rng) * startSpeed;
    p.age = 0;
    p.lifetime = rng.Range(std::min(startLifetimeMin, startLifetime), maxStartLifetime());
    p.color = startColor;
    p.size = startSize;
    particles_.push_back(p);
  }
  // A stopped system moves what it was given (a playing one is awake, a paused one waits for Play).
  if (state_ == State::Stopped && !particles_.empty()) Wake();
}

void ParticleSystem::Wake() {
  if (simSlot_ == static_cast<size_t>(-1)) return;
  if (ParticleSimulation* s = Simulation()) s->Wake(this);
}

void ParticleSystem::Emit(Vector3 position, int count) {
  const size_t before = particles_.size();
  Emit(count);
  for (size_t i = before; i < particles_.size(); ++i) particles_[i].position = position;
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  const int n = std::min(size, static_cast<int>(particles_.size()));
  for (int i = 0; i < n; ++i) buffer[i] = particles_[static_cast<size_t>(i)];
  return std::max(n, 0);
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  const int n = std::min(count, static_cast<int>(particles_.size()));
  for (int i = 0; i < n; ++i) particles_[static_cast<size_t>(i)] = buffer[i];
}

void ParticleSystem::Simulate(float dt) { Step(dt, Physics::gravity()); }

void ParticleSystem::Step(float dt, Vector3 gravity) {
  if (state_ == State::Paused || dt <= 0.0f) return;
  // A stopped system with nothing left has nothing to move or emit.
  if (state_ != State::Playing && particles_.empty()) return;
  // One pass moves the particles and closes up behind those that died, in order.
  const Vector3 g = gravity * gravityModifier;
  size_t kept = 0;
  for (size_t i = 0, n = particles_.size(); i < n; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(kept), particles_.end());

  if (state_ != State::Playing) return;
  if (!emitting_) {
    if (particles_.empty()) state_ = State::Stopped;  // a finished cycle ends once its last particle has
    return;
  }
  time_ += dt;
  double emitTime = dt;
  if (time_ >= duration) {
    if (loop && duration > 0.0f) {
      // A new cycle bursts again; the rate carries over.
      while (time_ >= duration) {
        time_ -= duration;
        Emit(burstCount);
      }
    } else {
      emitTime = std::max(0.0, dt - (time_ - duration));
      emitting_ = false;
    }
  }
  emitCarry_ += std::max(0.0f, emissionRate) * emitTime;
  int n = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= n;
  Emit(n);
}

void ParticleSystem::Draw(WorldPainter& painter) {
  if (particles_.empty()) return;
  TextureRef dot = painter.Dot();
  const Vector3 right = painter.cameraRight(), up = painter.cameraUp();
  for (const Particle& p : particles_) {
    float fade = 1.0f - Mathf::Clamp01(p.age / std::max(p.lifetime, 1e-6f));
    Color c = p.color;
    c.a *= fade;
    if (c.a <= 0.0f) continue;
    Vector3 h = (right + up) * (p.size * 0.5f), k = (right - up) * (p.size * 0.5f);
    const Vector3 corners[4] = {p.position - h, p.position + k, p.position + h, p.position - k};
    painter.Quad(corners, dot, c);
  }
}

}  // namespace engine
