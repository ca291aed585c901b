#pragma once
// Whether the internet is reachable, kept up to date by a HEAD probe every
// kProbeIntervalSecs: listeners hear every answer, the registered buttons that need the
// network are withdrawn while it is unreachable, and a panel saying so slides in at most
// every kPanelMinIntervalSecs.
//
// The answer is true at start. A probe answers true when the server replied with a status
// below 500 (a 4xx still proves the network works: the content server has no page at its
// base folder) and false on no reply, a 5xx, or no reply within probeTimeoutSecs. A
// file:// probe address, or none, counts as online (the built content on disk needs no
// network). An immediate check cancels the running probe and starts one at once (checks asked
// in the same frame share it); every
// callback waiting for it is answered exactly once with its result (false if the checker
// goes first). All timing is the runtime's unscaled time; a moved device clock changes
// nothing. Main thread only: the request runs on the web client's thread and is polled.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/IInternetButtons.h"
#include "src/services/IInternetChecker.h"

namespace engine {
class WebClient;
}

namespace quorvane {

struct InternetCheckerSettings {
    engine::WebClient* web = nullptr;  // null: nothing to probe with, online
    std::string probeUrl;              // http(s):// probed with HEAD; file:// or empty: online
    double probeTimeoutSecs = 10.0;
};

class InternetChecker final : public engine::Behaviour,
                              public IInternetChecker,
                              public IInternetButtons {
public:
    static constexpr double kProbeIntervalSecs = 5.0;
    static constexpr double kPanelMinIntervalSecs = 20.0;
    static constexpr float kPanelSlideSecs = 0.5f;
    static constexpr float kPanelStaySecs = 4.f;
    static constexpr const char* kNoInternetTextKey = "key_no_internet_panel";

    explicit InternetChecker(InternetCheckerSettings settings = {})
        : settings_(std::move(settings)) {}

    // The sliding panel and its text (either may be null); set before the node wakes.
    engine::RectTransform* checkConnectionPanel = nullptr;
    engine::Text* checkConnectionPanelText = nullptr;

    // The first checker of the process, while it lives.
    static InternetChecker* Instance() { return instance; }
    // Raised kProbeIntervalSecs after each probe that found the internet.
    static engine::Event<>& OnInternetAvailableEvent() { return sAvailable; }
    // Raised right after every probe with its answer.
    static engine::Event<bool>& OnInternetConnectionCheckedEvent() { return sChecked; }
    static void ResetForTests();

    bool InternetAvailable() const override { return internetAvailable; }
    void CheckInternetConnectionImmediate(std::function<void(bool)> callback) override;

    void RegisterButton(engine::Button& btn) override;
    void UnregisterButton(engine::Button& btn) override;
    void RegisterBoosterButton(IInternetBoosterButton& btn) override;
    void UnregisterBoosterButton(IInternetBoosterButton& btn) override;
    void ShowWarningPanel(const std::string& warningText) override;
    // Takes the panel off the screen at once (the pacing still counts its showing).
    void HideWarningPanel();

    bool FirstCheck() const { return mFirstCheck; }
    bool ProbeRunning() const { return phase_ == Phase::Probing; }
    // The panel is on screen (sliding or staying).
    bool PanelShowing() const;
    int PanelShows() const { return panelShows_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Probing, Waiting };

    double Now() const;
    bool ProbesNetwork() const;
    void BeginProbe();
    void Answer(bool answer);
    void UpdateButtons(bool available);
    void showAndHidePanel(const std::string& warningtext, bool ignoreLastTime);
    void KillSeq();

    static inline InternetChecker* instance = nullptr;
    static inline engine::Event<> sAvailable;
    static inline engine::Event<bool> sChecked;

    InternetCheckerSettings settings_;
    std::vector<engine::Ref<engine::Button>> btns;
    std::vector<IInternetBoosterButton*> boosterbtns;  // each unregisters before it goes
    std::vector<std::function<void(bool)>> mCheckInternetImmediateCallbacks;
    bool internetAvailable = true;
    bool mFirstCheck = true;
    engine::Vec2 defpos{}, hidePos{};
    double mLastPanelShowTime = -kPanelMinIntervalSecs - 10.0;  // the first panel may show
    std::shared_ptr<engine::Sequence> seq;
    Phase phase_ = Phase::Idle;
    engine::WebRequest request_;
    double probeStartedAt_ = 0.0;
    double waitUntil_ = 0.0;
    int panelShows_ = 0;
};

}  // namespace quorvane
