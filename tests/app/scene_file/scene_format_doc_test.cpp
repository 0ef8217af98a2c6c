// docs/scene-format.md shows, for every key outside an array, the value the default scene sets.
// The document is read here and held to the embedded scene, so the two cannot drift apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_file/scene_file.hpp"
#include "common/test_data.hpp"

namespace {

using app::Json;

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));  // past the opening '|'
    std::string cell;
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// "`a.b`" gives "a.b"; a cell naming several keys, an array element or a row pattern gives "".
std::string SingleKey(const std::string& cell) {
    if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return "";
    const std::string key = cell.substr(1, cell.size() - 2);
    if (key.find_first_of("`[") != std::string::npos || key.find("…") != std::string::npos)
        return "";
    return key;
}

// The document writes minus signs as U+2212.
std::string AsJsonText(std::string text) {
    const std::string minus = "−";
    for (size_t at = text.find(minus); at != std::string::npos; at = text.find(minus, at))
        text.replace(at, minus.size(), "-");
    return text;
}

const Json* Find(const Json& document, const std::string& top, const std::string& key) {
    const Json* node = &document;
    std::stringstream path(top + "." + key);
    std::string part;
    while (std::getline(path, part, '.')) {
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
    }
    return node;
}

TEST(SceneFormatDoc, ValuesOutsideArraysAreTheDefaultScenes) {
    std::ifstream file(test::DataDir() + "/../../docs/scene-format.md");
    ASSERT_TRUE(file) << "docs/scene-format.md not found beside the test data";
    const app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());

    std::string section;
    bool typeTable = false;  // a table of a record type (rect, fx...), not of one group's keys
    std::vector<std::string> columns;  // the group each value column belongs to ("" for none)
    std::set<std::string> checked;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            typeTable = false;
            continue;
        }
        if (!line.empty() && (line.front() == '`' || line.front() == '*') && line.back() == ':') {
            typeTable = true;
            continue;
        }
        if (line.rfind("| key |", 0) == 0) {
            columns.clear();
            for (const std::string& name : Cells(line)) {
                if (name == "default")
                    columns.push_back(section);
                else if (SingleKey(name).empty())
                    columns.push_back("");
                else
                    columns.push_back(SingleKey(name));
            }
            continue;
        }
        if (typeTable || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        const std::string key = SingleKey(cells[0]);
        if (key.empty()) continue;
        for (size_t c = 1; c < cells.size() && c < columns.size(); ++c) {
            const std::string& group = columns[c];
            if (group.empty() || !load.document.contains(group)) continue;
            const std::string where = "line " + std::to_string(number) + ", " + group + "." + key;
            const Json* shipped = Find(load.document, group, key);
            if (!shipped) {
                ADD_FAILURE() << where << ": no such key in the default scene";
                continue;
            }
            if (cells[c].empty() || cells[c].front() == '*') continue;  // an object, or required
            const Json written = Json::parse(AsJsonText(cells[c]), nullptr, false);
            EXPECT_FALSE(written.is_discarded()) << where << ": \"" << cells[c] << "\" is no value";
            EXPECT_EQ(written, *shipped) << where;
            checked.insert(group + "." + key);
        }
    }
    // The reading itself: one key of a plain table and one of the two-pile table were seen.
    EXPECT_TRUE(checked.count("GameManager.mergeCost"));
    EXPECT_TRUE(checked.count("EnemyPile.team"));
}

}  // namespace
