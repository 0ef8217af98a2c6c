#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "common/probe.hpp"
#include "platform/core/scene.hpp"

namespace {

using test::Log;
using test::Probe;

TEST(SceneStartup, EveryCreationHookRunsBeforeAnyFirstActiveHook) {
    engine::Scene scene;
    Log log;
    auto& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&log, "a");
    auto& b = scene.CreateObject("b", &a);
    b.AddComponent<Probe>(&log, "b");
    scene.Start();
    // Create and shown run as a pair per object, parent first, and no first-active hook runs until
    // all pairs are done.
    EXPECT_EQ(log, (Log{"a:create", "a:shown", "b:create", "b:shown", "a:first", "b:first"}));
}

TEST(SceneFrame, HooksRunInSceneOrderAndPhysicsBeforeFrame) {
    engine::Scene scene;
    Log log;
    auto& a = scene.CreateObject("a");
    scene.CreateObject("b").AddComponent<Probe>(&log, "b");
    // Created after b, but as a child of a it comes before b in scene order.
    scene.CreateObject("a1", &a).AddComponent<Probe>(&log, "a1");
    scene.Start();
    log.clear();
    scene.Step(0.02f);  // exactly one physics step
    EXPECT_EQ(log, (Log{"a1:physics", "b:physics", "a1:frame", "b:frame"}));
}

TEST(SceneFrame, LongFrameOwesSeveralPhysicsStepsAndStallsAreClamped) {
    engine::Scene scene;
    Log log;
    scene.CreateObject("a").AddComponent<Probe>(&log, "a");
    scene.Start();
    log.clear();
    scene.Step(0.05f);  // 2.5 steps: two now, the half carries
    scene.Step(0.05f);  // 3 steps owed in all: one more
    // The first 0.05 s gives 2 steps and leaves 0.01; with the next 0.05 that makes 0.06, so 2 + 3
    // = 5.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:physics"), 5);
    log.clear();
    scene.Step(10.0f);  // a stall: clamped to a third of a second
    EXPECT_NEAR(scene.GetTime().DeltaTime(), 1.0f / 3.0f, 1e-6);
}

// Each has one hook of its own: the scene learns to skip the others, never that one.
struct FrameOnly : engine::ComponentOf<FrameOnly> {
    int* calls;
    // The counter belongs to the test, so components on several objects can share one.
    explicit FrameOnly(int* n) : calls(n) {}
    void OnFrame() override { ++*calls; }
};
struct PhysicsOnly : engine::ComponentOf<PhysicsOnly> {
    int* calls;
    explicit PhysicsOnly(int* n) : calls(n) {}
    void OnPhysicsStep() override { ++*calls; }
};

TEST(SceneFrame, HooksReachComponentsShownOrAddedAfterTheHookListsSettled) {
    engine::Scene scene;
    Log log;
    int frames = 0, steps = 0;
    auto& live = scene.CreateObject("live");
    live.AddComponent<FrameOnly>(&frames);
    live.AddComponent<PhysicsOnly>(&steps);
    auto& late = scene.CreateObject("late");
    late.AddComponent<Probe>(&log, "late");
    // Its type is learned to lack a frame hook from the shown one while it is hidden.
    int hiddenSteps = 0;
    late.AddComponent<PhysicsOnly>(&hiddenSteps);
    late.SetActive(false);
    scene.Start();
    for (int i = 0; i < 3; ++i) scene.Step(0.02f);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(log.empty());

    late.SetActive(true);
    // Physics runs before first-active hooks within a frame, so the newly shown probe gets no
    // physics entry here.
    scene.Step(0.02f);
    EXPECT_EQ(log, (Log{"late:create", "late:shown", "late:first", "late:frame"}))
        << "created when first shown, started in the next frame";
    log.clear();
    late.SetActive(false);
    scene.Step(0.02f);
    late.SetActive(true);
    scene.Step(0.02f);
    // There is no second first entry: being hidden and shown again does not start the component
    // anew.
    EXPECT_EQ(log, (Log{"late:hidden", "late:shown", "late:physics", "late:frame"}));
    log.clear();
    live.AddComponent<Probe>(&log, "added");
    scene.Step(0.02f);
    // The added probe sits on live, which precedes late, yet it has no physics entry because its
    // first-active hook had not run by then.
    EXPECT_EQ(log, (Log{"added:create", "added:shown", "late:physics", "added:first", "added:frame",
                        "late:frame"}));
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(steps, 7);
    // The object is shown in frames 4, 6 and 7, and the physics step of frame 4 comes before it is
    // started, which leaves two.
    EXPECT_EQ(hiddenSteps, 2) << "the two steps after it was started, while shown";
}

