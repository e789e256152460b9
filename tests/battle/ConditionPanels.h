#pragma once
// The panel controller's count of campaign defeats in a row, set from tests whose fixtures cannot include
// the screen framework alongside the battle's text meshes.
namespace battletest {
// Creates the scene's panel controller when there is none; true when one exists afterwards.
bool SetDefeatsInARow(int defeats);
}  // namespace battletest
