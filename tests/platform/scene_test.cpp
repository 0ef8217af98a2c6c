/*
 * Checks the scene's life cycle and its transforms: when hooks run and in which order, when
 * destruction takes effect, what a clone copies, and whether cached world values follow their
 * sources. The life cycle tests attach probes that write "name:hook" to a shared log and compare
 * it with the exact sequence expected. A physics step is 0.02 s, so the length passed to Step
 * decides how many physics entries appear. The transform tests recompute world values from the
 * local ones up the parent chain and demand exact equality, so the order of the arithmetic matters
 * there.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
    // Created and shown come as a pair for one object after another, parent first; the
    // first-active hooks follow once both objects have had theirs.
    EXPECT_EQ(log, (Log{"a:create", "a:shown", "b:create", "b:shown", "a:first", "b:first"}));
}

TEST(SceneFrame, HooksRunInSceneOrderAndPhysicsBeforeFrame) {
    engine::Scene scene;
    Log log;
    auto& a = scene.CreateObject("a");
    scene.CreateObject("b").AddComponent<Probe>(&log, "b");
    // Created last but placed below the first object, so it comes before "b": scene order walks
    // the tree depth first, not by time of creation.
    scene.CreateObject("a1", &a).AddComponent<Probe>(&log, "a1");
    scene.Start();
    log.clear();
    scene.Step(0.02f);  // exactly one physics step
    // The physics phase passes over the whole scene before the frame phase begins, rather than
    // each object running both in turn.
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
    // 0.10 s at 0.02 s a step is five: two in the first frame, and in the second the carried half
    // plus 2.5 make three.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:physics"), 5);
    log.clear();
    scene.Step(10.0f);  // a stall: clamped to a third of a second
    EXPECT_NEAR(scene.GetTime().DeltaTime(), 1.0f / 3.0f, 1e-6);
}

// Each has one hook of its own: the scene learns to skip the others, never that one.
struct FrameOnly : engine::ComponentOf<FrameOnly> {
    // Borrowed from the test body, which reads the total after stepping.
    int* calls;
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
    // Start and three frames passed without a single hook on the hidden object, not even its
    // creation.
    EXPECT_TRUE(log.empty());

    late.SetActive(true);
    scene.Step(0.02f);
    // No physics entry: the first-active hook runs after this frame's physics phase, and a
    // component gets no physics step before it has started.
    EXPECT_EQ(log, (Log{"late:create", "late:shown", "late:first", "late:frame"}))
        << "created when first shown, started in the next frame";
    log.clear();
    late.SetActive(false);
    scene.Step(0.02f);
    late.SetActive(true);
    scene.Step(0.02f);
    // Hiding and showing again repeats neither creation nor the first-active hook. Because it has
    // already started, physics reaches it at once.
    EXPECT_EQ(log, (Log{"late:hidden", "late:shown", "late:physics", "late:frame"}));
    log.clear();
    live.AddComponent<Probe>(&log, "added");
    scene.Step(0.02f);
    // Creation and showing happen inside AddComponent, before the step. The new probe misses this
    // frame's physics like any newcomer, but its frame hook runs ahead of "late" because its
    // object comes first in the scene.
    EXPECT_EQ(log, (Log{"added:create", "added:shown", "late:physics", "added:first", "added:frame",
                        "late:frame"}));
    // Step was called 3 + 1 + 1 + 1 + 1 = 7 times, each worth one physics step.
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(hiddenSteps, 2) << "the two steps after it was started, while shown";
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
    // Only the parent is named; the child goes with it.
    scene.Destroy(parent);
    EXPECT_TRUE(childRef) << "still alive until the end of the frame";
    // Half a physics step, so the log below holds no physics entries. Both objects still get their
    // frame hook before they are taken down.
    scene.Step(0.01f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log,
              (Log{"p:frame", "c:frame", "p:hidden", "p:destroyed", "c:hidden", "c:destroyed"}));
    // Neither object is left, so the references to them above are dangling from here on.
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
    // Steps one frame and returns the names whose frame hook ran, in order. Physics and life cycle
    // entries are filtered out, since at 0.01 s only some frames include a physics step.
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
    // The doomed components still run in this frame and vanish at its end, so its result is
    // dropped and the next frame is checked.
    frames();
    EXPECT_EQ(frames(), (Log{"a", "c2", "d"}));
    // The clone becomes a child of the first object, which puts its probe right after that
    // object's own and ahead of later roots.
    scene.Clone(tmpl, &a);
    scene.Destroy(d);
    frames();
    EXPECT_EQ(frames(), (Log{"a", "t", "c2"}));
    // The moved object lands behind the clone, its new sibling, and the new root goes last.
    // Nothing is destroyed here, so the very next frame can be checked.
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
    // Even if the new probe takes over the old one's place, the reference must tell the two apart
    // and stay empty.
    scene.CreateObject("new").AddComponent<Probe>(&log, "n");  // may reuse the freed slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(SceneActivity, ShownAndHiddenFollowTheHierarchy) {
    engine::Scene scene;
    Log log;
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(&log, "c");
    // Hidden before Start, so its creation is put off until it is first shown.
    child.SetActive(false);
    scene.Start();
    EXPECT_TRUE(log.empty()) << "a hidden object is not created at start-up";
    child.SetActive(true);
    // Hiding the parent hides the child without changing the child's own setting, which is why
    // showing the parent brings it back.
    parent.SetActive(false);
    parent.SetActive(true);
    child.SetActive(false);
    // The hooks run inside the SetActive calls, since no frame is stepped. Creation appears once,
    // however often the object is shown.
    EXPECT_EQ(log, (Log{"c:create", "c:shown", "c:hidden", "c:shown", "c:hidden"}));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(parent.IsActiveInHierarchy());
}

TEST(SceneClone, RemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    engine::Scene scene;
    Log log;
    auto& outside = scene.CreateObject("outside");
    auto& tmpl = scene.CreateTemplate("tmpl");
    // Placed below a template, the part counts as template content too and runs no hooks at Start.
    auto& part = scene.CreateObject("part", &tmpl);
    auto& inner = tmpl.AddComponent<Probe>(&log, "t");
    // This reference points into the copied tree, so the clone's must lead to the clone's own
    // part.
    inner.target = &part;
    auto& outer = part.AddComponent<Probe>(&log, "p");
    // This one points out of the tree, so the clone must keep the same target.
    outer.target = &outside;
    scene.Start();
    EXPECT_TRUE(log.empty()) << "templates run no hooks";

    // glm's quaternion constructor takes w first, so this is no rotation. The new parent sits at
    // the origin, so the position checked below is (1, 2, 3) in world space as well.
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
    // The template's local offset (0, 1, 0) is applied under the parent at (10, 0, 0).
    EXPECT_EQ(clone.GetTransform().Position(), glm::vec3(10, 1, 0));
}

// World matrix, its inverse, position, rotation and lossy scale are cached apart: whichever was
// read before, each change above or on a transform must reach every one of them, and all must match
// what the whole chain of local placements gives.
// World values worked out from scratch, from the local values up the chain.
struct Chain {
    glm::mat4 world{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

// Collects the transforms from the root down to the given one, then combines their local values in
// that order. It reads no cached world value, which makes it an independent yardstick.
Chain ChainOf(const engine::Transform& t) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* at = &t; at; at = at->Parent()) chain.insert(chain.begin(), at);
    Chain c;
    for (const engine::Transform* at : chain) {
        // Scale, then rotation, then translation when applied to a point; another order would give
        // another matrix.
        const glm::mat4 local = glm::translate(glm::mat4(1), at->LocalPosition()) *
                                glm::mat4_cast(at->LocalRotation()) *
                                glm::scale(glm::mat4(1), at->LocalScale());
        // The root's values are taken as they are, and its rotation is not normalized; below it
        // each product is. The tests compare with ==, so this has to round exactly as Transform
        // does.
        c.world = at == chain.front() ? local : c.world * local;
        c.rotation = at == chain.front() ? at->LocalRotation()
                                         : glm::normalize(c.rotation * at->LocalRotation());
        // Multiplied axis by axis with no regard to the rotations in between, which is why it can
        // differ from the stretch the matrix really holds.
        c.scale *= at->LocalScale();
    }
    return c;
}

TEST(Transform, WorldValuesFollowEveryChangeAbove) {
    engine::Scene scene;
    auto& top = scene.CreateObject("top");
    auto& mid = scene.CreateObject("mid", &top);
    auto& leaf = scene.CreateObject("leaf", &mid);
    auto& other = scene.CreateObject("other");
    // The later parent gets a scale and a turn of its own, so that moving under it changes the
    // world rotation and scale as well as the position.
    other.GetTransform().SetLocalScale(glm::vec3(5));
    other.GetTransform().SetLocalEulerAngles({0, 30, 0});
    leaf.GetTransform().SetLocalPosition({0, 0.4f, 0.2f});
    leaf.GetTransform().SetLocalScale(glm::vec3(3));
    const engine::Transform& t = leaf.GetTransform();
    // Compares with the local values as they stand after the change. For the move that keeps the
    // world placement this proves that the new local values and the caches agree, not that the
    // object stayed put; the round trip test below checks that.
    auto expectChain = [&](const char* change) {
        const Chain c = ChainOf(t);
        EXPECT_EQ(t.Position(), glm::vec3(c.world[3])) << change;
        EXPECT_EQ(t.Rotation(), c.rotation) << change;
        EXPECT_EQ(t.LossyScale(), c.scale) << change;
        EXPECT_EQ(t.LocalToWorld(), c.world) << change;
        EXPECT_EQ(t.WorldToLocal(), glm::inverse(c.world)) << change;
    };
    const struct {
        const char* change;
        std::function<void()> apply;
        std::function<void()> read;  // what was read before the change
    } cases[] = {
        {"first read", [] {}, [] {}},
        {"parent scaled", [&] { mid.GetTransform().SetLocalScale(glm::vec3(2)); },
         [&] { t.LossyScale(); }},
        {"grandparent moved",
         [&] {
             top.GetTransform().SetPosition({1, 2, 3});
         },
         [&] { t.Position(); }},
        {"parent turned",
         [&] {
             mid.GetTransform().SetLocalEulerAngles({0, 90, 10});
         },
         [&] { t.Position(); }},
        {"grandparent turned",
         [&] {
             top.GetTransform().SetLocalEulerAngles({20, 0, 0});
         },
         [&] { t.Rotation(); }},
        {"parent moved",
         [&] {
             mid.GetTransform().SetLocalPosition({0, -1, 0});
         },
         [&] { t.LocalToWorld(); }},
        {"grandparent scaled",
         [&] {
             top.GetTransform().SetLocalScale({1, 1, 0.5f});
         },
         [&] { t.Position(), t.Rotation(); }},
        {"own turn",
         [&] {
             leaf.GetTransform().SetLocalEulerAngles({0, 0, 45});
         },
         [&] { t.Position(); }},
        {"own scale", [&] { leaf.GetTransform().SetLocalScale(glm::vec3(1)); },
         [&] { t.Position(); }},
        {"reparented, local kept", [&] { mid.SetParent(&other, false); },
         [&] { t.Position(), t.Rotation(), t.LossyScale(); }},
        {"reparented, world kept", [&] { leaf.SetParent(nullptr, true); },
         [&] { t.LocalToWorld(), t.Rotation(); }},
    };
    // The changes pile up on the same objects, so the order of the cases matters. Each reads some
    // values first, to have them cached when the change arrives.
    for (const auto& c : cases) {
        c.read();
        c.apply();
        expectChain(c.change);
    }
}

// Branches read and changed in every order: what one branch read must never let a change above
// skip another branch, however long that one went unread.
TEST(Transform, WorldValuesStayRightInATreeReadAndChangedInAnyOrder) {
    engine::Scene scene;
    auto& top = scene.CreateObject("top");
    std::vector<engine::SceneObject*> tree{&top};
    // Builds a binary tree: node i hangs below node (i - 1) / 2, so 1 and 2 are children of 0, and
    // the deepest path runs 8, 3, 1, 0.
    for (int i = 1; i < 9; ++i) tree.push_back(&scene.CreateObject("node", tree[(i - 1) / 2]));
    // A fixed seed, so that a failing step number can be reached again.
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> node(0, tree.size() - 1);
    std::uniform_int_distribution<int> what(0, 5);
    std::uniform_real_distribution<float> value(-2, 2);
    for (int step = 0; step < 4000; ++step) {
        engine::Transform& t = tree[node(random)]->GetTransform();
        // Cases 0 to 2 change one local value and the other three draws read, so about half the
        // steps check. Only the drawn node is read, and its neighbours may stay unread over many
        // changes.
        switch (what(random)) {
            case 0:
                t.SetLocalPosition({value(random), value(random), value(random)});
                break;
            case 1:
                // The four parts are random and not a unit quaternion, so the normalizing below
                // the root has a real effect here.
                t.SetLocalRotation(
                    glm::quat(value(random), value(random), value(random), value(random)));
                break;
            case 2:
                t.SetLocalScale({value(random), value(random), value(random)});
                break;
            default: {
                const Chain c = ChainOf(t);
                // ASSERT ends the test at the first mismatch, which names the step where things
                // went wrong.
                ASSERT_EQ(t.Position(), glm::vec3(c.world[3])) << "step " << step;
                ASSERT_EQ(t.Rotation(), c.rotation) << "step " << step;
                ASSERT_EQ(t.LossyScale(), c.scale) << "step " << step;
                ASSERT_EQ(t.LocalToWorld(), c.world) << "step " << step;
            }
        }
    }
}

// A position read alone is worked out without the transform's own matrix; it must still be
// that matrix's last column bit for bit (zeros of either sign included), or bodies placed from
// it would drift from what the matrix says.
TEST(Transform, PositionReadAloneIsTheMatrixColumnBitForBit) {
    engine::Scene scene;
    auto& top = scene.CreateObject("top");
    auto& leaf = scene.CreateObject("leaf", &top);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-4, 4);
    // Both zeros, a value below the smallest normal float, and a plain negative one.
    const float special[] = {0.0f, -0.0f, 1e-39f, -1.0f};
    // Of three neighbouring slots k exactly one is special, and i moves which one and which value.
    // For i = 4, k = 2: 6 % 3 is 0, so the value is special[(1 + 2) % 4], which is -1.
    auto pick = [&](int i, int k) {
        return (i + k) % 3 == 0 ? special[(i / 3 + k) % 4] : value(random);
    };
    for (int i = 0; i < 3000; ++i) {
        for (engine::SceneObject* o : {&top, &leaf}) {
            engine::Transform& t = o->GetTransform();
            t.SetLocalPosition({pick(i, 0), pick(i, 1), pick(i, 2)});
            t.SetLocalRotation(glm::quat(pick(i, 3), pick(i, 4), pick(i, 5), value(random)));
            t.SetLocalScale({pick(i, 6), value(random), pick(i, 7)});
        }
        // The top one alone first: read later, it would come from the matrix the leaf needed.
        const glm::vec3 alone[] = {top.GetTransform().Position(), leaf.GetTransform().Position()};
        // Read only after both positions were taken; asking for a matrix earlier would let
        // Position copy its column, and the comparison would prove nothing.
        const glm::vec3 column[] = {glm::vec3(top.GetTransform().LocalToWorld()[3]),
                                    glm::vec3(leaf.GetTransform().LocalToWorld()[3])};
        // Compared as bits because 0.0f == -0.0f holds and would hide a wrong sign.
        for (int o = 0; o < 2; ++o)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(std::bit_cast<uint32_t>(alone[o][k]),
                          std::bit_cast<uint32_t>(column[o][k]))
                    << i << (o ? " leaf" : " top") << " axis " << k;
    }
}

TEST(Transform, WorldAndLocalSpaceRoundTrip) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({0, 0, 5});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is doubled to 2, turned onto +x and moved by the parent's position, giving
    // (2, 0, 5).
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 2, 1e-5);  // forward of a 90-degree yaw is +x
    EXPECT_NEAR(world.z, 5, 1e-5);
    // The way back undoes the move, the turn and the scale, and must return the child's local z of
    // 1.
    const glm::vec3 back = parent.GetTransform().InverseTransformPoint(world);
    EXPECT_NEAR(back.z, 1, 1e-5);
    // The target is a world position. Seen from (2, 0, 5) it lies straight along +z, so the
    // parent's yaw must be cancelled out.
    child.GetTransform().LookAt({2, 0, 10});
    EXPECT_NEAR(child.GetTransform().Forward().z, 1, 1e-5);
    child.SetParent(nullptr, true);
    // Still 2 after leaving the parent: the world placement was kept, whereas the old local x was
    // 0.
    EXPECT_NEAR(child.GetTransform().Position().x, 2, 1e-5);
}

}  // namespace