// Counts the frames it is asked for, then says it has no frame hook, as the base does for a type
// without one.
struct SaysItLacksFrames : engine::ComponentOf<SaysItLacksFrames> {
    int* asked;
    explicit SaysItLacksFrames(int* n) : asked(n) {}
    void OnFrame() override {
        ++*asked;
        engine::Component::OnFrame();
    }
};

// What a scene learns of a component type is its own: a scene made after it in the same process
// learns it again, and skips nothing it was not shown.
TEST(SceneFrame, WhatAComponentTypeLacksIsLearnedByEachSceneAlone) {
    for (int made = 0; made < 2; ++made) {
        SCOPED_TRACE(made);
        engine::Scene scene;
        int asked = 0;
        scene.CreateObject("o").AddComponent<SaysItLacksFrames>(&asked);
        scene.Start();
        for (int f = 0; f < 3; ++f) scene.Step(0.02f);
        EXPECT_EQ(asked, 1);
    }
}

// Runs an action in its first physics step.
struct OnFirstStep : engine::ComponentOf<OnFirstStep> {
    explicit OnFirstStep(std::function<void()> a) : action(std::move(a)) {}
    void OnPhysicsStep() override {
        // The action is moved out before it runs, so later steps find it empty and it stays alive
        // while it changes the scene.
        if (auto run = std::exchange(action, {})) run();
    }
    std::function<void()> action;
};

