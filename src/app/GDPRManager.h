#pragma once
// Whether the consent popup must be shown, shown at start or after the first level as
// configured, and an acceptance remembered in the store and passed to the ads.
//
// Inited becomes true when the ad-mediation layer reports (SetNeedShowGDPR /
// SetAccepted) or, when it has not reported within kInitWaitSecs of unscaled time
// after this manager started, by deciding that consent must be asked.
// Main thread only; the static state is process-wide (reset for tests).

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "src/app/IGDPRManager.h"

namespace quorvane {

class GDPRManager final : public engine::Behaviour, public IGDPRManager {
public:
    static constexpr const char* SAVEDATA_GDPR_ACCEPTED = "savedata_gdpr_accepted";
    static constexpr const char* SAVEDATA_NEED_SHOW_GDPR = "savedata_need_show_gdpr";
    static constexpr double kInitWaitSecs = 5.0;

    struct Setup {
        // Tells the ad-mediation layer that the player consented; empty: nobody to tell.
        std::function<void()> reportConsent;
        // Shows the popup; the callback gets whether it was accepted. Empty: the screen
        // manager's consent screen.
        std::function<void(std::function<void(bool)>)> showPopup;
    };
    void SetupDI(Setup setup) { setup_ = std::move(setup); }

    bool Inited() const override { return s_Inited; }
    void ShowGDPR(GDPRShowTypes showType, std::function<void(bool)> acceptRes) override;

    static void SetNeedShowGDPR();
    static void SetAccepted();
    static void SetAcceptedForNow() { s_Inited = true; }
    static bool IsAccepted();
    static GDPRManager* Instance() { return s_instance; }
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void ReportConsent();

    Setup setup_;
    double mStartedAt = -1.0;

    static GDPRManager* s_instance;
    static bool s_Inited;
    static int s_Accepted;
};

}  // namespace quorvane
