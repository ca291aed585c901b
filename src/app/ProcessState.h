#pragma once
// Every process-wide state of the game back to its first-use state: the saved
// game state and configuration group, the level-table caches, the screen
// manager's references, localization, device tools, the scene press state,
// the download workers and their events, and the game-event queues. Tests call
// it before and after each case; a subsystem that adds process-wide state adds
// its reset here.

namespace quorvane {

void ResetProcessState();

}  // namespace quorvane
