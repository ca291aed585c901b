#pragma once
// The process's one open audio output: SDL's audio subsystem and the SDL_mixer
// device, opened in the constructor and closed in the destructor.
//
// With `noOutput` nothing is opened: SDL's audio subsystem stays down, no device, no mixer
// thread. Headless tests of the mixer use SDL's dummy driver. When the real device cannot be opened
// (no sound card, no sound server, an unknown SDL_AUDIODRIVER) it falls back to
// the dummy driver, so the game runs silently instead of failing; the player
// never sees an error. Only if even that fails is the device left closed, and
// everything played through it is silently dropped.

#include <string>

namespace engine {

struct AudioDeviceDef {
    bool headless = false;  // SDL's dummy driver: mixing runs, nothing is heard
    bool noOutput = false;  // open nothing at all (headless game runs): every play is dropped
    int frequency = 44100;
    int outputChannels = 2;   // stereo
    int chunkSize = 1024;     // samples per mix; ~23 ms at 44.1 kHz
    int mixingChannels = 16;  // sound effects playing at once (music has its own stream)
};

class AudioDevice {
public:
    explicit AudioDevice(AudioDeviceDef def = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return open_; }
    // SDL's name of the driver in use ("pulseaudio", "dummy", ...); empty when closed.
    const std::string& Driver() const { return driver_; }
    // Stops everything playing and leaves the device to the process's end: closing it joins
    // SDL's audio thread, which first sleeps out a whole device period (tens of ms). Reads
    // as closed from then on, so nothing plays. For the game's exit only.
    void LeaveOpenUntilExit();
    // True when the requested driver failed and the dummy one took over.
    bool FellBack() const { return fellBack_; }
    int MixingChannels() const { return mixingChannels_; }

private:
    bool TryOpen(const AudioDeviceDef& def, std::string& error);
    void UseDummyDriver();

    bool open_ = false;
    bool forcedDummy_ = false;
    bool hintSet_ = false;
    bool fellBack_ = false;
    int mixingChannels_ = 0;
    std::string driver_;
};

}  // namespace engine
