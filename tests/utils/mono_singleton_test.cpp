/*
 * Checks how a singleton component comes into being: Instance finds or makes an object named after
 * the type in the active scene and runs Init once on it. It also checks that a destroyed instance
 * is replaced and that use without an active scene throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "platform/core/scene.hpp"
#include "utils/mono_singleton.hpp"

namespace test {

// Counts Init calls, so a test can tell whether an instance was set up exactly once.
class CountingSingleton : public utils::MonoSingleton<CountingSingleton> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

}  // namespace test

namespace {

TEST(MonoSingleton, ObjectNameIsTheQualifiedTypeName) {
    struct Case {
        std::string_view qualified;
        std::string_view object;
    };
    // Segments get a capital first letter and dots between them; the template argument keeps its
    // text.
    constexpr Case kCases[] = {
        {"economic::EconomicManager", "Economic.EconomicManager"},
        {"ui::effects::CameraShake", "Ui.Effects.CameraShake"},
        {"Plain", "Plain"},
        {"utils::Box<std::vector<int>>", "Utils.Box<std::vector<int>>"},
    };
    for (const auto& c : kCases) EXPECT_EQ(utils::SingletonObjectName(c.qualified), c.object);
}

TEST(MonoSingleton, CreatedOnceInTheActiveSceneAndAgainAfterDestruction) {
    engine::Scene scene;
    scene.Start();
    test::CountingSingleton& first = test::CountingSingleton::Instance();
    EXPECT_EQ(&test::CountingSingleton::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(first.Owner().Name(), "Test.CountingSingleton");
    EXPECT_EQ(scene.FindObject("Test.CountingSingleton"), &first.Owner());

    // Destroyed (even before the end of the frame): the next use makes a fresh one.
    scene.Destroy(first.Owner());
    test::CountingSingleton& second = test::CountingSingleton::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.inits, 1);
    // The step carries the old object past its destruction, which must not take the replacement
    // along.
    scene.Step(0.01f);
    EXPECT_EQ(&test::CountingSingleton::Instance(), &second);
}

TEST(MonoSingleton, NoActiveSceneIsAClearError) {
    {
        engine::Scene gone;
        gone.Start();
    }
    EXPECT_THROW(test::CountingSingleton::Instance(), std::logic_error);
}

}  // namespace
