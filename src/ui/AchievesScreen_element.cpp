/*
 * Paints one achievement row from given numbers and can animate it from its last shown state to a
 * new one. InitState stores the numbers and draws them at once. PlayStages starts Play as a task,
 * which awaits Fill for each stage and ends by calling InitState with the final values. InitState
 * has to run first, because Play counts up from the stored completed stages and reuses the stored
 * total and description key. The end of Play, a new PlayStages and OnDisable all go through
 * Finish, which empties the callback as it calls it.
 */
#include "src/ui/AchievesScreen_element.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::modules::achieves {

namespace {

// The game's percentages round half to even.
int RoundHalfEven(double value) {
    // Half to even holds in the default floating-point rounding mode: 1 of 8 is 12.5 and gives 12,
    // 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

std::string AchievesScreen_element::Describe(const std::string& descrKey, int max) {
    std::string text = localization::LocalizationManager::GetLoca(descrKey);
    // Only the first {0} is replaced, 3 being its length; a text without it is returned unchanged.
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(max));
    }
    return text;
}

int AchievesScreen_element::Percent(int value, int max) {
    // 100.0 keeps the division in floating point. A max of zero or less gives 0, and the result is
    // not capped: 3 of 2 gives 150.
    return max > 0 ? RoundHalfEven(value * 100.0 / max) : 0;
}

void AchievesScreen_element::SetLeft(int completed, float size) {
    if (!m_CounterTextLeft) {
        return;
    }
    // Zero is written plain, so size has no effect on it. Otherwise the size is cut to a whole
    // number: 2 of 5 at 71.3 starts with <size=71> and ends with /5.
    const std::string number = completed > 0
                                   ? fmt::format("<size={}><color=#FFD460>{}</color></size>",
                                                 static_cast<int>(size), completed)
                                   : std::to_string(completed);
    m_CounterTextLeft->SetText(number + "/" + std::to_string(mStagesTotal));
}

void AchievesScreen_element::InitState(int completed, int total, int value, int max,
                                       const std::string& descr) {
    mStagesCompleted = completed;
    // Must be set before SetLeft below, which reads the total from this member.
    mStagesTotal = total;
    mCurStageVal = value;
    mCurStageMax = max;
    mDescr = descr;
    SetLeft(completed, 60.f);
    if (m_CounterTextProgress) {
        m_CounterTextProgress->SetText(std::to_string(value) + "/" + std::to_string(max));
    }
    if (m_DescrText) {
        m_DescrText->SetText(Describe(descr, max));
    }
    if (m_Progress) {
        // The bar takes the rounded percentage, so 1 of 3 fills 0.33 of it.
        m_Progress->SetFillAmount(static_cast<float>(Percent(value, max)) / 100.f);
    }
    if (m_CheckMark) {
        m_CheckMark->SetActive(completed == total);
        // Undoes a scale left behind by a check mark animation that was stopped halfway.
        m_CheckMark->SetLocalScale({1.f, 1.f});
    }
    // Active means at least one completed stage or a current stage that is full: 0 completed with
    // 3/3 is active, 0 completed with 2/3 is not.
    const bool active = !(completed <= 0 && value != max);
    const Colors& c = m_ColorsSettings;
    if (m_MedalBackImg) {
        m_MedalBackImg->SetColor(active ? c.MedalBackActive : c.MedalBackNotActive);
    }
    if (m_MedalImg) {
        m_MedalImg->SetColor(active ? c.MedalActive : c.MedalNotActive);
    }
    if (m_Cup) {
        m_Cup->SetColor(active ? c.CupActive : c.CupNotActive);
    }
    if (m_CounterLeftCG) {
        m_CounterLeftCG->SetAlpha(active ? c.LeftCounterAlphaActive : c.LeftCounterAlphaNotActive);
    }
}

void AchievesScreen_element::PlayStages(AnimationDataAchieve data, int completedAfter,
                                        int valueAfter, int maxAfter, std::function<void()> done) {
    // The old task is stopped and its callback called before the new callback is stored; otherwise
    // the old one would be overwritten and lost.
    StopAllTasks();
    Finish();
    mDone = std::move(done);
    mAnimating = true;
    StartTask(Play(std::move(data), completedAfter, valueAfter, maxAfter));
}

