/*
 * Checks the animator from its parameters to the pose it puts on a warrior's body and weapon.
 * Tests set bools and triggers or call Play, advance time, and read back the current state, the
 * entries that hooks recorded or the place of the blade's tip. Most tests update one animator
 * directly, so other warriors in the scene stand still; the time scale test steps a whole scene
 * instead. Hooks are attached to a controller as prototypes, and each animator works on its own
 * copies. The last test breaks a valid controller in one way per row and looks for the matching
 * report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::StateInfo;
namespace wa = engine::warrior_anim;

constexpr float kFrame = 1.0f / 60.0f;

// Updates at least once, so passing kFrame means exactly one update. The 1e-4 margin absorbs
// rounding: 0.1 s takes six updates, and the tiny remainder left after them does not buy a
// seventh.
void Advance(Animator& a, float seconds) {
    do {
        a.Update(kFrame);
        seconds -= kFrame;
    } while (seconds > 1e-4f);
}

// A warrior facing +z: a body, and a weapon pivot at the shoulder holding a blade 0.45 long
// along its y axis, with an empty object at the tip.
struct Warrior {
    // Plain pointers into the scene that created the objects, valid only as long as that scene and
    // those objects are.
    engine::SceneObject* root = nullptr;
    engine::SceneObject* pivot = nullptr;
    engine::SceneObject* tip = nullptr;
    Animator* animator = nullptr;
};

Warrior MakeWarrior(engine::Scene& scene, std::shared_ptr<const AnimatorController> controller) {
    Warrior w;
    w.root = &scene.CreateObject("warrior");
    auto& body = scene.CreateObject("body", w.root);
    body.GetTransform().SetLocalPosition({0, 0.5f, 0});
    // Created after the body, which makes the pivot child 1 of the root. CloneDrivesItsOwnWeapon
    // finds the copied pivot by that index, so a new child must not be put before it.
    w.pivot = &scene.CreateObject("weapon pivot", w.root);
    w.pivot->GetTransform().SetLocalPosition({0.25f, 0.9f, 0});
    w.tip = &scene.CreateObject("tip", w.pivot);
    w.tip->GetTransform().SetLocalPosition({0, 0.45f, 0});
    // In a scene that has started, the warrior is already in Idle when this function returns;
    // callers read the state before their first update.
    w.animator = &w.root->AddComponent<Animator>(std::move(controller));
    w.animator->SetPart(Animator::Part::Body, &body.GetTransform());
    w.animator->SetWeapon(&w.pivot->GetTransform());
    return w;
}

std::shared_ptr<const AnimatorController> WarriorController() {
    // Built on the first call and then shared by the warriors of many tests. That works because it
    // is const: parameters, time and hooks belong to the animators. Tests that need a hook build a
    // controller of their own through WithHook.
    static const auto shared =
        std::make_shared<const AnimatorController>(AnimatorController::Warrior());
    return shared;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Starting the scene before a test adds warriors means their first state is entered on
    // creation, not at some later step. A new fixture, and so a new scene, is made for each test.
    void SetUp() override { scene.Start(); }
    engine::Scene scene;
};

TEST(AnimatorHashTest, IsFnv1a32) {
    // Stored hashes in data depend on these exact values.
    static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    // Names differing only in case are different parameters or states, so a misspelt "run" does
    // not find "Run".
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

struct Step {
    // Both bools are written on each step, so a row gives their full values rather than a change.
    // The trigger is only ever set, never cleared, by a row; the transition uses it up.
    bool run;
    bool walk;
    bool attack;
    float seconds;  // advanced after setting the parameters
    int expected;   // full path hash of the state after it
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(AnimatorTest, WarriorStatesFollowBoolsAndTrigger) {
    // The times are chosen around the swing's 0.3 s. After the frame that enters Attack, 0.2 s
    // more is still inside the swing, while a total of 0.35 s is past its end by three frames and
    // shows which state follows.
    const Scenario scenarios[] = {
        {"run and back to idle",
         {{true, false, false, 0.1f, wa::kRunState}, {false, false, false, 0.1f, wa::kIdleState}}},
        {"walk, run wins, back down",
         {{false, true, false, 0.1f, wa::kWalkState},
          {true, true, false, 0.1f, wa::kRunState},
          {false, true, false, 0.1f, wa::kWalkState},
          {false, false, false, 0.1f, wa::kIdleState}}},
        {"both bools from idle: run", {{true, true, false, 0.1f, wa::kRunState}}},
        {"attack from run returns to run",
         {{true, false, false, 0.1f, wa::kRunState},
          {true, false, true, kFrame, wa::kAttackState},
          {true, false, false, 0.2f, wa::kAttackState},
          {true, false, false, 0.15f, wa::kRunState}}},
        {"attack from idle returns to idle",
         {{false, false, true, kFrame, wa::kAttackState},
          {false, false, false, 0.35f, wa::kIdleState}}},
        // The bools change mid-swing: the swing finishes, then follows them.
        {"attack ends in walk",
         {{false, false, true, kFrame, wa::kAttackState},
          {false, true, false, 0.1f, wa::kAttackState},
          {false, true, false, 0.25f, wa::kWalkState}}},
        {"attack from walk ends in idle",
         {{false, true, false, 0.1f, wa::kWalkState},
          {false, true, true, kFrame, wa::kAttackState},
          {false, false, false, 0.35f, wa::kIdleState}}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        // A new warrior for each scenario, so no parameter or state carries over. Earlier ones
        // stay in the scene but are not updated, because only this animator is advanced.
        Warrior w = MakeWarrior(scene, WarriorController());
        EXPECT_EQ(w.animator->CurrentStateInfo().fullPathHash, wa::kIdleState);
        for (size_t i = 0; i < sc.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = sc.steps[i];
            EXPECT_TRUE(w.animator->SetBool(wa::kRun, s.run));
            EXPECT_TRUE(w.animator->SetBool(wa::kWalk, s.walk));
            if (s.attack) {
                EXPECT_TRUE(w.animator->SetTrigger(wa::kAttack));
            }
            Advance(*w.animator, s.seconds);
            EXPECT_EQ(w.animator->CurrentStateInfo().fullPathHash, s.expected);
        }
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionAndCanBeReset) {
    Warrior w = MakeWarrior(scene, WarriorController());
    Animator& a = *w.animator;

    a.SetTrigger(wa::kAttack);
    EXPECT_TRUE(a.IsTriggerSet(wa::kAttack));
    a.Update(kFrame);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kAttackState);
    EXPECT_FALSE(a.IsTriggerSet(wa::kAttack));

    // Another request mid-swing restarts the swing.
    Advance(a, 0.15f);
    // 0.15 s is half of the 0.3 s swing; 0.4 leaves room for a frame more or less.
    EXPECT_GT(a.CurrentStateInfo().normalizedTime, 0.4f);
    a.SetTrigger(wa::kAttack);
    a.Update(kFrame);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kAttackState);
    // One frame is 1/18 of the swing, about 0.056, so the limit of 0.1 holds whether or not the
    // restarting update also moved time on. A swing that had simply gone on would be above 0.4.
    EXPECT_LT(a.CurrentStateInfo().normalizedTime, 0.1f);

    // Long enough for the restarted swing to end. The trigger is then set and withdrawn with no
    // update between; had it survived, the 0.1 s below would end inside a new swing instead of in
    // Idle.
    Advance(a, 0.35f);
    a.SetTrigger(wa::kAttack);
    EXPECT_TRUE(a.ResetTrigger(wa::kAttack));
    Advance(a, 0.1f);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kIdleState);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreRefused) {
    Warrior w = MakeWarrior(scene, WarriorController());
    Animator& a = *w.animator;
    const int missing = Animator::StringToHash("Fly");

    EXPECT_FALSE(a.SetBool(missing, true));
    EXPECT_FALSE(a.SetTrigger(missing));
    EXPECT_FALSE(a.SetBool(wa::kAttack, true));  // a trigger, not a bool
    EXPECT_FALSE(a.SetTrigger(wa::kRun));        // a bool, not a trigger
    // A refused call must also leave nothing behind: neither the trigger nor the bool has changed,
    // and the update that follows takes no transition.
    EXPECT_FALSE(a.GetBool(wa::kAttack));
    EXPECT_FALSE(a.IsTriggerSet(wa::kAttack));
    EXPECT_FALSE(a.GetBool(wa::kRun));
    a.Update(kFrame);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kIdleState);

    // A refused Play returns false and keeps the current state. The three calls fail for different
    // reasons: an unknown state, layer 1, and a start time that is not a number.
    EXPECT_FALSE(a.Play(missing));
    EXPECT_FALSE(a.Play(wa::kRunState, 1));
    EXPECT_FALSE(a.Play(wa::kRunState, 0, NAN));
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kIdleState);
}

TEST_F(AnimatorTest, RunsOnScaledTimeTimesItsSpeed) {
    struct Case {
        float timeScale;
        float speed;
        // 0.1 s times the scale times the speed, over the swing's length of 0.3 s. Speed 2 gives
        // 0.2 / 0.3, about 0.67; a time scale of 0 freezes the swing at 0.
        float expectedNormalized;  // of the swing after 0.1 s of real time
    } cases[] = {{1, 1, 0.1f / 0.3f}, {0.5f, 1, 0.05f / 0.3f}, {1, 2, 0.2f / 0.3f}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " speed " + std::to_string(c.speed));
        // The time scale belongs to the scene, so each case gets its own. It must be stepped as a
        // whole: calling Update directly, as Advance does, would hand the animator unscaled
        // seconds.
        engine::Scene s;
        Warrior w = MakeWarrior(s, WarriorController());
        s.Start();
        s.GetTime().SetTimeScale(c.timeScale);
        w.animator->SetSpeed(c.speed);
        w.animator->Play(wa::kAttackState);
        for (int i = 0; i < 6; ++i) s.Step(kFrame);
        EXPECT_NEAR(w.animator->CurrentStateInfo().normalizedTime, c.expectedNormalized, 1e-3f);
    }
}

// Records every entry it sees.
class RecordingHook : public engine::StateHookOf<RecordingHook> {
public:
    void OnStateEnter(Animator&, const StateInfo& entered, int layer) override {
        seen.push_back(entered);
        layers.push_back(layer);
    }
    // Entries are stored by value, and the lists are copied along with the hook when its animator
    // is cloned. HooksArePerAnimatorAndClonedWithTheirState counts on that.
    std::vector<StateInfo> seen;
    std::vector<int> layers;
};

// Starts the idle loop at a point of its own, once per unit, so a crowd does not breathe in step.
class OffsetOnceHook : public engine::StateHookOf<OffsetOnceHook> {
public:
    explicit OffsetOnceHook(float offset) : offset_(offset) {}
    void OnStateEnter(Animator& a, const StateInfo& entered, int layer) override {
        // Counted before the early return, so the entry caused by the hook's own Play is included.
        ++entries;
        if (done) return;
        // Must come before Play, which enters the same state again and so reports to this hook
        // once more. That second entry has to find the work done, or the hook would keep
        // restarting the state.
        done = true;
        a.Play(entered.fullPathHash, layer, offset_);
    }
    bool done = false;
    int entries = 0;

private:
    float offset_;
};

// A faulty hook that restarts its state on every entry.
class ReplayForeverHook : public engine::StateHookOf<ReplayForeverHook> {
public:
    void OnStateEnter(Animator& a, const StateInfo& entered, int layer) override {
        ++entries;
        // The start time of 0.5 differs from a normal entry at 0, so the test can tell that the
        // hook's restart took effect.
        a.Play(entered.fullPathHash, layer, 0.5f);
    }
    int entries = 0;
};

// Attaches the hook to one named state of the standard warrior controller and freezes the result.
// The hook passed in becomes the prototype; to see what happened, ask the animator for its own
// copy with GetHook.
std::shared_ptr<const AnimatorController> WithHook(const char* state,
                                                   std::unique_ptr<engine::StateHook> hook) {
    AnimatorController c = AnimatorController::Warrior();
    c.AddHook(c.StateIndexByName(state), std::move(hook));
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(c.Validate(), "");
    return std::make_shared<const AnimatorController>(std::move(c));
}

TEST_F(AnimatorTest, HooksSeeTheEnteredStateAndRestarts) {
    Warrior w = MakeWarrior(scene, WithHook("Attack", std::make_unique<RecordingHook>()));
    Animator& a = *w.animator;
    auto& hook = *a.GetHook<RecordingHook>();
    EXPECT_TRUE(hook.seen.empty());  // idle has no hook

    a.SetTrigger(wa::kAttack);
    a.Update(kFrame);
    // Fatal on a wrong count, since the lines below index the first entry.
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_EQ(hook.seen[0].fullPathHash, wa::kAttackState);
    EXPECT_EQ(hook.seen[0].nameHash, Animator::StringToHash("Attack"));
    EXPECT_EQ(hook.seen[0].normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(hook.seen[0].length, 0.3f);
    EXPECT_FALSE(hook.seen[0].loop);

    // Playing the state that is already current counts as a new entry, and it is reported before
    // Play returns: no update runs before the count is read.
    ASSERT_TRUE(a.Play(wa::kAttackState, 0, 0.4f));
    ASSERT_EQ(hook.seen.size(), 2u);
    EXPECT_EQ(hook.seen[1].fullPathHash, wa::kAttackState);
    EXPECT_FLOAT_EQ(hook.seen[1].normalizedTime, 0.4f);
    EXPECT_EQ(hook.layers[1], 0);
    EXPECT_FLOAT_EQ(a.CurrentStateInfo().normalizedTime, 0.4f);

    // Leaving Attack is not an entry into it, and Run carries no hook, so the count stays at 2.
    a.Play(wa::kRunState);
    EXPECT_EQ(hook.seen.size(), 2u);
}

TEST_F(AnimatorTest, HookMayPlayFromItsEntry) {
    Warrior w = MakeWarrior(scene, WithHook("Idle", std::make_unique<OffsetOnceHook>(0.7f)));
    Animator& a = *w.animator;
    auto& hook = *a.GetHook<OffsetOnceHook>();

    // Created in a started scene: idle was entered, the hook moved it, and that entry was
    // reported too.
    EXPECT_EQ(hook.entries, 2);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kIdleState);
    EXPECT_FLOAT_EQ(a.CurrentStateInfo().normalizedTime, 0.7f);

    a.SetTrigger(wa::kAttack);
    // 24 updates cover the swing's 18 and leave a few frames of Idle. The return to Idle is the
    // third entry and starts from 0; had the hook moved it again, the time would be at least 0.7
    // instead of under 0.2.
    Advance(a, 0.4f);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kIdleState);
    EXPECT_EQ(hook.entries, 3);
    EXPECT_LT(a.CurrentStateInfo().normalizedTime, 0.2f);  // only once per unit
}

TEST_F(AnimatorTest, HookReplayingForeverIsCut) {
    Warrior w = MakeWarrior(scene, WithHook("Run", std::make_unique<ReplayForeverHook>()));
    Animator& a = *w.animator;
    EXPECT_TRUE(a.Play(wa::kRunState));
    // The first entry counts towards the limit too. When the chain is cut, Play still reports
    // success and the animator stays in Run at the hook's start time.
    EXPECT_EQ(a.GetHook<ReplayForeverHook>()->entries, Animator::kMaxEntryChain);
    EXPECT_EQ(a.CurrentStateInfo().fullPathHash, wa::kRunState);
    EXPECT_FLOAT_EQ(a.CurrentStateInfo().normalizedTime, 0.5f);
    a.Update(kFrame);  // still usable
}

TEST_F(AnimatorTest, HooksArePerAnimatorAndClonedWithTheirState) {
    auto controller = WithHook("Attack", std::make_unique<RecordingHook>());
    auto& tmpl = scene.CreateTemplate("warrior");
    tmpl.AddComponent<Animator>(controller);
    auto& prototype = dynamic_cast<RecordingHook&>(*controller->HookPrototypes()[0]);

    // The counts to follow: the first animator records one entry, its clone starts with a copy of
    // that one and adds its own to reach two, while the template and the controller's prototype
    // stay at none.
    Animator& first = *scene.Clone(tmpl).GetComponent<Animator>();
    first.Play(wa::kAttackState);
    Animator& second = *scene.Clone(first.Owner()).GetComponent<Animator>();
    ASSERT_NE(first.GetHook<RecordingHook>(), second.GetHook<RecordingHook>());
    EXPECT_EQ(second.GetHook<RecordingHook>()->seen.size(), 1u);  // copied from the source

    second.Play(wa::kAttackState, 0, 0.25f);
    EXPECT_EQ(first.GetHook<RecordingHook>()->seen.size(), 1u);
    EXPECT_EQ(second.GetHook<RecordingHook>()->seen.size(), 2u);
    EXPECT_TRUE(prototype.seen.empty());
    EXPECT_TRUE(tmpl.GetComponent<Animator>()->GetHook<RecordingHook>()->seen.empty());
}

// World offset of the blade tip from the shoulder, in the warrior's own axes.
glm::vec3 TipFromShoulder(const Warrior& w) {
    const auto& root = w.root->GetTransform();
    const glm::vec3 d = w.tip->GetTransform().Position() - w.pivot->GetTransform().Position();
    // Projecting onto the root's axes takes the heading out, so the same numbers hold for each
    // heading: x is to the right, y up and z forward.
    return {glm::dot(d, root.Right()), glm::dot(d, root.Up()), glm::dot(d, root.Forward())};
}

TEST_F(AnimatorTest, AttackSwingsTheWeaponThroughTheFront) {
    for (float heading : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE("heading " + std::to_string(heading));
        Warrior w = MakeWarrior(scene, WarriorController());
        // Away from the origin and turned, so that a pose written in world space instead of
        // relative to the warrior would show.
        w.root->GetTransform().SetPosition({3, 0, -2});
        w.root->GetTransform().SetEulerAngles({0, heading, 0});
        Animator& a = *w.animator;

        // One update puts the Idle pose on the pivot before the rest position is measured.
        a.Update(kFrame);
        const glm::vec3 rest = TipFromShoulder(w);
        EXPECT_LT(rest.z, 0.0f);  // raised, a little behind
        EXPECT_GT(rest.y, 0.3f);

        // Play applies the pose at once, with no update needed. At the middle of the swing the
        // blade is level and points straight ahead, so its whole length of 0.45 lies along z and
        // nothing is left in y.
        a.Play(wa::kAttackState, 0, 0.5f);
        const glm::vec3 strike = TipFromShoulder(w);
        EXPECT_NEAR(strike.z, 0.45f, 0.01f);
        EXPECT_NEAR(strike.y, 0.0f, 0.01f);
        EXPECT_NEAR(strike.x, 0.0f, 1e-4f);
        // The root's own placement is left alone.
        EXPECT_NEAR(w.root->GetTransform().Position().x, 3.0f, 1e-5f);

        // Played through, the tip is behind early, in front around the middle, back at the end.
        a.Play(wa::kAttackState);
        // Both start outside the reach of the 0.45 blade, so the first sample replaces them.
        float minZ = 1, maxZ = -1;
        int frames = 0;
        while (a.CurrentStateInfo().fullPathHash == wa::kAttackState) {
            ASSERT_LT(++frames, 600) << "the attack never ends";
            minZ = std::min(minZ, TipFromShoulder(w).z);
            maxZ = std::max(maxZ, TipFromShoulder(w).z);
            // Advancing comes after sampling, so a pose from the state that follows the attack is
            // never measured. The swing takes about 18 frames, far below the limit of 600.
            a.Update(kFrame);
        }
        EXPECT_LT(minZ, -0.3f);
        // A little under the full 0.45, as the sampled frames need not hit the exact middle.
        EXPECT_GT(maxZ, 0.43f);
    }
}

TEST_F(AnimatorTest, CloneDrivesItsOwnWeapon) {
    Warrior w = MakeWarrior(scene, WarriorController());
    w.animator->Update(kFrame);
    const glm::vec3 restTip = w.tip->GetTransform().Position();

    auto& copy = scene.Clone(*w.root);
    auto& copyAnimator = *copy.GetComponent<Animator>();
    // The copied animator must point at the pivot in its own hierarchy. If it kept the original's,
    // playing the attack on the copy would swing the first warrior's weapon.
    ASSERT_NE(copyAnimator.GetPart(Animator::Part::Weapon), nullptr);
    engine::Transform* copyPivot = copy.GetTransform().Child(1);
    EXPECT_EQ(copyAnimator.GetPart(Animator::Part::Weapon), copyPivot);
    const glm::vec3 copyRestTip = copyPivot->Child(0)->Position();
    copyAnimator.Play(wa::kAttackState, 0, 0.5f);
    EXPECT_EQ(w.tip->GetTransform().Position(), restTip);
    // Neither warrior is turned, so world z is forward. The tip rests behind the shoulder and
    // strikes 0.45 ahead of it, which makes the gain more than 0.4.
    EXPECT_GT(copyPivot->Child(0)->Position().z, copyRestTip.z + 0.4f);
}

TEST_F(AnimatorTest, TransitionBlendsFromThePoseItLeaves) {
    Warrior w = MakeWarrior(scene, WarriorController());
    Animator& a = *w.animator;
    a.SetBool(wa::kRun, true);
    Advance(a, 0.4f);
    // A copy taken before the trigger is set, as the reference for the pose being left.
    const engine::Pose before = a.CurrentPose();

    a.SetTrigger(wa::kAttack);
    // The update that takes the transition must still show the old pose, or the weapon and legs
    // would jump on that frame.
    a.Update(kFrame);
    EXPECT_TRUE(a.IsBlending());
    EXPECT_NEAR(a.CurrentPose().weaponSwing, before.weaponSwing, 1e-4f);
    EXPECT_NEAR(a.CurrentPose().legStride, before.legStride, 1e-4f);

    // By now the blend is over while the swing, about a third through, is not. The pose must then
    // equal the attack clip's own exactly, with nothing of the run left in it.
    Advance(a, 0.1f);
    EXPECT_FALSE(a.IsBlending());
    EXPECT_EQ(a.CurrentPose(),
              engine::EvaluatePose(engine::PoseClip::Attack, a.CurrentStateInfo().normalizedTime));
}

TEST(AnimatorControllerTest, ProblemsAreNamed) {
    using engine::AnimatorState;
    using engine::AnimatorTransition;
    using engine::ConditionKind;
    using engine::ParameterType;
    struct Case {
        const char* name;
        void (*build)(AnimatorController&);
        // Only a fragment is matched, so a report may say more than this.
        const char* message;  // part of the report
    } cases[] = {
        {"condition on a missing parameter",
         [](AnimatorController& c) {
             // In the warrior controller state 0 is Idle and state 1 is Run, as the expected
             // message shows; the rows rely on that order.
             c.AddTransition(0, {.to = 1, .conditions = {{"Fly", ConditionKind::BoolIs, true}}});
         },
         "transition \"Idle\" -> \"Run\": no parameter \"Fly\""},
        {"bool condition on a trigger",
         [](AnimatorController& c) {
             c.AddTransition(0, {.to = 1, .conditions = {{"Attack", ConditionKind::BoolIs, true}}});
         },
         "\"Attack\" is not a bool"},
        {"trigger condition on a bool",
         [](AnimatorController& c) {
             c.AddTransition(0, {.to = 1, .conditions = {{"Run", ConditionKind::TriggerSet}}});
         },
         "\"Run\" is not a trigger"},
        {"transition that would fire every frame",
         [](AnimatorController& c) { c.AddTransition(0, {.to = 1}); },
         "needs a condition or an exit time"},
        {"missing target",
         [](AnimatorController& c) { c.AddTransition(0, {.to = 9, .hasExitTime = true}); },
         "state #9"},
        {"zero length", [](AnimatorController& c) { c.AddState({.name = "Jump", .length = 0}); },
         "state \"Jump\": length must be a positive"},
        {"duplicate state", [](AnimatorController& c) { c.AddState({.name = "Idle"}); },
         "state \"Idle\": same path hash as \"Idle\""},
        {"duplicate parameter",
         [](AnimatorController& c) { c.AddParameter("Run", ParameterType::Trigger); },
         "parameter \"Run\": same hash"},
        {"hook on a missing state",
         [](AnimatorController& c) { c.AddHook(7, std::make_unique<RecordingHook>()); },
         "hook on state #7"},
    };
    // The unchanged controller reports nothing, so whatever a row finds comes from its own change.
    EXPECT_EQ(AnimatorController::Warrior().Validate(), "");
    EXPECT_NE(AnimatorController().Validate().find("no states"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller for each row keeps one row's defect out of the next row's report.
        AnimatorController controller = AnimatorController::Warrior();
        c.build(controller);
        EXPECT_FALSE(controller.IsValid());
        EXPECT_NE(controller.Validate().find(c.message), std::string::npos)
            << controller.Validate();
    }
}

}  // namespace
