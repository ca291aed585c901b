#pragma once
// A difference as found by a hint query: its top-view and bottom-view copies.

class HOGameHiddenItem;

struct FoundItems {
    HOGameHiddenItem* TopItem = nullptr;
    HOGameHiddenItem* BottomItem = nullptr;
};
