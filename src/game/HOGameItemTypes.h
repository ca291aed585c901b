#pragma once
// The kind of a scene object of a level picture.

enum class HOGameItemTypes { Background = 0, HiddenItem = 1, CirclePlace = 2 };
