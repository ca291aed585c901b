/*
 * Drives the node tree and the frame loop through whole frames and checks which behaviour
 * callbacks run, and in what order. Recorder behaviours write their lifecycle calls to a shared
 * list, and the tests step the runtime by hand with chosen time steps. Waking happens at once when
 * a node is active, Start waits for a frame's update stage, and destruction waits for the end of
 * the frame; many expectations rest on those three delays.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using Calls = std::vector<std::string>;

// It is cloneable so that Instantiate can copy it; a copy keeps the same list pointer and tag and
// so reports beside its original. Updates, fixed steps and focus changes go to separate members,
// which keeps the list down to lifecycle calls.
class Recorder : public engine::CloneableBehaviour<Recorder> {
public:
    explicit Recorder(Calls* calls, std::string tag = "r") : calls_(calls), tag_(std::move(tag)) {}
    int updates = 0;
    int fixed = 0;
    std::vector<bool> focus;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }

private:
    void Note(const char* what) { calls_->push_back(tag_ + ":" + what); }
    Calls* calls_;
    std::string tag_;
};

class NodeTest : public ::testing::Test {
protected:
    Calls calls;  // outlives the runtime, whose teardown still reports
    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 50, .fixedStep = 0.02f}};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Step(0.02f);
        }
    }
};

TEST_F(NodeTest, LifecycleOrderThroughEnableDisableAndDestroy) {
    auto& node = rt.CreateNode("a");
    auto& r = node.AddBehaviour<Recorder>(&calls);
    EXPECT_EQ(calls, (Calls{"r:Awake", "r:OnEnable"}));
    EXPECT_EQ(r.updates, 0);
    Frames(1);
    EXPECT_EQ(calls.back(), "r:Start");
    EXPECT_EQ(r.updates, 1);
    r.SetEnabled(false);
    node.SetActive(false);  // already disabled: no second OnDisable
    // The behaviour is still disabled by itself, so activating the node brings no OnEnable; the
    // single one comes from the SetEnabled below.
    node.SetActive(true);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(r.updates, 2);
    node.Destroy();
    EXPECT_EQ(calls.back(), "r:OnEnable");  // deferred to the end of the frame
    Frames(1);
    EXPECT_EQ(calls, (Calls{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnEnable",
                            "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(rt.Root().ChildCount(), 0u);
}

TEST_F(NodeTest, AwakeWaitsUntilTheNodeIsActiveInHierarchy) {
    auto& parent = rt.CreateNode("parent");
    parent.SetActive(false);
    auto& child = parent.AddChild("child");
    child.AddBehaviour<Recorder>(&calls);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"r:Awake", "r:OnEnable"}));
    // A behaviour never awoken gets no OnDestroy.
    Calls other;
    auto& sleeper = parent.AddChild("sleeper");
    sleeper.SetActive(false);
    sleeper.AddBehaviour<Recorder>(&other);
    sleeper.Destroy();
    Frames(1);
    EXPECT_TRUE(other.empty());
}

TEST_F(NodeTest, BehavioursEnabledDuringUpdateStartNextFrame) {
    // Adds a recorder in the middle of the update stage. The newcomer wakes at once, but it must
    // not be started or updated in the frame that is already running.
    struct Spawner : engine::Behaviour {
        Calls* calls;
        bool spawned = false;
        explicit Spawner(Calls* c) : calls(c) {}
        void Update() override {
            if (!spawned) {
                spawned = true;
                GetNode().AddChild("late").AddBehaviour<Recorder>(calls, "late");
            }
        }
    };
    rt.CreateNode("s").AddBehaviour<Spawner>(&calls);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"late:Awake", "late:OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "late:Start");
    auto* late = rt.Root().FindDeep("late")->GetBehaviour<Recorder>();
    // Start and the first Update share a frame, so one frame after the spawn gives exactly one
    // update.
    EXPECT_EQ(late->updates, 1);
}

TEST_F(NodeTest, InstantiateCopiesTheTreeAndWakesItAfterwards) {
    auto& scene = rt.CreateNode("scene");
    auto& item = scene.AddChild("item");
    item.SetLocalPosition({1.f, 2.f, 0.f});
    item.SetLocalScale({2.f, 2.f});
    item.AddBehaviour<Recorder>(&calls, "item");
    auto& hidden = scene.AddChild("hidden");
    hidden.SetActive(false);
    hidden.AddBehaviour<Recorder>(&calls, "hidden");
    // Forgets the originals' wake-up calls, so that whatever follows comes from the copies.
    calls.clear();

    auto& top = rt.CreateNode("top");
    auto& copy = rt.Instantiate(scene, &top);
    EXPECT_EQ(copy.Name(), "scene");
    EXPECT_EQ(copy.Path(), "top/scene");
    ASSERT_NE(copy.Find("item"), nullptr);
    EXPECT_EQ(copy.Find("item")->LocalPosition(), (engine::Vec3{1.f, 2.f, 0.f}));
    EXPECT_FALSE(copy.Find("hidden")->ActiveSelf());
    // The copy of the hidden item stays inactive and therefore is not woken, just like its
    // original.
    EXPECT_EQ(calls, (Calls{"item:Awake", "item:OnEnable"}));
    EXPECT_NE(copy.Find("item")->GetBehaviour<Recorder>(), item.GetBehaviour<Recorder>());
    std::vector<Recorder*> all;
    // The flag says whether inactive nodes are searched too: both recorders are found with true,
    // only the visible one with false.
    copy.GetBehavioursInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    all.clear();
    copy.GetBehavioursInChildren(all, false);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(NodeTest, WorldTransformsComposeAndSurviveReparenting) {
    auto& a = rt.CreateNode("a");
    a.SetLocalPosition({10.f, 0.f, 1.f});
    a.SetLocalScale({2.f, 2.f});
    a.SetLocalRotation(90.f);
    auto& b = a.AddChild("b");
    b.SetLocalPosition({1.f, 0.f, 1.f});
    auto w = b.WorldPosition();
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2). Depths simply add, 1 + 1 = 2.
    EXPECT_NEAR(w.x, 10.f, 1e-4);
    EXPECT_NEAR(w.y, 2.f, 1e-4);
    EXPECT_FLOAT_EQ(w.z, 2.f);
    // The world position of b, taken back into its own space, has to be the origin.
    auto back = b.InverseTransformPoint(w.XY());
    EXPECT_NEAR(back.x, 0.f, 1e-4);
    EXPECT_NEAR(back.y, 0.f, 1e-4);

    auto& c = rt.CreateNode("c");
    // With true the world transform is kept. The new parent has neither scale nor rotation, so b
    // has to take over the scale of 2 it had from a.
    b.SetParent(&c, true);
    auto again = b.WorldPosition();
    EXPECT_NEAR(again.x, 10.f, 1e-4);
    EXPECT_NEAR(again.y, 2.f, 1e-4);
    EXPECT_EQ(b.WorldScale(), (engine::Vec2{2.f, 2.f}));
    EXPECT_EQ(b.Parent(), &c);
    b.SetParent(&b);  // no cycles
    EXPECT_EQ(b.Parent(), &c);
}

TEST_F(NodeTest, FindByNameAndPath) {
    auto& root = rt.CreateNode("level");
    root.AddChild("bg");
    auto& items = root.AddChild("items");
    items.AddChild("red_cup");
    // Find follows a path of names from the node downwards, while FindDeep looks for one name at
    // any depth.
    EXPECT_EQ(root.Find("items/red_cup"), items.FindChild("red_cup"));
    EXPECT_EQ(root.FindDeep("red_cup"), items.FindChild("red_cup"));
    EXPECT_EQ(root.Find("items/none"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
}

TEST_F(NodeTest, RefsReadNullOnceTheNodeIsGone) {
    auto& n = rt.CreateNode("gone");
    engine::NodeRef ref(n);
    auto& r = n.AddBehaviour<Recorder>(&calls);
    engine::Ref<Recorder> bref(r);
    n.Destroy();
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(bref);
}

TEST_F(NodeTest, FocusChangesReachLiveBehaviours) {
    auto& r = rt.CreateNode("a").AddBehaviour<Recorder>(&calls);
    // Posting only notes the change; behaviours hear of it in the next frame, so each state gets a
    // frame of its own here.
    rt.PostFocus(false);
    rt.PostFocus(false);  // no change, no call
    Frames(1);
    rt.PostFocus(true);
    Frames(1);
    EXPECT_EQ(r.focus, (std::vector<bool>{false, true}));
}

TEST_F(NodeTest, FixedStepRunsAsOftenAsTimeAllows) {
    auto& r = rt.CreateNode("a").AddBehaviour<Recorder>(&calls);
    rt.Step(0.02f);  // Start happens in the update stage, after this frame's fixed step
    rt.Step(0.05f);  // 0.07 s of fixed time so far: three steps
    // Of those three steps the first ran before Start and did not reach the behaviour, which
    // leaves two. The next 0.01 s brings the total to 0.08 s, the fourth step, and the count to 3.
    EXPECT_EQ(r.fixed, 2);
    rt.Step(0.01f);
    EXPECT_EQ(r.fixed, 3);
}

TEST(Runtime, HeadlessRunStepsVirtualTimeToTheLimit) {
    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 60, .headless = true}};
    // Run returns the frames of this call: 120 frames at 60 per second make 2 s of virtual time
    // without waiting for it.
    EXPECT_EQ(rt.Run({.maxFrames = 120}), 120);
    EXPECT_NEAR(rt.GetTime().TotalTime(), 2.0, 1e-3);
    struct Quitter : engine::Behaviour {
        void Update() override {
            if (GetRuntime().GetTime().FrameCount() == 130) {
                GetRuntime().Quit();
            }
        }
    };
    rt.CreateNode("q").AddBehaviour<Quitter>();
    // The frame count continues from the first run, so quitting in frame 130 ends this one after
    // 10 frames. No limit is passed, so it is the Quitter that stops it.
    EXPECT_EQ(rt.Run(), 10);
}

TEST(Runtime, FrameStagesRunInOrder) {
    // Declared before the runtime and thus destroyed after it, since behaviours and tasks hold
    // references to it.
    Calls order;
    engine::Runtime rt;
    struct Sys : engine::IRuntimeSystem {
        Calls& o;
        explicit Sys(Calls& c) : o(c) {}
        void PollEvents(engine::Runtime&) override { o.push_back("events"); }
        void DispatchPointers(engine::Runtime&) override { o.push_back("pointers"); }
        void Render(engine::Runtime&) override { o.push_back("render"); }
    } sys(order);
    struct Upd : engine::Behaviour {
        Calls& o;
        explicit Upd(Calls& c) : o(c) {}
        void Update() override { o.push_back("update"); }
        void OnDestroy() override { o.push_back("destroy"); }
    };
    rt.AddSystem(sys);
    auto& node = rt.CreateNode("n");
    node.AddBehaviour<Upd>(order);
    // The list is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, but captures live in the lambda object, which is gone once this statement ends.
    rt.Tasks().Start([](Calls& o) -> engine::Task {
        co_await engine::NextFrame();
        o.push_back("task");
    }(order));
    float v = 0.f;
    rt.Tweens().To<float>([&] { return v; },
                          [&](float x) {
                              v = x;
                              order.push_back("tween");
                          },
                          1.f, 1.f);
    // Destroying the node before the step does not skip its update; removal comes after the tweens
    // and before rendering, so the frame drawn no longer has the node.
    node.Destroy();
    rt.Step(0.016f);
    EXPECT_EQ(order, (Calls{"events", "pointers", "update", "task", "tween", "destroy", "render"}));
}

}  // namespace
