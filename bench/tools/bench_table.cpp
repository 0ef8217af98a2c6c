// bench_table: one table of figures from the JSON files the benchmarks write.
//
//   bench_table GOALS RESULT.json...
//
// GOALS (bench/goals.txt) lists, one a line, "BENCHMARK FIGURE UNIT GOAL": the benchmark's
// name as Google Benchmark prints it, "time" (CPU time per iteration) or a counter's name, the
// unit to print it in, and "<N" or ">N" in that unit, or "-" for none. Every figure of every
// result is printed; a figure without a line prints as measured. Exit status 0, or 2 for a file
// that cannot be read.
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Goal {
    std::string unit;
    std::string goal;  // "<200", ">1e6" or "-"
};

// The seconds in one of a unit of time, or nullopt for a unit that is not one.
std::optional<double> SecondsPer(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us") return 1e-6;
    if (unit == "ms") return 1e-3;
    if (unit == "s") return 1;
    return std::nullopt;
}

bool ReadGoals(const char* path, std::map<std::pair<std::string, std::string>, Goal>& goals) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bench_table: cannot read %s\n", path);
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string bench, figure, unit, goal, extra;
        if (!(words >> bench)) continue;
        if (!(words >> figure >> unit >> goal) || (words >> extra) ||
            (goal != "-" && goal[0] != '<' && goal[0] != '>')) {
            std::fprintf(stderr, "bench_table: %s:%d: expected BENCHMARK FIGURE UNIT GOAL\n", path,
                         number);
            return false;
        }
        goals[{bench, figure}] = {unit, goal};
    }
    return true;
}

// Keys of a benchmark's JSON record that are not counters.
const std::set<std::string> kNotCounters = {"name",
                                            "family_index",
                                            "per_family_instance_index",
                                            "run_name",
                                            "run_type",
                                            "repetitions",
                                            "repetition_index",
                                            "threads",
                                            "iterations",
                                            "real_time",
                                            "cpu_time",
                                            "time_unit",
                                            "aggregate_name",
                                            "aggregate_unit",
                                            "label",
                                            "error_occurred",
                                            "error_message"};

std::string Format(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, value >= 100 || value == 0 ? "%.0f" : "%.3g", value);
    return buf;
}

struct Row {
    std::string bench, figure, value, unit, goal;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_table GOALS RESULT.json...\n");
        return 2;
    }
    std::map<std::pair<std::string, std::string>, Goal> goals;
    if (!ReadGoals(argv[1], goals)) return 2;
    std::vector<Row> rows;
    int missed = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i]);
        nlohmann::json results;
        try {
            results = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            std::fprintf(stderr, "bench_table: cannot read %s: %s\n", argv[i], e.what());
            return 2;
        }
        for (const nlohmann::json& b : results.value("benchmarks", nlohmann::json::array())) {
            if (b.value("run_type", "iteration") != "iteration") continue;
            const std::string name = b.value("name", "?");
            if (b.value("error_occurred", false)) {
                rows.push_back({name, "error", b.value("error_message", "?"), "", ""});
                ++missed;
                continue;
            }
            // Times in the JSON are in the benchmark's unit; counters that are inverted rates
            // are in seconds.
            const std::string timeUnit = b.value("time_unit", "ns");
            std::vector<std::pair<std::string, double>> figures = {
                {"time", b.value("cpu_time", 0.0) * SecondsPer(timeUnit).value_or(1e-9)}};
            for (auto it = b.begin(); it != b.end(); ++it)
                if (it->is_number() && !kNotCounters.count(it.key()))
                    figures.emplace_back(it.key(), it->get<double>());
            for (const auto& [figure, raw] : figures) {
                auto goal = goals.find({name, figure});
                std::string unit = goal != goals.end() ? goal->second.unit
                                   : figure == "time"  ? timeUnit
                                                       : "";
                double value = raw;
                if (std::optional<double> per = SecondsPer(unit)) {
                    value = raw / *per;
                } else if (figure == "time") {
                    unit = "s";
                }
                std::string goalText = "-";
                if (goal != goals.end() && goal->second.goal != "-") {
                    const std::string& g = goal->second.goal;
                    const double bound = std::stod(g.substr(1));
                    const bool met = g[0] == '<' ? value < bound : value > bound;
                    if (!met) ++missed;
                    goalText = g.substr(0, 1) + " " + g.substr(1) + (met ? "  ok" : "  MISSED");
                }
                rows.push_back({name, figure, Format(value), unit, goalText});
            }
        }
    }
    size_t w[4] = {9, 6, 6, 4};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.bench.size());
        w[1] = std::max(w[1], r.figure.size());
        w[2] = std::max(w[2], r.value.size());
        w[3] = std::max(w[3], r.unit.size());
    }
    auto print = [&](const Row& r) {
        std::printf("%-*s  %-*s  %*s  %-*s  %s\n", static_cast<int>(w[0]), r.bench.c_str(),
                    static_cast<int>(w[1]), r.figure.c_str(), static_cast<int>(w[2]),
                    r.value.c_str(), static_cast<int>(w[3]), r.unit.c_str(), r.goal.c_str());
    };
    print({"benchmark", "figure", "value", "unit", "goal"});
    for (const Row& r : rows) print(r);
    if (missed) std::printf("%d figure(s) missed their goal\n", missed);
    return 0;
}
