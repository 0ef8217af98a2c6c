#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.hpp"

namespace {

// World matrix, its inverse, position, rotation and lossy scale are cached apart: whichever was
// read before, each change above or on a transform must reach every one of them, and all must match
// what the whole chain of local placements gives.
// World values worked out from scratch, from the local values up the chain.
struct Chain {
    glm::mat4 world{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

Chain ChainOf(const engine::Transform& t) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* at = &t; at; at = at->Parent()) chain.insert(chain.begin(), at);
    Chain c;
    for (const engine::Transform* at : chain) {
        const glm::mat4 local = glm::translate(glm::mat4(1), at->LocalPosition()) *
                                glm::mat4_cast(at->LocalRotation()) *
                                glm::scale(glm::mat4(1), at->LocalScale());
        c.world = at == chain.front() ? local : c.world * local;
        c.rotation = at == chain.front() ? at->LocalRotation()
                                         : glm::normalize(c.rotation * at->LocalRotation());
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
    other.GetTransform().SetLocalScale(glm::vec3(5));
    other.GetTransform().SetLocalEulerAngles({0, 30, 0});
    leaf.GetTransform().SetLocalPosition({0, 0.4f, 0.2f});
    leaf.GetTransform().SetLocalScale(glm::vec3(3));
    const engine::Transform& t = leaf.GetTransform();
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
    for (const auto& c : cases) {
        c.read();
        c.apply();
        expectChain(c.change);
    }
}

// Branches read, changed and moved in every order: what one branch read must never let a change
// above skip another branch, however long that one went unread or wherever it came from.
TEST(Transform, WorldValuesStayRightInATreeReadChangedAndMovedInAnyOrder) {
    engine::Scene scene;
    auto& top = scene.CreateObject("top");
    std::vector<engine::SceneObject*> tree{&top};
    for (int i = 1; i < 9; ++i) tree.push_back(&scene.CreateObject("node", tree[(i - 1) / 2]));
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> node(0, tree.size() - 1);
    std::uniform_int_distribution<int> what(0, 6);
    const auto below = [](engine::SceneObject& o, engine::SceneObject* under) {
        for (; under; under = under->Parent())
            if (under == &o) return true;
        return false;
    };
    std::uniform_real_distribution<float> value(-2, 2);
    for (int step = 0; step < 4000; ++step) {
        engine::Transform& t = tree[node(random)]->GetTransform();
        switch (what(random)) {
            case 0:
                t.SetLocalPosition({value(random), value(random), value(random)});
                break;
            case 1:
                t.SetLocalRotation(
                    glm::quat(value(random), value(random), value(random), value(random)));
                break;
            case 2:
                t.SetLocalScale({value(random), value(random), value(random)});
                break;
            case 3: {
                engine::SceneObject* to = tree[node(random)];
                if (!below(t.Owner(), to)) t.Owner().SetParent(to, false);
                break;
            }
            default: {
                const Chain c = ChainOf(t);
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
    const float special[] = {0.0f, -0.0f, 1e-39f, -1.0f};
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
        const glm::vec3 column[] = {glm::vec3(top.GetTransform().LocalToWorld()[3]),
                                    glm::vec3(leaf.GetTransform().LocalToWorld()[3])};
        for (int o = 0; o < 2; ++o)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(std::bit_cast<uint32_t>(alone[o][k]),
                          std::bit_cast<uint32_t>(column[o][k]))
                    << i << (o ? " leaf" : " top") << " axis " << k;
    }
}

// A child that was read and then destroyed must leave nothing behind that a change above its
// parent would reach (a sanitizer build tells).
TEST(Transform, ChangeAboveAReadChildThatWasDestroyedReachesTheOthers) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("parent");
    auto& gone = scene.CreateObject("gone", &parent);
    auto& kept = scene.CreateObject("kept", &parent);
    gone.GetTransform().SetLocalPosition({1, 0, 0});
    kept.GetTransform().SetLocalPosition({0, 1, 0});
    (void)gone.GetTransform().Position();
    (void)kept.GetTransform().Position();
    scene.Destroy(gone);
    scene.FlushDestroyed();
    parent.GetTransform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(kept.GetTransform().Position(), glm::vec3(0, 1, 3));
}

TEST(Transform, WorldAndLocalSpaceRoundTrip) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({0, 0, 5});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 2, 1e-5);  // forward of a 90-degree yaw is +x
    EXPECT_NEAR(world.z, 5, 1e-5);
    const glm::vec3 back = parent.GetTransform().InverseTransformPoint(world);
    EXPECT_NEAR(back.z, 1, 1e-5);
    child.GetTransform().LookAt({2, 0, 10});
    EXPECT_NEAR(child.GetTransform().Forward().z, 1, 1e-5);
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.GetTransform().Position().x, 2, 1e-5);
}

}  // namespace
