#pragma once
// Gives a pooled object tree a new identity for its next use: every handle held elsewhere (a target, a
// health bar's host, a listener's owner) goes false, while the declared reference fields inside the tree
// (a unit's own body points, its own animator) are pointed at the same objects again.
namespace engine {
class GameObject;
}

void PoolReissue(engine::GameObject* root);
