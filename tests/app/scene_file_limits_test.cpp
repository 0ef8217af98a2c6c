#include <gtest/gtest.h>

#include <string>

#include "app/scene_file.hpp"

namespace {

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string Nested(const std::string& open, const std::string& close, size_t depth) {
    return Repeat(open, depth) + "1" + Repeat(close, depth);
}

std::string ManyKeys(size_t n) {
    std::string text = "{";
    for (size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

// Before these limits, a deeply nested file overflowed the stack when the merge copied it (a
// crash of crowdforge-sim), and an object of 80,000 keys took most of a minute to load.
TEST(SceneFileLimits, DeepOrHugeFileIsAFaultNotACrashOrAHang) {
    // The top level is the first of the 32 levels, so Look's value may open 31 more.
    const std::string arrays = "Look" + Repeat("[0]", app::kMaxSceneDepth - 1);
    const std::string objects = "Look" + Repeat(".a", app::kMaxSceneDepth - 1);
    const std::string deeper = ": nests deeper than 32 objects and arrays";
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // the one message expected
    };
    const Case cases[] = {
        {"deep arrays", "{\"Look\": " + Nested("[", "]", 200000) + "}", arrays + deeper},
        {"deep objects", "{\"Look\": " + Nested("{\"a\":", "}", 200000) + "}", objects + deeper},
        {"deep, never closed", "{\"Look\": " + Repeat("[", 200000), arrays + deeper},
        {"huge object", "{\"Look\": " + ManyKeys(100000) + "}",
         "Look: holds more than 256 keys in one object"},
        {"huge top level", ManyKeys(100000),
         "the top level: holds more than 256 keys in one object"},
    };
    for (const Case& c : cases) {
        const app::SceneLoad load = app::LoadSceneText(c.text, "big.json");
        EXPECT_FALSE(load.Ok()) << c.name;
        ASSERT_EQ(load.errors.size(), 1u) << c.name;
        EXPECT_EQ(load.errors[0], "big.json: " + c.message) << c.name;
    }
}

TEST(SceneFileLimits, FileAtTheLimitsReachesTheSchema) {
    const std::string texts[] = {
        "{\"Look\": " + Nested("[", "]", app::kMaxSceneDepth - 1) + "}",
        "{\"Look\": " + ManyKeys(app::kMaxObjectKeys) + "}",
    };
    for (const std::string& text : texts) {
        const app::SceneLoad load = app::LoadSceneText(text, "edge.json");
        ASSERT_FALSE(load.errors.empty());
        EXPECT_EQ(load.errors[0].rfind("Look", 0), 0u) << load.errors[0];
    }
}

}  // namespace
