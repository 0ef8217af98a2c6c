/*
 * Checks how scene JSON is turned into game data: which texts are refused, the exact message each
 * fault gives, and how a partial file merges over the default scene. Table tests take the default
 * document, spoil one value, send it back through the loader as text and compare the messages.
 * Other tests hand a changed document straight to the schema reader, load fixture files, or check
 * the default scene as a playable game. Load results carry either data or a list of errors, so
 * tests assert success before they dereference the data. Helpers hand out fresh copies, so no test
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_file/scene_file.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "common/test_data.hpp"

namespace {

using app::Json;
using namespace std::string_view_literals;

// Puts each message on its own indented line, so a failed assertion that prints several faults
// stays readable. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

// Uses EXPECT rather than ASSERT because the ASSERT macros return without a value and so work only
// in void functions. The document comes back by value, so a caller may change it without touching
// what another test sees.
Json DefaultDocument() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok()) << Joined(load.errors);
    return load.document;
}

// One fault: the default scene with one value changed (or removed), and the message it gives.
struct FaultCase {
    // May name a key the default scene lacks: the assignment in the test then creates it, which is
    // how the misspelt "moveOfset" row gets its unknown key.
    const char* pointer;  // JSON pointer into the scene
    // Parsed as JSON, so a string value needs its own quotes: "\"4\"" sets a string, while "4"
    // sets a number.
    const char* value;    // JSON text of the new value; nullptr removes the key
    // Compared in full, so rewording a message in the schema means changing its row here.
    const char* message;  // the one message expected
};

// Every row must cause exactly one fault, so a new value may not break a second rule as well.
// Numbers in the messages follow from the default scene: a "[0.5, 0.5]" pile has two 0.25 cells
// per axis, 2 x 2 = 4 places, too few for the 36 warriors the upgrades reach. Changing the default
// scene's upgrades, pack counts or control rectangles can therefore change the expected text.
// Numbers are written back by the JSON library before loading, so a row's 1e38 is expected as
// 1e+38.
const FaultCase kFaults[] = {
    // Level table.
    {"/GameManager/levels/3/packs/0/count", "0",
     "GameManager.levels[3].packs[0].count: must be from 1 to 20000, got 0"},
    {"/GameManager/levels/0/packs/0/count", "2.5",
     "GameManager.levels[0].packs[0].count: must be a whole number, got 2.5"},
    {"/GameManager/levels/2/packs/1/count", nullptr,
     "GameManager.levels[2].packs[1].count: is required but missing"},
    {"/GameManager/levels/0/packs", "[]",
     "GameManager.levels[0].packs: must hold from 1 to 100 packs, got 0"},
    {"/GameManager/levels/1/packs/0/units", "[]",
     "GameManager.levels[1].packs[0].units: must hold from 1 to 100 tiers, got 0"},
    {"/GameManager/levels/1/packs/0/units", "[0, -1]",
     "GameManager.levels[1].packs[0].units[1]: must be from 0 to 99, got -1"},
    {"/GameManager/levels",
     R"([{"packs": [{"units": [0], "count": 1}]}, {"packs": [{"units": [0], "count": 1}]},
         {"packs": [{"units": [0], "count": 1}]}, {"packs": [{"units": [0], "count": 1}]}])",
     "GameManager.levels: must hold from 5 to 200 levels (the wrap after the last level replays "
     "the fifth), got 4"},
    // Tuning values of the game manager.
    {"/GameManager/clickSpeedUp", "0", "GameManager.clickSpeedUp: must be from 1 to 100, got 0"},
    {"/GameManager/moveDuration", "-1",
     "GameManager.moveDuration: must be from 0.01 to 60, got -1"},
    {"/GameManager/moveOffset", "\"4\"", "GameManager.moveOffset: must be a number, got \"4\""},
    {"/GameManager/moveOfset", "4",
     "GameManager.moveOfset: unknown key (did you mean \"moveOffset\"?)"},
    {"/Gamemanager", "{}", "Gamemanager: unknown key (did you mean \"GameManager\"?)"},
    // Upgrade tracks.
    {"/GameManager/maxWarriors/upgrades", "[]",
     "GameManager.maxWarriors.upgrades: must hold from 1 to 200 steps, got 0"},
    {"/GameManager/incomeMult/upgrades", "[]",
     "GameManager.incomeMult.upgrades: must hold from 1 to 200 steps, got 0"},
    {"/GameManager/maxWarriors/upgrades/0/Value", "0",
     "GameManager.maxWarriors.upgrades[0].Value: must be from 1 to 20000 (the crowd must be "
     "allowed "
     "one warrior), got 0"},
    {"/GameManager/incomeMult/upgrades/1/Cost", "0",
     "GameManager.incomeMult.upgrades[1].Cost: must be greater than 0 on every step but the last "
     "(a step priced 0 can never be bought), got 0"},
    {"/GameManager/maxWarriors/upgrades/2/Value", nullptr,
     "GameManager.maxWarriors.upgrades[2].Value: is required but missing"},
    // Catalogue.
    {"/UnitCollection/units", "[]", "UnitCollection.units: must hold from 1 to 100 tiers, got 0"},
    {"/UnitCollection/units/2/hitPoints", "0",
     "UnitCollection.units[2].hitPoints: must be greater than 0 and at most 1000000000, got 0"},
    {"/UnitCollection/units/0/attackRadius", "-0.5",
     "UnitCollection.units[0].attackRadius: must be greater than 0 and at most 100, got -0.5"},
    {"/UnitCollection/units/1/moveSpeed", "0",
     "UnitCollection.units[1].moveSpeed: must be from 1 to 10000, got 0"},
    {"/UnitCollection/units/1/template/weapon/kind", "\"bow\"",
     "UnitCollection.units[1].template.weapon.kind: must be \"sword\", \"greatsword\", "
     "\"axe\", \"spear\", \"hammer\" or \"club\", got \"bow\""},
    // Piles and their movement.
    {"/PileMovement/countdownTimer", "0",
     "PileMovement.countdownTimer: must be from 0.01 to 60, got 0"},
    {"/PileMovement/stepDuration", "0",
     "PileMovement.stepDuration: must be from 0.01 to 60, got 0"},
    {"/PileMovement/minDistanceToAutoFight", "0.55",
     "PileMovement.minDistanceToAutoFight: must be greater than minDistanceToGameOver (0.55) so "
     "the crowds fight before the level is lost, got 0.55"},
    {"/PlayerPile/rectSize", "[0.5, 0.5]",
     "PlayerPile.rectSize: holds 4 warriors (cells of 0.25), but GameManager.maxWarriors reaches "
     "36; got [0.5, 0.5]"},
    {"/EnemyPile/rectSize", "[0.5, 0.5]",
     "EnemyPile.rectSize: holds 4 warriors (cells of 0.25), but GameManager.levels[7].packs[1] "
     "has a count of 13; got [0.5, 0.5]"},
    {"/PlayerPile/team", "\"Enemy\"", "PlayerPile.team: must be \"Player\", got \"Enemy\""},
    {"/EnemyPile/team", "\"enemy\"",
     "EnemyPile.team: must be \"Player\" or \"Enemy\", got \"enemy\""},
    {"/PlayerPile/useColor", "1", "PlayerPile.useColor: must be true or false, got 1"},
    {"/PlayerPile/color", "[1, 0, 0, 2]", "PlayerPile.color[3]: must be from 0 to 1, got 2"},
    {"/EnemyPile/position", "[0, 0]",
     "EnemyPile.position: must be an array of 3 numbers, got an array of 2"},
    // Interface, physics, camera.
    {"/GameUI/bucksAnimTime", "0.5",
     "GameUI.bucksAnimTime: must be greater than 0.5 and at most 10, got 0.5"},
    {"/GameUI/bucksDivider", "0", "GameUI.bucksDivider: must be from 1 to 1000000, got 0"},
    {"/Interface/controls/fight", "3", "Interface.controls.fight: must be an object, got 3"},
    {"/Interface/counters/money/type", "\"Cash\"",
     "Interface.counters.money.type: must be \"MaxWarriorsCost\", \"IncomeMultCost\", "
     "\"MaxWarriorsLevel\", \"IncomeMultLevel\", \"Money\", \"SpawnCount\", \"MergeCost\", "
     "\"MaxWarriorsGain\", \"IncomeMultGain\", \"CrowdCount\" or \"PackProgress\", got "
     "\"Cash\""},
    {"/Physics/layers", R"(["Default", "Pile"])",
     "Physics.layers: must include \"Playable\" (the game puts warriors on it)"},
    {"/Physics/collisions", R"([["Pile", "Ghost"]])",
     "Physics.collisions[0]: names the layer \"Ghost\", which Physics.layers does not list"},
    {"/Camera/far", "0.05", "Camera.far: must be greater than near (0.1), got 0.05"},
    // Feedback.
    {"/SoundBoard/voicesPerSound", "13",
     "SoundBoard.voicesPerSound: must be at most voices (12), got 13"},
    {"/SoundBoard/voices", "0", "SoundBoard.voices: must be from 1 to 64, got 0"},
    {"/SoundBoard/volumes/merge", "1.5", "SoundBoard.volumes.merge: must be from 0 to 1, got 1.5"},
    {"/SoundBoard/volumes/meerge", "0.5",
     "SoundBoard.volumes.meerge: unknown key (did you mean \"merge\"?)"},
    {"/DamageNumbers/count", "101", "DamageNumbers.count: must be from 0 to 100, got 101"},
    {"/BossBlowShake/duration", "-1", "BossBlowShake.duration: must be from 0 to 5, got -1"},
    // Upper bounds: past them a file would load and then stall the game or fill memory. One
    // row per kind of bound.
    {"/GameManager/levels/0/packs/0/count", "40000",
     "GameManager.levels[0].packs[0].count: must be from 1 to 20000, got 40000"},
    {"/GameManager/maxWarriors/upgrades/11/Value", "1e38",
     "GameManager.maxWarriors.upgrades[11].Value: must be from 1 to 20000 (the crowd must be "
     "allowed one warrior), got 1e+38"},
    {"/PileMovement/countdownTimer", "1e38",
     "PileMovement.countdownTimer: must be from 0.01 to 60, got 1e+38"},
    {"/GameManager/incomeMult/upgrades/3/Cost", "1e30",
     "GameManager.incomeMult.upgrades[3].Cost: must be from 0 to 1000000000, got 1e+30"},
    {"/UnitCollection/units/0/template/deathFx/0/particles", "100000",
     "UnitCollection.units[0].template.deathFx[0].particles: must be from 0 to 500, got 100000"},
    // Tiny positive values: a physics step that no frame could finish, a stripe loop that
    // float steps would never end, a light with no direction.
    {"/Physics/step", "1e-30", "Physics.step: must be from 0.005 to 0.1, got 1e-30"},
    {"/Look/track/stripeSpacing", "1e-7",
     "Look.track.stripeSpacing: must be from 0.25 to 200, got 1e-07"},
    {"/Look/track/treeSpacing", "0.1",
     "Look.track.treeSpacing: must be 0 (no trees) or from 0.5 to 200, got 0.1"},
    {"/Look/lightDirection", "[1e-30, 0, 0]",
     "Look.lightDirection: must have a length of at least 0.001, got [1e-30, 0, 0]"},
    // Controls that could never be pressed: no size, no anchor rectangle, off the screen.
    {"/Interface/controls/continue/rect/size", "[-1, -1]",
     "Interface.controls.continue.rect: must give the control some of the 1080 x 1920 reference "
     "screen (else it could never be pressed), got -1 x -1 at (540.5, 490.5)"},
    {"/Interface/controls/fight/rect",
     R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [0, 0],
         "size": [0, 0]})",
     "Interface.controls.fight.rect: must give the control some of the 1080 x 1920 reference "
     "screen (else it could never be pressed), got 0 x 0 at (0, 0)"},
    {"/Interface/controls/retry/rect/position", "[0, 5000]",
     "Interface.controls.retry.rect: must give the control some of the 1080 x 1920 reference "
     "screen (else it could never be pressed), got 520 x 180 at (280, 5870)"},
    // Numbers within the rule that a float holds outside it.
    {"/UnitCollection/units/0/hitPoints", "1e-50",
     "UnitCollection.units[0].hitPoints: must be greater than 0 and at most 1000000000, got "
     "1e-50, which a float holds as 0"},
    {"/Look/track/size", "[10, 1e-50]",
     "Look.track.size[1]: must be greater than 0 and at most 200, got 1e-50, which a float holds "
     "as 0"},
    {"/GameUI/bucksAnimTime", "0.50000000001",
     "GameUI.bucksAnimTime: must be greater than 0.5 and at most 10, got 0.50000000001, which a "
     "float holds as 0.5"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.pointer;
}

// Holds no state; it only ties the parameter type to the test body and to the table instantiated
// below.
class SceneFault : public testing::TestWithParam<FaultCase> {};

// Runs once per row: copy the default document, edit it at the pointer, dump it to text and load
// that text. Going through text means the parser, the merge and the schema all take part, as they
// do for a file on disk.
TEST_P(SceneFault, GivesOneMessageNamingTheKey) {
    const FaultCase& c = GetParam();
    Json doc = DefaultDocument();
    const Json::json_pointer pointer(c.pointer);
    if (c.value) {
        // The non-const operator[] adds a missing object key instead of failing, so rows can add
        // keys as well as replace them.
        doc[pointer] = Json::parse(c.value);
    } else {
        // Erasing by name needs the parent to be an object, so a removal row must end in a key and
        // not in an array index. Both removal rows lie inside arrays; a key removed from a plain
        // object would be filled in again from the default scene and give no fault.
        doc[pointer.parent_pointer()].erase(pointer.back());
    }
    // A removed key inside an array survives the merge only when the array comes whole from
    // the file, which it does: arrays replace.
    app::SceneLoad load = app::LoadSceneText(doc.dump(), "test.json");
    EXPECT_FALSE(load.Ok());
    // ASSERT, because the next line indexes the first error and must not run on an empty list.
    ASSERT_EQ(load.errors.size(), 1u) << Joined(load.errors);
    EXPECT_EQ(load.errors[0], c.message);
}

// The lambda builds each case's name, which GoogleTest requires to be unique and made of letters,
// digits and underscores. The first row becomes "0_GameManagerlevels3packs0count".
INSTANTIATE_TEST_SUITE_P(Table, SceneFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             // The index keeps names unique where two rows share a pointer, as the
                             // two for /PileMovement/countdownTimer do.
                             std::string name = std::to_string(info.index) + "_";
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold. Slashes are dropped here.
                             for (const char* p = info.param.pointer; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Hands a parsed document directly to the schema reader, without dumping and parsing it again,
// which keeps the walk over every number below cheap. Callers start from the complete default
// document, so the messages come from their own change alone.
std::vector<std::string> ReadFaults(const Json& doc) {
    app::SceneIssues issues;
    app::ReadSceneData(doc, issues);
    return std::move(issues).Lines();
}

// Before, 47 float values that refuse 0 took 1e-50, which a float holds as 0: warriors loaded
// with 0 hit points. Every number of the default scene that may not be 0 must refuse it.
TEST(SceneFile, NumberThatMayNotBeZeroRefusesWhatAFloatHoldsAsZero) {
    // One document serves the whole walk: each number is changed, tried and put back before the
    // next.
    Json doc = DefaultDocument();
    // Flattening gives a one-level object whose keys are JSON pointers and whose values are the
    // leaves. It is a separate copy, so editing the document during the loop does not disturb the
    // iteration.
    const Json flat = doc.flatten();
    size_t refusingZero = 0;
    for (const auto& [pointer, value] : flat.items()) {
        if (!value.is_number()) continue;
        Json& number = doc[Json::json_pointer(pointer)];
        // Zero is tried first to sort the numbers: one that accepts 0 has nothing to prove and is
        // skipped.
        number = 0;
        if (!ReadFaults(doc).empty()) {
            ++refusingZero;
            // As a double 1e-50 is greater than 0, so a check made only before the conversion to
            // float would let it through. The smallest positive float is about 1.4e-45, so it
            // rounds to 0. Whole-number keys must refuse it too, since it is a fraction.
            number = 1e-50;
            EXPECT_FALSE(ReadFaults(doc).empty()) << pointer;
        }
        // Without this restore the fault would stay in the document, and every later number would
        // seem to refuse zero.
        number = value;
    }
    // The walk must have met the values in question (hit points, sizes, font sizes, ...).
    EXPECT_GT(refusingZero, 47u);
}

// Before, a control of no size loaded, and a win whose continue control could not be pressed
// kept its window up for ever.
TEST(SceneFile, EveryControlMustBePressable) {
    // The list is written out by hand, so a control added to the scene must be added here to be
    // covered.
    for (const char* key :
         {"fight", "merge", "upgradeMaxWarriors", "upgradeIncome", "retry", "continue", "mute"}) {
        // A fresh document per control, so the single fault counted below can only come from this
        // one.
        Json doc = DefaultDocument();
        // Width 0 with a normal height: one empty axis is enough to leave nothing to press.
        doc["Interface"]["controls"][key]["rect"]["size"] = {0, 180};
        const std::vector<std::string> faults = ReadFaults(doc);
        ASSERT_EQ(faults.size(), 1u) << key << Joined(faults);
        // Calling rfind with position 0 tests for a prefix. The rest of the message gives size and
        // position, which differ between controls, so it is not compared.
        EXPECT_EQ(faults[0].rfind(std::string("Interface.controls.") + key +
                                      ".rect: must give the control some of the 1080 x 1920",
                                  0),
                  0u)
            << faults[0];
    }
}

// Three faults in two groups must all be reported, so reading goes on after the first. The vectors
// are compared whole, which also fixes the order of the messages. Keys the text leaves out come
// from the default scene and add no faults.
TEST(SceneFile, ReportsEveryFaultOfAFile) {
    app::SceneLoad load = app::LoadSceneText(
        R"({"GameManager": {"clickSpeedUp": 0, "mergeCost": -1}, "Camera": {"near": "far"}})",
        "test.json");
    EXPECT_EQ(load.errors, (std::vector<std::string>{
                               "GameManager.clickSpeedUp: must be from 1 to 100, got 0",
                               "GameManager.mergeCost: must be from 0 to 1000000000, got -1",
                               "Camera.near: must be a number, got \"far\"",
                           }));
}

// A raw text and the single message it must give. It is used for faults found before the schema
// reads anything, and for the escaping checks.
struct ParseCase {
    const char* name;
    // A string_view keeps its length, so the text may contain NUL bytes; a plain char pointer
    // would end at the first one.
    std::string_view text;
    const char* message;
};

// Lines, columns and bytes count from 1. In the "nul" row the first line takes 16 bytes with its
// newline, and the NUL is the 19th character of the second line, hence byte 16 + 19 = 35. Texts
// with a NUL need the sv suffix, or they would be cut there. The UTF-16 rows contain NULs as well
// but must get the encoding message, while a text of nothing but NULs must not. Messages here
// start with the file name, unlike those of the schema.
const ParseCase kParseFaults[] = {
    {"syntax", "{\"GameManager\": {\n  \"moveOffset\": 4,,\n}}",
     "test.json: line 2, column 19: malformed JSON: syntax error while parsing object key - "
     "unexpected ','; expected string literal"},
    {"empty", "",
     "test.json: line 1, column 1: malformed JSON: syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal"},
    {"overflow", "{\"Camera\":\n {\"far\": 1e999}}",
     "test.json: line 2, column 10: malformed JSON: number overflow parsing '1e999'"},
    {"repeated", "{\"GameManager\": {\"levels\": [], \"moveOffset\": 1, \"moveOffset\": 2}}",
     "test.json: GameManager.moveOffset: key repeated in one object (the later value would "
     "silently win)"},
    {"repeatedInArray", R"({"UnitCollection": {"units": [{}, {"hitPoints": 1, "hitPoints": 2}]}})",
     "test.json: UnitCollection.units[1].hitPoints: key repeated in one object (the later value "
     "would silently win)"},
    {"notObject", "[1, 2]", "test.json: the scene must be a JSON object, got an array of 2"},
    // The library stops at a NUL: what follows would be dropped unread.
    {"nul", "{\"GameManager\":\n {\"moveOffset\":6}}\0garbage"sv,
     "test.json: line 2, column 19: a NUL byte (byte 35 of the file); a scene file is UTF-8 text"},
    {"onlyNuls", "\0\0\0\0"sv,
     "test.json: line 1, column 1: a NUL byte (byte 1 of the file); a scene file is UTF-8 text"},
    {"utf16Mark", "\xFF\xFE{\0}\0"sv, "test.json: UTF-16 is not read, save the file as UTF-8"},
    {"utf16BigEndianMark", "\xFE\xFF\0{\0}"sv,
     "test.json: UTF-16 is not read, save the file as UTF-8"},
    {"utf16Unmarked", "{\0\n\0 \0\"\0C\0"sv,
     "test.json: UTF-16 is not read, save the file as UTF-8"},
    {"utf16BigEndianUnmarked", "\0{\0}"sv, "test.json: UTF-16 is not read, save the file as UTF-8"},
};

TEST(SceneFile, MalformedJsonNamesItsPlace) {
    for (const ParseCase& c : kParseFaults) {
        app::SceneLoad load = app::LoadSceneText(c.text, "test.json");
        EXPECT_FALSE(load.Ok()) << c.name;
        // Comparing with a one-element vector checks the count and the text together, and needs no
        // indexing if the list is empty. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(load.errors, std::vector<std::string>{c.message}) << c.name;
    }
}

// Before, keys and strings of the file went out as they were: an escape sequence in a key
// acted on the terminal that showed the message.
TEST(SceneFile, EchoedKeysAndValuesAreEscaped) {
    const ParseCase cases[] = {
        {"unknown key", R"({"GameManager": {"\u001b[2J": 1}})",
         "GameManager.\\x1B[2J: unknown key"},
        {"value", R"({"Interface": {"counters": {"money": {"parent": "\u001b]0;owned\u0007"}}}})",
         "Interface.counters.money.parent: must be empty (the main screen) or a control: "
         "\"fight\", \"merge\", \"upgradeMaxWarriors\", \"upgradeIncome\", \"retry\", "
         "\"continue\", \"mute\", got \"\\x1B]0;owned\\x07\""},
        {"entry name", R"({"Interface": {"screens": {"win": {"pictures": {"\u009b31m": 5}}}}})",
         "Interface.screens.win.pictures.\\u009B31m: must be an object, got 5"},
        {"described string", R"({"PlayerPile": {"team": "\u001b[5m"}})",
         "PlayerPile.team: must be \"Player\" or \"Enemy\", got \"\\x1B[5m\""},
        {"repeated key", R"({"\u001b": 1, "\u001b": 2})",
         "test.json: \\x1B: key repeated in one object (the later value would silently win)"},
    };
    for (const ParseCase& c : cases) {
        app::SceneLoad load = app::LoadSceneText(c.text, "test.json");
        EXPECT_EQ(load.errors, std::vector<std::string>{c.message}) << c.name;
    }
}

TEST(SceneFile, UnreadableFileIsAFault) {
    app::SceneLoad missing = app::LoadSceneFile("/nonexistent/scene.json");
    // The last part is the system's own error text, as POSIX systems word it.
    EXPECT_EQ(missing.errors, std::vector<std::string>{"/nonexistent/scene.json: cannot read the "
                                                       "scene file: No such file or directory"});
    // An existing directory is a case apart from a missing path: the path is there but holds no
    // scene text.
    app::SceneLoad directory = app::LoadSceneFile(testing::TempDir());
    ASSERT_EQ(directory.errors.size(), 1u);
    // Only a fragment is compared, because the temporary path differs between machines.
    EXPECT_NE(directory.errors[0].find("it is a directory"), std::string::npos);
}

TEST(SceneFile, OverridesMergeKeyByKey) {
    // Held by value: the load result is a temporary that ends with this statement, so a reference
    // into it would dangle.
    const app::SceneData base = *app::LoadDefaultScene().data;
    app::SceneLoad load = app::LoadSceneText(R"({
        "GameManager": {"moveOffset": 6},
        "Camera": {"position": [1, 2, 3]},
        "UnitCollection": {"units": [{"hitPoints": 7}]}
    })",
                                             "test.json");
    // Must come before the dereference below, as a failed load has no data to look at.
    ASSERT_TRUE(load.Ok()) << Joined(load.errors);
    const app::SceneData& d = *load.data;
    // Objects merge: the changed key takes the file's value, its siblings keep the default's.
    EXPECT_EQ(d.gameManager.moveOffset, 6);
    // Compared with the loaded default rather than a literal, so retuning the default scene does
    // not break this test.
    EXPECT_EQ(d.gameManager.moveDuration, base.gameManager.moveDuration);
    EXPECT_EQ(d.gameManager.levels.size(), base.gameManager.levels.size());
    // The array of three numbers is taken as a whole, while its sibling lookAt in the same object
    // keeps the default.
    EXPECT_EQ(d.camera.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(d.camera.lookAt, base.camera.lookAt);
    // Arrays replace whole; what an element leaves out takes the record's built-in default.
    ASSERT_EQ(d.unitCollection.units.size(), 1u);
    EXPECT_EQ(d.unitCollection.units[0].hitPoints, 7);
    EXPECT_EQ(d.unitCollection.units[0].critChance, 10);
    // Exact comparison is fine here because 0.5 has an exact float representation.
    EXPECT_EQ(d.unitCollection.units[0].attackRadius, 0.5f);
}

TEST(SceneFile, FixtureFilesLoad) {
    const std::string dir = test::DataDir();
    // Goes through the file reader, where most tests pass text directly, so opening and reading
    // real files is covered too.
    app::SceneLoad good = app::LoadSceneFile(dir + "/scenes/five_short_levels.json");
    ASSERT_TRUE(good.Ok()) << Joined(good.errors);
    EXPECT_EQ(good.data->gameManager.levels.size(), 5u);
    app::SceneLoad bad = app::LoadSceneFile(dir + "/scenes/bad_pack_count.json");
    // The same fault as the first row of the table, now coming from a file on disk.
    EXPECT_EQ(bad.errors,
              std::vector<std::string>{"GameManager.levels[3].packs[0].count: must be from 1 to "
                                       "20000, got 0"});
    // A crowd of 10,000 against a pack of 4,000: within the field's memory bound.
    app::SceneLoad large = app::LoadSceneFile(dir + "/scenes/large_field.json");
    ASSERT_TRUE(large.Ok()) << Joined(large.errors);
    // The count arrives unchanged, not cut down to fit.
    EXPECT_EQ(large.data->gameManager.levels[0].packs[0].count, 4000);
}

// Cells lie 0.25 apart on a lattice through 0, and an axis takes those from minus half its size up
// to, but not including, plus half. For 1.5 that is -0.75 to 0.5, six cells, so a square holds 36.
// For 0.25 the range is -0.125 to 0.125, where only 0 fits. A zero or negative axis still gives 1,
// so the capacity is never 0 in these cases.
TEST(SceneFile, PileCapacityCountsHalfOpenLatticeCells) {
    struct Case {
        glm::vec2 size;
        int cells;
    };
    const Case cases[] = {
        {{1, 1}, 16},                                          // -0.5 .. 0.25 on each axis
        {{0.5f, 1}, 8},                                        // -0.25, 0 by -0.5 .. 0.25
        {{1.5f, 1.5f}, 36}, {{0.25f, 0.25f}, 1}, {{0, 0}, 1},  // only the seed cell
        {{2, -1}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::PileCapacity(c.size), c.cells) << c.size.x << " x " << c.size.y;
}

// The default scene is what a player meets first: it must load and make a full game.
TEST(DefaultScene, IsAFullGame) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok()) << Joined(load.errors);
    const app::SceneData& d = *load.data;
    ASSERT_EQ(d.gameManager.levels.size(), 10u);
    const auto& units = d.unitCollection.units;
    // Expected hit points of a level's enemies: each level must be harder than the one before.
    double previous = 0;
    // Each level is reduced to one number, its expected total hit points, which must strictly
    // exceed that of the level before. The start value of 0 makes the first level need some hit
    // points as well.
    for (size_t l = 0; l < d.gameManager.levels.size(); ++l) {
        const app::LevelData& level = d.gameManager.levels[l];
        EXPECT_GE(level.packs.size(), 3u);
        EXPECT_LE(level.packs.size(), 16u);  // the last levels are long runs of packs
        double hitPoints = 0;
        // Adds the pack's count times the mean hit points of its listed tiers, each tier weighing
        // the same. A pack of 10 with tiers of 10 and 30 hit points has a pool of 40 and adds 10 *
        // 40 / 2 = 200.
        for (const app::PackData& pack : level.packs) {
            double pool = 0;
            // A tier past the end of the catalogue counts as the last one: with 5 units, tier 9
            // reads index 4. A tier listed twice is added twice and so weighs double.
            for (int tier : pack.units)
                pool +=
                    units[std::min<size_t>(static_cast<size_t>(tier), units.size() - 1)].hitPoints;
            // The division relies on the loader's rule that a pack lists at least one tier; the
            // load asserted above has already enforced it.
            hitPoints += pack.count * pool / static_cast<double>(pack.units.size());
        }
        EXPECT_GT(hitPoints, previous) << "level index " << l;
        previous = hitPoints;
    }
    // Guards the indexing of the first four tiers and the begin() + 4 below, and leaves at least
    // one tier there to search for a boss.
    ASSERT_GT(units.size(), 4u);
    for (int tier = 0; tier < 4; ++tier) EXPECT_FALSE(units[tier].unitTemplate.isBoss) << tier;
    // Some tier from the fifth on must be a boss; which one, and how many, is left open.
    EXPECT_TRUE(std::any_of(units.begin() + 4, units.end(),
                            [](const app::UnitSettingsData& u) { return u.unitTemplate.isBoss; }));
    for (const app::UpgradeTrackData* track :
         {&d.gameManager.maxWarriors, &d.gameManager.incomeMult}) {
        // ASSERT, so a track that is too short stops the test before its steps are compared.
        ASSERT_GE(track->upgrades.size(), 10u);
        // The last step is left out because its cost may be 0, as nothing is bought after it. With
        // 10 steps, indices 1 to 8 are each compared with the one before.
        for (size_t i = 1; i + 1 < track->upgrades.size(); ++i) {
            EXPECT_GT(track->upgrades[i].cost, track->upgrades[i - 1].cost);
            // Costs must rise strictly, but two neighbouring steps may give the same value.
            EXPECT_GE(track->upgrades[i].value, track->upgrades[i - 1].value);
        }
    }
}

}  // namespace
