#include <gtest/gtest.h>

#include <string>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/fault_list.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/flow/game_manager.hpp"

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

using app::Json;

Json DefaultDocument() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok());
    return load.document;
}

Json Repeated(const Json& element, size_t n) {
    Json list = Json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(element);
    return list;
}

// A list past its bound is one fault and its elements are not read: before the bounds, a layer
// list took the square of its length in name comparisons to load, and gave a message for each
// repeated name. A long array of objects once took the square of its length to parse (300,000:
// 17 s); bench/scene_file_bench.cpp measures it.
TEST(SceneFileLimits, OverlongListIsOneFault) {
    struct Case {
        const char* pointer;  // the list, in the default scene
        const char* element;  // JSON of each element; nullptr: the list's own first element
        size_t count;
        const char* message;
    };
    const Case cases[] = {
        {"/GameManager/levels", nullptr, 201,
         "GameManager.levels: must hold from 5 to 200 levels (the wrap after the last level "
         "replays the fifth), got 201"},
        {"/UnitCollection/units/0/template/deathFx", nullptr, 5,
         "UnitCollection.units[0].template.deathFx: must hold at most 4 effects, got 5"},
        {"/GameManager/levels/0/packs/0/units", "-1", 10000,
         "GameManager.levels[0].packs[0].units: must hold from 1 to 100 tiers, got 10000"},
        {"/Physics/layers", "\"Pile\"", 10000,
         "Physics.layers: must hold at most 32 layers, got 10000"},
        {"/GameManager/levels", "{}", 300000,
         "GameManager.levels: must hold from 5 to 200 levels (the wrap after the last level "
         "replays the fifth), got 300000"},
    };
    for (const Case& c : cases) {
        Json doc = DefaultDocument();
        const Json::json_pointer pointer(c.pointer);
        const Json element = c.element ? Json::parse(c.element) : doc[pointer].at(0);
        doc[pointer] = Repeated(element, c.count);
        const app::SceneLoad load = app::LoadSceneText(doc.dump(), "long.json");
        EXPECT_EQ(load.errors, std::vector<std::string>{c.message}) << c.pointer;
    }
}

// Before, a key of megabytes was echoed whole and measured against every known key for a
// suggestion, which took seconds.
TEST(SceneFileLimits, LongUnknownKeyIsCutAndNotMeasured) {
    const std::string key(10'000'000, 'm');
    const app::SceneLoad load =
        app::LoadSceneText("{\"GameManager\": {\"" + key + "\": 1}}", "long.json");
    EXPECT_EQ(load.errors,
              std::vector<std::string>{"GameManager." + std::string(app::kEchoLength, 'm') +
                                       "...: unknown key"});
}

// Before, every fault of a file was listed, however many: a level table of bad packs gave a
// message each.
TEST(SceneFileLimits, ManyFaultsListTheFirstAndCountTheRest) {
    Json doc = DefaultDocument();
    doc["GameManager"]["levels"] =
        Repeated(Json::parse(R"({"packs": [{"units": [0], "count": 0}]})"), 200);
    const app::SceneLoad load = app::LoadSceneText(doc.dump(), "many.json");
    ASSERT_EQ(load.errors.size(), app::kMaxListedFaults + 1);
    EXPECT_EQ(load.errors[0],
              "GameManager.levels[0].packs[0].count: must be from 1 to 20000, got 0");
    EXPECT_EQ(load.errors.back(), "and 150 more faults (only the first 50 are listed)");
}

