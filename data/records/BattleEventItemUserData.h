#pragma once
// A battle-pass item record; no record holds one.
class BattleEventItemUserData {};
