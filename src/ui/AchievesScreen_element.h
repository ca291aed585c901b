#pragma once
// One row of the achievements list: medal, completed stages "b/5", the current
// stage's progress "v/m" on a bar, the description with the stage's count, a
// check mark once every stage is done. Can play the progress made since the
// player last looked, stage by stage (PlayStages), as a task of its own node.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvane::modules::achieves {

// What a row animates through: one entry per stage from the last shown one to the
// current one.
struct AnimationDataAchieve {
    struct Stage {
        std::string Description;
        int MinValue = 0;
        int MaxValue = 0;
        int CurValue = 0;
        int StageNum = 0;
    };
    int StagesCount = 0;
    int CurStage = 0;
    std::vector<Stage> AnimStages;
};

class AchievesScreen_element final : public engine::Behaviour {
public:
    struct Colors {
        engine::Color MedalBackNotActive = engine::Color::Hex(0xd9d2c5);
        engine::Color MedalBackActive = engine::Color::Hex(0xfff1c9);
        engine::Color MedalNotActive = engine::Color{0.55f, 0.55f, 0.6f, 1.f};
        engine::Color MedalActive = engine::Color::White();
        engine::Color CupNotActive = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
        engine::Color CupActive = engine::Color::White();
        float LeftCounterAlphaNotActive = 0.5f;
        float LeftCounterAlphaActive = 1.f;
    };

    static constexpr const char* kCompletedFormat = "<size=60><color=#FFD460>{0}</color></size>";

    engine::CanvasGroup* m_CounterLeftCG = nullptr;
    engine::Text* m_CounterTextLeft = nullptr;
    engine::Text* m_CounterTextProgress = nullptr;
    engine::Text* m_DescrText = nullptr;
    engine::Image* m_Progress = nullptr;  // horizontal fill
    engine::Image* m_MedalImg = nullptr;
    engine::Node* m_CheckMark = nullptr;
    engine::Image* m_MedalBackImg = nullptr;
    engine::Image* m_Cup = nullptr;
    Colors m_ColorsSettings;

    // `descr` is the localization key; its {0} takes `max`.
    void InitState(int completed, int total, int value, int max, const std::string& descr);
    // Plays `data` and then shows the row's real state; `done` is called once at the end
    // (or at once when the row goes away first).
    void PlayStages(AnimationDataAchieve data, int completedAfter, int valueAfter, int maxAfter,
                    std::function<void()> done);

    int StagesCompleted() const { return mStagesCompleted; }
    int CurStageVal() const { return mCurStageVal; }
    int CurStageMax() const { return mCurStageMax; }
    bool IsAnimating() const { return mAnimating; }

    static std::string Describe(const std::string& descrKey, int max);
    static int Percent(int value, int max);

protected:
    void OnDisable() override;

private:
    engine::Task Play(AnimationDataAchieve data, int completedAfter, int valueAfter, int maxAfter);
    engine::Task Fill(int from, int to, int max, float seconds);
    void SetLeft(int completed, float size);
    void Finish();

    int mStagesCompleted = 0;
    int mStagesTotal = 0;
    int mCurStageVal = 0;
    int mCurStageMax = 0;
    std::string mDescr;
    bool mAnimating = false;
    std::function<void()> mDone;
};

}  // namespace quorvane::modules::achieves
