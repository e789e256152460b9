#pragma once
// The two families of managed screens. MenuBase<> and PopUpBase<> are the roots the managers hold;
// MenuBase<T> and PopUpBase<T> hold the single live copy of screen class T (T is the screen itself).
template <class T = void>
class MenuBase;
template <>
class MenuBase<void>;

template <class T = void>
class PopUpBase;
template <>
class PopUpBase<void>;
