#pragma once
// The stars score of the game screen: the saved score as "{0}", following its
// change notification (and shown again whenever it is enabled). The most
// recently created one is the shared instance.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvane::ui {

class StarsScoreText final : public engine::Behaviour {
public:
    engine::Text* starsText = nullptr;
    engine::Image* icon = nullptr;
    std::string formatStr = "{0}";

    static StarsScoreText* Instance() { return sInstance.Get(); }
    static void ResetForTests() { sInstance.Reset(); }
    int ShownValue() const { return mCurVal; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(int value, bool bump);

    static inline engine::Ref<StarsScoreText> sInstance;
    std::shared_ptr<engine::Sequence> seq;
    int mCurVal = -1;
};

}  // namespace quorvane::ui
