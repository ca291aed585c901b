/*
 * Keeps the consent state as two keys in the store, with a cached copy in static members.
 * SetNeedShowGDPR and SetAccepted record an answer and raise s_Inited; Update takes the first of
 * these paths itself when no answer has come in time. ShowGDPR then checks in order: a stored yes,
 * no stored need to ask, the wrong moment for the popup, and at last the popup itself, whose
 * callback stores a yes. The early exits answer true at once, so the caller can go on.
 */
#include "src/app/GDPRManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/UIManager.h"

namespace quorvane {

GDPRManager* GDPRManager::s_instance = nullptr;
bool GDPRManager::s_Inited = false;
// -1 stands for no acceptance known: IsAccepted asks the store again while it finds this value,
// and 1 ends the lookups.
int GDPRManager::s_Accepted = -1;

namespace {

std::string_view TypeName(GDPRShowTypes type) {
    return type == GDPRShowTypes::OnGameStart ? "OnGameStart" : "OnFinishLevel";
}

}  // namespace

void GDPRManager::ResetForTests() {
    s_instance = nullptr;
    s_Inited = false;
    s_Accepted = -1;
}

void GDPRManager::Awake() {
    s_instance = this;
}

void GDPRManager::Start() {
    mStartedAt = GetRuntime().GetTime().UnscaledTotalTime();
}

void GDPRManager::Update() {
    // The level loop waits for Inited: a mediation layer that never answers must not
    // hold the game forever, and unsure means ask.
    if (!s_Inited && mStartedAt >= 0.0 &&
        GetRuntime().GetTime().UnscaledTotalTime() - mStartedAt >= kInitWaitSecs) {
        engine::Log::Info("[GDPRManager] no consent state from the ads after {} s; asking",
                          kInitWaitSecs);
        SetNeedShowGDPR();
    }
}

void GDPRManager::OnDestroy() {
    // Another instance may have registered since, and its pointer must survive this one's end.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void GDPRManager::SetNeedShowGDPR() {
    const auto& ctx = DataContext::Current();
    ctx.SetInt(SAVEDATA_NEED_SHOW_GDPR, 1);
    ctx.Save();
    s_Inited = true;
}

void GDPRManager::SetAccepted() {
    const auto& ctx = DataContext::Current();
    // A stored need to ask outlives this call: no acceptance is written over it.
    if (!ctx.HasKey(SAVEDATA_NEED_SHOW_GDPR)) {
        ctx.SetInt(SAVEDATA_GDPR_ACCEPTED, 1);
        ctx.Save();
        s_Accepted = 1;
    }
    ReportConsent();
    s_Inited = true;
}

bool GDPRManager::IsAccepted() {
    if (s_Accepted == -1) {
        s_Accepted = DataContext::Current().GetInt(SAVEDATA_GDPR_ACCEPTED, -1);
    }
    return s_Accepted == 1;
}

void GDPRManager::ReportConsent() {
    if (s_instance && s_instance->setup_.reportConsent) {
        s_instance->setup_.reportConsent();
    }
}

void GDPRManager::ShowGDPR(GDPRShowTypes showType, std::function<void(bool)> acceptRes) {
    const auto& ctx = DataContext::Current();
    const std::string prefix =
        std::string("[GDPRManager::ShowGDPRPopup::type:") + std::string(TypeName(showType));
    if (ctx.HasKey(SAVEDATA_GDPR_ACCEPTED)) {
        engine::Log::Info("{}] SAVEDATA_GDPR_ACCEPTED", prefix);
        ReportConsent();
        acceptRes(true);
        return;
    }
    if (!ctx.HasKey(SAVEDATA_NEED_SHOW_GDPR)) {
        engine::Log::Info("{}] no key SAVEDATA_NEED_SHOW_GDPR ", prefix);
        ReportConsent();
        acceptRes(true);
        return;
    }
    const bool onFinishLevel1 = GlobalGameData::GDPRPopupShowOnFinishLevel1();
    engine::Log::Info("{}] needShowOnFinishLevel1:{}", prefix, onFinishLevel1);
    const int level = GlobalGameData::Level();
    bool show = false;
    if (showType == GDPRShowTypes::OnGameStart) {
        // With the setting on, level 1 is skipped here and asked at its end; level 2 is asked at
        // start.
        show = !(onFinishLevel1 && level == 1);
    } else {
        engine::Log::Info("{}] OnFinishLevel; level: {}", prefix, level);
        show = onFinishLevel1 && level < 2;
    }
    // Nothing is stored, so a later call can still show the popup.
    if (!show) {
        acceptRes(true);
        return;
    }
    engine::Log::Info("{}] Going to show", prefix);
    // acceptRes is moved in and must not be used below. A refusal stores nothing, so the question
    // can return.
    auto done = [prefix, acceptRes = std::move(acceptRes)](bool res) {
        engine::Log::Info("{}] Show Done; res:{}", prefix, res);
        if (res) {
            const auto& c = DataContext::Current();
            c.SetInt(SAVEDATA_GDPR_ACCEPTED, 1);
            c.Save();
            s_Accepted = 1;
            ReportConsent();
        }
        acceptRes(res);
    };
    if (setup_.showPopup) {
        setup_.showPopup(std::move(done));
    } else {
        ui::UIManager::ShowGDPRScreen(std::move(done));
    }
}

}  // namespace quorvane
