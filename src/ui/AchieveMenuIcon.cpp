/*
 * Keeps the badge number and drives the sparkles from a single clock. SetupDI supplies the manager
 * and the tap handler, and must run before the badge can count anything. Refresh recounts and
 * restarts the clock whenever the node is enabled, while disabling the node or the manager's
 * showed event stops the sparkles. Update derives every sparkle's pose from the clock alone, so no
 * state is kept per sparkle.
 */
#include "src/ui/AchieveMenuIcon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/achievements/AchievesManager.h"

namespace quorvane::modules::achieves {

namespace {

constexpr float kEvery = 1.5f;  // a new sparkle starts
constexpr float kGrow = 1.f;    // grows to full size
constexpr float kHold = 2.f;    // stays before shrinking
constexpr float kShrink = 1.f;  // shrinks away
constexpr float kTurn = 3.f;    // one full turn
constexpr float kLife = kGrow + kHold + kShrink;

}  // namespace

void AchieveMenuIcon::SetupDI(AchievesManager* achieves, std::function<void(ScreenType)> open) {
    mAchieves = achieves;
    mOpen = std::move(open);
    // The handlers are added only after this check, so an icon that removes itself leaves none
    // behind.
    if (!mAchieves || !mAchieves->Active()) {
        GetNode().SetActive(false);
        GetNode().Destroy();
        return;
    }
    if (m_Btn) {
        m_Btn->OnClick.Add(this, [this] {
            if (mOpen) {
                mOpen(m_ScreenType);
            }
        });
    }
    mAchieves->OnCompletedAchievesShowedEvent.Add(this, [this] {
        StopParticles();
        mBadge = 0;
        if (m_CounterGO) {
            m_CounterGO->SetActive(false);
        }
    });
    // A node that was already active may have been enabled before the manager was set, when
    // Refresh could only count 0, so it counts again here.
    if (GetNode().ActiveInHierarchy()) {
        Refresh();
    }
}

void AchieveMenuIcon::OnEnable() {
    Refresh();
}

void AchieveMenuIcon::OnDisable() {
    StopParticles();
}

void AchieveMenuIcon::Refresh() {
    mBadge = mAchieves ? static_cast<int>(mAchieves->getNotShowedCompletedAchieves().size()) : 0;
    if (m_CounterGO) {
        m_CounterGO->SetActive(mBadge > 0);
    }
    if (m_CounterText) {
        m_CounterText->SetText(std::to_string(mBadge));
    }
    StopParticles();
    // The check for an empty list also protects Update, which takes k modulo the list size.
    mParticlesOn = mBadge > 0 && !m_Particles.empty();
    mClock = 0.f;
}

void AchieveMenuIcon::StopParticles() {
    mParticlesOn = false;
    for (engine::Node* p : m_Particles) {
        p->SetActive(false);
    }
}

void AchieveMenuIcon::Update() {
    if (!mParticlesOn) {
        return;
    }
    mClock += GetRuntime().GetTime().UnscaledDeltaTime();
    const int count = static_cast<int>(m_Particles.size());
    // Sparkle k starts at k·1.5 s, cycling through the list; at most a few live at once.
    const int newest = static_cast<int>(mClock / kEvery);
    // Hides all of them first, so a sparkle whose life has ended disappears without being tracked.
    for (int i = 0; i < count; ++i) {
        m_Particles[static_cast<std::size_t>(i)]->SetActive(false);
    }
    // Only the newest sparkle and the two before it can be alive, since 4 s / 1.5 s truncates to
    // 2. At 5 s the newest is 3: sparkle 1 has age 3.5 and scale 0.5, sparkle 2 has age 2 and full
    // size, sparkle 3 has age 0.5 and scale 0.5.
    for (int k = std::max(0, newest - static_cast<int>(kLife / kEvery)); k <= newest; ++k) {
        const float age = mClock - static_cast<float>(k) * kEvery;
        if (age < 0.f || age >= kLife) {
            continue;
        }
        engine::Node& p = *m_Particles[static_cast<std::size_t>(k % count)];
        float scale = 1.f;
        if (age < kGrow) {
            scale = age / kGrow;
        } else if (age > kGrow + kHold) {
            scale = 1.f - (age - kGrow - kHold) / kShrink;
        }
        p.SetActive(true);
        p.SetLocalScale({scale, scale});
        p.SetLocalRotation(std::fmod(age / kTurn, 1.f) * 360.f);
    }
}

}  // namespace quorvane::modules::achieves
