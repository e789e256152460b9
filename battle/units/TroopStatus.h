#pragma once
// A status imposed by others. While one runs, a higher number is refused; the same or lower replaces it.
enum class TroopStatus { None = 0, Fall = 1, Stun = 2, Stoned = 3 };
