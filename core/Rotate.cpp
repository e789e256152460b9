/*
 * Reads the object's starting Euler angles once in Start, then turns a private copy in Update and
 * writes it back, so yaw set elsewhere is overwritten.
 */
#include "core/Rotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Rotate, "Rotate");

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
  // A frame of 0.02 s adds 2 degrees; the sum is not wrapped at 360.
  angle.y += static_cast<float>(engine::Time::deltaTime() * 100.0);
  transform()->SetEulerAngles(angle);
}
