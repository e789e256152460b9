#pragma once
// Order of the target search's results.
enum class FindSorting { None = 0, Closest = 1, LeastFollower = 2, LeastHP = 3, PriorityUnit = 4 };