// Every bound at once at its largest (or, for the physics step, its smallest), the crowd and the
// pack as large as the field's memory lets warriors of the heaviest template be: the scene
// loads, and the first pack stands whole on a pile that just holds it.
TEST(SceneFileLimits, LargestAllowedValuesLoadAndPlay) {
    Json doc = DefaultDocument();
    Json& gm = doc["GameManager"];
    Json& levels = gm["levels"];
    levels = Repeated(Json::parse(R"({"packs": [{"units": [0], "count": 1000}]})"), 200);
    levels[0]["packs"] = Repeated(levels[0]["packs"][0], 100);
    levels[1]["packs"][0]["units"] = Repeated(99, 100);
    Json steps = Json::array();
    for (int i = 0; i < 200; ++i) steps.push_back({{"Value", i == 199 ? 8000 : 1}, {"Cost", 1e9}});
    gm["maxWarriors"]["upgrades"] = steps;
    gm["incomeMult"]["upgrades"] = Repeated({{"Value", 1000}, {"Cost", 1e9}}, 200);
    gm.update(Json{{"moveDuration", 60},
                   {"clickSpeedUp", 100},
                   {"clickTime", 60},
                   {"unitCash", 1e6},
                   {"mergeCost", 1e9},
                   {"moveOffset", 1000}});
    Json& units = doc["UnitCollection"]["units"];
    Json top = units[0];
    top.update(Json{{"hitPoints", 1e9},
                    {"attackDamage", 1e9},
                    {"critChance", 100},
                    {"critDamageMult", 1000},
                    {"attackRadius", 100},
                    {"moveSpeed", 10000}});
    Json& warrior = top["template"];
    warrior.update(Json{{"scale", 10}, {"mass", 10000}});
    warrior["collider"] = {{"radius", 0.5}, {"depth", 2}};
    warrior["weapon"].update(Json{{"length", 2}, {"radius", 0.1}, {"damage", 1e9}});
    warrior["deathFx"] =
        Repeated({{"particles", 500}, {"speed", 100}, {"lifetime", 10}, {"size", 5}}, 4);
    while (units.size() < 100) units.push_back(top);
    // 22.5 by 22.5 holds 8100; 8 by 8 holds 1024, 7.75 by 7.75 only 961.
    doc["PlayerPile"]["rectSize"] = {22.5, 22.5};
    doc["EnemyPile"]["rectSize"] = {8, 8};
    doc["PileMovement"].update(Json{{"countdownTimer", 60}, {"stepDuration", 60}});
    Json& physics = doc["Physics"];
    physics["step"] = 0.005;
    while (physics["layers"].size() < 32)
        physics["layers"].push_back("Layer" + std::to_string(physics["layers"].size()));
    physics["collisions"] = Repeated({"Playable", "Playable"}, 1024);
    doc["Look"]["track"].update(
        Json{{"size", {200, 200}}, {"stripeSpacing", 0.25}, {"treeSpacing", 0.5}});

    app::SceneLoad load = app::LoadSceneText(doc.dump(), "largest.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    EXPECT_EQ(load.data->gameManager.levels.size(), 200u);
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    for (int i = 0; i < 3; ++i) session.Frame();
    EXPECT_EQ(session.Objects().gameManager->EnemyUnits().size(), 1000u);
}

// The field's memory bound, with the default templates: a pack of 15469 against the default
// crowd of 24 is estimated at 2048 MB and loads, one more is refused with the estimate; a crowd
// large enough refuses a pack that alone would fit.
TEST(SceneFileLimits, FieldPastTheMemoryBoundIsRefused) {
    struct Case {
        int crowd;
        int pack;
        const char* message;  // nullptr: the scene loads
    };
    const Case cases[] = {
        {24, 15469, nullptr},
        {24, 15470,
         "GameManager.levels[2].packs[0].count: with a crowd of up to 24 (GameManager.maxWarriors) "
         "puts 15494 warriors on the field at once, an estimated 2049 MB; a scene may use at most "
         "2048 MB, got 15470"},
        {20000, 13948,
         "GameManager.levels[2].packs[0].count: with a crowd of up to 20000 "
         "(GameManager.maxWarriors) puts 33948 warriors on the field at once, an estimated "
         "2049 MB; a scene may use at most 2048 MB, got 13948"},
    };
    for (const Case& c : cases) {
        Json doc = DefaultDocument();
        doc["GameManager"]["levels"][2]["packs"][0]["count"] = c.pack;
        // One step: the crowd's limit is the case's, whatever the default track reaches.
        doc["GameManager"]["maxWarriors"]["upgrades"] =
            Json::array({{{"Value", c.crowd}, {"Cost", 0}}});
        doc["PlayerPile"]["rectSize"] = {40, 40};
        doc["EnemyPile"]["rectSize"] = {32, 32};
        const app::SceneLoad load = app::LoadSceneText(doc.dump(), "field.json");
        if (!c.message) {
            EXPECT_TRUE(load.Ok()) << c.pack << ": " << load.errors.front();
        } else {
            EXPECT_EQ(load.errors, std::vector<std::string>{c.message}) << c.pack;
        }
    }
}

}  // namespace
