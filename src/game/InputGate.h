#pragma once
// Whether the pictures take taps, pans and zooms right now. The level play
// controller owns it and opens it while a level is played (closed during
// pauses, popups and the win sequence); the scene manager and the zoom
// controller only read it.

class InputGate {
public:
    bool IsOpen() const { return open_; }
    void Set(bool open) { open_ = open; }

private:
    bool open_ = false;
};