// Between two physics steps of one frame the lists are brought up to date: what joins is
// spliced in without disturbing the physics order (its own hooks wait for its first frame), and
// an object moved to another parent takes its new place at once.
TEST(SceneFrame, PhysicsHooksKeepSceneOrderWhenObjectsJoinOrMoveBetweenSteps) {
    struct Case {
        const char* name;
        bool joinerSteps;  // the object that joins has a physics hook
        bool move;
        Log steps;
    };
    const Case cases[] = {
        {"joins with no physics hook", false, false, {"a", "b", "c", "a", "b", "c", "a", "b", "c"}},
        {"joins with a physics hook",
         true,
         false,
         {"a", "b", "c", "a", "b", "c", "a", "x", "b", "c"}},
        {"moved to another parent", false, true, {"a", "b", "c", "a", "c", "b", "a", "c", "b"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Scene scene;
        Log log;
        int frames = 0;
        auto& a = scene.CreateObject("a");
        a.AddComponent<Probe>(&log, "a");
        scene.CreateObject("b").AddComponent<Probe>(&log, "b");
        // Its first step shows the scene that the type has no physics hook.
        scene.CreateObject("w").AddComponent<FrameOnly>(&frames);
        auto& c = scene.CreateObject("c");
        c.AddComponent<Probe>(&log, "c");
        c.AddComponent<OnFirstStep>([&] {
            auto& x = scene.CreateObject("x", &a);
            if (k.joinerSteps)
                x.AddComponent<Probe>(&log, "x");
            else
                x.AddComponent<FrameOnly>(&frames);
            if (k.move) c.SetParent(&a);
        });
        scene.Start();
        log.clear();
        scene.Step(0.04f);  // two physics steps
        scene.Step(0.02f);  // one more, with the joiner started
        Log steps;
        for (const std::string& entry : log)
            if (entry.ends_with(":physics")) steps.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(steps, k.steps);
    }
}

TEST(SceneDestroy, TakesEffectAtTheEndOfTheFrameWithChildren) {
    engine::Scene scene;
    Log log;
    auto& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>(&log, "p");
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(&log, "c");
    engine::Ref<engine::SceneObject> childRef(child);
    scene.Start();
    log.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(childRef) << "still alive until the end of the frame";
    // Too short for a physics step, so the log holds the frame hooks and then the teardown.
    scene.Step(0.01f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log,
              (Log{"p:frame", "c:frame", "p:hidden", "p:destroyed", "c:hidden", "c:destroyed"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The hook lists drop destroyed components without walking the scene again; whatever is
// destroyed, added or moved between frames, the hooks still run in scene order.
TEST(SceneDestroy, HooksKeepSceneOrderAcrossDestroysClonesAndMoves) {
    engine::Scene scene;
    Log log;
    auto& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&log, "a");
    auto& b = scene.CreateObject("b");
    b.AddComponent<Probe>(&log, "b");
    auto& c = scene.CreateObject("c");
    auto& c1 = c.AddComponent<Probe>(&log, "c1");
    c.AddComponent<Probe>(&log, "c2");
    auto& d = scene.CreateObject("d");
    d.AddComponent<Probe>(&log, "d");
    auto& tmpl = scene.CreateTemplate("t");
    tmpl.AddComponent<Probe>(&log, "t");
    scene.Start();
    // Steps once and returns the tags of the frame hooks in call order, dropping physics and other
    // entries.
    auto frames = [&] {
        log.clear();
        scene.Step(0.01f);
        Log out;
        for (const std::string& entry : log)
            if (entry.ends_with(":frame")) out.push_back(entry.substr(0, entry.find(':')));
        return out;
    };
    EXPECT_EQ(frames(), (Log{"a", "b", "c1", "c2", "d"}));
    scene.Destroy(b);
    scene.Destroy(c1);
    // The doomed components may still run in this frame and leave at its end, so the order is read
    // from the next one.
    frames();
    EXPECT_EQ(frames(), (Log{"a", "c2", "d"}));
    // The clone copies the tag t, and as a child of a it runs before c2.
    scene.Clone(tmpl, &a);
    scene.Destroy(d);
    frames();
    EXPECT_EQ(frames(), (Log{"a", "t", "c2"}));
    // As a's last child, c goes behind the clone, so t still runs before c2; e is a new root and
    // runs last.
    c.SetParent(&a);
    scene.CreateObject("e").AddComponent<Probe>(&log, "e");
    EXPECT_EQ(frames(), (Log{"a", "t", "c2", "e"}));
}

TEST(SceneDestroy, RefToADestroyedComponentReadsAbsentAndSlotReuseDoesNotRevive) {
    engine::Scene scene;
    Log log;
    auto& o = scene.CreateObject("o");
    engine::Ref<Probe> ref(o.AddComponent<Probe>(&log, "o"));
    scene.Start();
    scene.Destroy(o);
    scene.Step(0.01f);
    EXPECT_FALSE(ref);
    scene.CreateObject("new").AddComponent<Probe>(&log, "n");  // may reuse the freed slot
    // This must hold whether or not the slot is reused: a ref answers for the component it was
    // made from, not for its slot.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(SceneActivity, ShownAndHiddenFollowTheHierarchy) {
    engine::Scene scene;
    Log log;
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(&log, "c");
    child.SetActive(false);
    scene.Start();
    EXPECT_TRUE(log.empty()) << "a hidden object is not created at start-up";
    child.SetActive(true);
    // Hiding the parent hides the shown child as well, and showing it again brings shown without a
    // second create.
    parent.SetActive(false);
    parent.SetActive(true);
    child.SetActive(false);
    EXPECT_EQ(log, (Log{"c:create", "c:shown", "c:hidden", "c:shown", "c:hidden"}));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(parent.IsActiveInHierarchy());
}

TEST(SceneClone, RemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    engine::Scene scene;
    Log log;
    auto& outside = scene.CreateObject("outside");
    auto& tmpl = scene.CreateTemplate("tmpl");
    auto& part = scene.CreateObject("part", &tmpl);
    auto& inner = tmpl.AddComponent<Probe>(&log, "t");
    // One reference points inside the cloned tree and the other outside it; the clone must point
    // at its own part, but at the same outside object.
    inner.target = &part;
    auto& outer = part.AddComponent<Probe>(&log, "p");
    outer.target = &outside;
    scene.Start();
    EXPECT_TRUE(log.empty()) << "templates run no hooks";

    auto& clone = scene.Clone(tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0), &outside);
    auto* cloneProbe = clone.GetComponent<Probe>();
    ASSERT_NE(cloneProbe, nullptr);
    ASSERT_EQ(clone.GetTransform().ChildCount(), 1u);
    auto& clonePart = clone.GetTransform().Child(0)->Owner();
    EXPECT_EQ(cloneProbe->target.Get(), &clonePart);
    EXPECT_EQ(clonePart.GetComponent<Probe>()->target.Get(), &outside);
    EXPECT_EQ(clone.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(clone.IsTemplate());
    EXPECT_EQ(log, (Log{"t:create", "t:shown", "p:create", "p:shown"}))
        << "a clone is created during the clone call";
}

TEST(SceneClone, KeepsLocalPlacementUnderAParent) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& tmpl = scene.CreateTemplate("tmpl");
    tmpl.GetTransform().SetLocalPosition({0, 1, 0});
    auto& clone = scene.Clone(tmpl, &parent);
    // The template's local offset (0, 1, 0) is kept and the parent's (10, 0, 0) added, giving (10,
    // 1, 0).
    EXPECT_EQ(clone.GetTransform().Position(), glm::vec3(10, 1, 0));
}

}  // namespace
