#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/run_script.hpp"

namespace {

// A first level played to its win and a start of the second: growth, taps, fights, merges, both
// upgrades, marches, the win window and "continue".
constexpr const char* kReplayScript =
    "dump\n"
    "tap-field\n"
    "wait 0.25\n"
    "tap-field\n"
    "wait 0.25\n"
    "tap-field\n"
    "wait 1.5\n"
    "press merge\n"
    "dump\n"
    "press fight\n"
    "wait 5\n"
    "dump\n"
    "cash 500\n"
    "press upgrade-max-warriors\n"
    "press upgrade-income\n"
    "wait 3\n"
    "press fight\n"
    "wait 8\n"
    "dump\n"
    "press upgrade-max-warriors\n"
    "press upgrade-max-warriors\n"
    "press upgrade-max-warriors\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "tap-field\n"
    "wait 0.5\n"
    "press merge\n"
    "press merge\n"
    "wait 30\n"
    "dump\n"
    "press continue\n"
    "wait 3\n"
    "press merge\n"
    "tap-field\n"
    "wait 2\n"
    "press merge\n"
    "press fight\n"
    "wait 15\n"
    "dump\n";
constexpr const char* kReplaySeed = "7";

// The pinned digest of the replay's snapshot lines. Change it only in the commit that changes the
// game's behaviour on purpose, and say in that commit why the replay differs.
constexpr uint64_t kReplayDigest = 0xda9518b4f22ba681;

// FNV-1a, 64 bits: the same on every platform, unlike std::hash.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

TEST(Replay, PinnedSeedAndScriptGiveThePinnedSnapshotDigest) {
    const test::SimRun run = test::Sim({"--seed", kReplaySeed, "--script", "-"}, kReplayScript);
    ASSERT_EQ(run.status, 0) << run.err;
    const uint64_t digest = Fnv1a(run.out);
    EXPECT_EQ(Hex(digest), Hex(kReplayDigest))
        << "The replay of seed " << kReplaySeed << " and the script in " << __FILE__
        << " no longer gives the pinned snapshots: the game behaves differently.\n"
        << "If the change is unintended, find it (run the script with crowdforge-sim --seed "
        << kReplaySeed << " --script - and compare the snapshots with those of the last commit).\n"
        << "If it is intended, set kReplayDigest to " << Hex(digest)
        << " in the commit that changes the behaviour, and say there why the replay differs.";
}

}  // namespace