engine::Task AchievesScreen_element::Fill(int from, int to, int max, float seconds) {
    float t = 0.f;
    while (true) {
        // The first pass draws the start value and the last one exactly the end value, since k is
        // capped at 1. With seconds at 0 there is a single pass and no wait.
        const float k = seconds > 0.f ? std::min(1.f, t / seconds) : 1.f;
        // From 2 to 5 at k = 0.5, 1.5 rounds to 2 and the text shows 4.
        const int shown = from + static_cast<int>(std::lround((to - from) * k));
        if (m_CounterTextProgress) {
            m_CounterTextProgress->SetText(std::to_string(shown) + "/" + std::to_string(max));
        }
        if (m_Progress && max > 0) {
            const float a = static_cast<float>(from) / max;
            // The end uses the same rounded percentage as InitState, so the bar does not jump when
            // InitState later draws the same values.
            const float b = static_cast<float>(Percent(to, max)) / 100.f;
            m_Progress->SetFillAmount(a + (b - a) * k);
        }
        if (k >= 1.f) {
            break;
        }
        co_await engine::NextFrame();
        t += GetNode().GetRuntime().GetTime().UnscaledDeltaTime();
    }
}

engine::Task AchievesScreen_element::Play(AnimationDataAchieve data, int completedAfter,
                                          int valueAfter, int maxAfter) {
    // Counted locally; the stored number changes only in the InitState call at the end. With no
    // stages the loop is skipped and the final state is drawn straight away.
    int completed = mStagesCompleted;
    for (std::size_t i = 0; i < data.AnimStages.size(); ++i) {
        const auto& stage = data.AnimStages[i];
        if (m_DescrText) {
            m_DescrText->SetText(stage.Description);
        }
        if (i == 0) {
            // The first stage runs from its current value up to its maximum, the later ones from 0
            // to their current value.
            co_await Fill(stage.CurValue, stage.MaxValue, stage.MaxValue, 0.6f);
            co_await engine::WaitRealSeconds(0.6f);
            continue;
        }
        // The stage before is done: count it, pulse the number, fill the next one.
        ++completed;
        if (m_Progress) {
            m_Progress->SetFillAmount(0.f);
        }
        if (m_CounterTextProgress) {
            m_CounterTextProgress->SetText("0/" + std::to_string(stage.MaxValue));
        }
        // The size rises from 60 to 76 in 0.3 s and falls back in 0.15 s: about 71.3 at 0.15 s, 76
        // at 0.3 s.
        for (float t = 0.f; t < 0.45f; t += GetNode().GetRuntime().GetTime().UnscaledDeltaTime()) {
            const float up = std::min(1.f, t / 0.3f);
            const float size =
                t < 0.3f ? 60.f + 16.f * std::sin(up * 1.5707963f)
                         : 76.f - 16.f * (1.f - std::cos((t - 0.3f) / 0.15f * 1.5707963f));
            SetLeft(completed, size);
            co_await engine::NextFrame();
        }
        // The loop can end on any frame past 0.45 s, so the resting size is set explicitly.
        SetLeft(completed, 60.f);
        co_await Fill(0, stage.CurValue, stage.MaxValue, 0.6f);
        co_await engine::WaitRealSeconds(0.6f);
    }
    // Replaces the last stage's description with the one built from the stored key. InitState
    // assigns mDescr to itself here, which std::string allows.
    InitState(completedAfter, mStagesTotal, valueAfter, maxAfter, mDescr);
    if (m_CheckMark && completedAfter == mStagesTotal) {
        for (float t = 0.f; t < 0.3f; t += GetNode().GetRuntime().GetTime().UnscaledDeltaTime()) {
            // Back-out: overshoots a little, then settles.
            const float x = t / 0.3f - 1.f;
            // At t = 0, x is -1 and the scale 0; at 0.2 s it is about 1.09; at 0.3 s it is 1.
            const float s = 1.f + 2.70158f * x * x * x + 1.70158f * x * x;
            m_CheckMark->SetLocalScale({s, s});
            co_await engine::NextFrame();
        }
        m_CheckMark->SetLocalScale({1.f, 1.f});
    }
    Finish();
}

void AchievesScreen_element::Finish() {
    mAnimating = false;
    if (auto done = std::move(mDone)) {
        // A moved-from std::function has no specified content, so it is cleared. Doing this before
        // the call lets the callback start a new PlayStages without losing the callback stored by
        // it.
        mDone = nullptr;
        done();
    }
}

void AchievesScreen_element::OnDisable() {
    // A row that goes away during a run still reports to its caller; with no callback waiting this
    // only clears the flag.
    Finish();
}

}  // namespace quorvane::modules::achieves
