#pragma once
// Particles as lifetime data: a system emits for `duration` seconds (again and again when looping),
// each particle lives its start lifetime, moves and fades out, and is drawn as a soft dot. Stopping
// ends emission and lets live particles finish; Clear drops them; Pause freezes everything.
// Simulated in the Animators phase by deltaTime, headless too, with the cosmetic random stream.
#include <vector>

#include "engine/fx/WorldDrawable.h"

namespace engine {

namespace detail {
class ParticleSimulation;
}

class ParticleSystem : public WorldDrawable {
 public:
  float duration = 1.0f;          // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;        // plays whenever the object becomes active
  float startLifetimeMin = 1.0f;  // each particle lives a random time in [min, startLifetime]
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.2f;         // world units
  Color startColor = Color::white();
  float gravityModifier = 0.0f;   // of the physics gravity
  float emissionRate = 10.0f;     // particles per second while emitting
  int burstCount = 0;             // emitted at once when a cycle starts
  int maxParticles = 100;
  float shapeRadius = 0.0f;       // emitted from a sphere of this radius
  Vector3 direction{0, 1, 0};     // in the object's space
  float spreadAngle = 25.0f;      // degrees around `direction`

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // withChildren also acts on every particle system below this object.
  void Play(bool withChildren = true);  // resumes a paused system
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Particles alive, or emission still to come.
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  double time() const { return time_; }
  float maxStartLifetime() const { return std::max(startLifetimeMin, startLifetime); }

  // One simulation step; called by the engine.
  void Simulate(float dt);
  void Draw(WorldPainter& painter) override;

  struct Particle {
    Vector3 position, velocity;
    float age, lifetime;
    Color color;
    float size;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Emits at once, from the system's shape (or at `position`, in world space); capped by maxParticles.
  void Emit(int count);
  void Emit(Vector3 position, int count);
  // Copies up to `size` live particles into `buffer`; the count copied. SetParticles replaces the first
  // `count` live particles with the buffer's (steering code reads, moves and writes them back).
  int GetParticles(Particle* buffer, int size) const;
  void SetParticles(const Particle* buffer, int count);

 private:
  friend class detail::ParticleSimulation;
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForEach(bool withChildren, F&& f);
  // Simulate with the world's gravity already looked up (once a frame for every system).
  void Step(float dt, Vector3 gravity);
  // Nothing to move or emit until it plays again or is given particles.
  bool Idle() const { return state_ != State::Playing && particles_.empty(); }
  // Back into the simulation's stepping after Idle.
  void Wake();

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;        // into the current cycle
  double emitCarry_ = 0;   // fractional particles owed
  size_t simSlot_ = static_cast<size_t>(-1);  // place in the simulation's list, so joining and leaving search nothing
};

}  // namespace engine
