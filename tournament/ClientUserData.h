#pragma once
// One side of a tournament match. For now only the cheating flag the tournament entry reads.
class ClientUserData {
 public:
  bool IsCheat = false;  // barred from the tournament for cheating
};
