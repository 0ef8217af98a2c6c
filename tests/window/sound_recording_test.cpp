// A scripted window run recorded by OpenAL Soft's wave-file device: silent before the first
// warrior joins and while the crowd walks to the fight, and each effect where its event
// happens, told apart by the frequencies it was synthesised with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_folder.hpp"

namespace {

struct Recording {
    int rate = 0;
    std::vector<float> mono;  // channels mixed down
    double Seconds() const { return static_cast<double>(mono.size()) / rate; }
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// RIFF chunks read by hand: the device writes WAVE_FORMAT_EXTENSIBLE, 16-bit or float samples.
std::optional<Recording> ReadWave(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file (" + std::to_string(b.size()) + " bytes)";
        return std::nullopt;
    }
    int channels = 0, bits = 0;
    bool isFloat = false;
    Recording r;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        size_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        if (id == "data") {
            // The header's size is written at close; a run cut short leaves it open-ended.
            if (size == 0 || body + size > b.size()) size = b.size() - body;
            const size_t frame = static_cast<size_t>(channels * bits / 8);
            if (frame == 0) break;
            for (size_t f = body; f + frame <= body + size; f += frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const size_t s = f + static_cast<size_t>(c * bits / 8);
                    if (isFloat) {
                        const uint32_t raw = Le(b, s, 4);
                        float v;
                        std::memcpy(&v, &raw, 4);
                        sum += v;
                    } else {
                        sum += static_cast<float>(static_cast<int16_t>(Le(b, s, 2))) / 32768.0f;
                    }
                }
                r.mono.push_back(sum / static_cast<float>(channels));
            }
            return r;
        }
        if (id == "fmt ") {
            const uint32_t tag = Le(b, body, 2);
            channels = static_cast<int>(Le(b, body + 2, 2));
            r.rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
            const uint32_t format = tag == 0xFFFE ? Le(b, body + 24, 2) : tag;
            isFloat = format == 3;
            if (!(format == 1 && bits == 16) && !(isFloat && bits == 32)) {
                error = "unexpected sample format " + std::to_string(format) + "/" +
                        std::to_string(bits) + " bits";
                return std::nullopt;
            }
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

double Rms(const Recording& r, double from, double to) {
    const auto a = static_cast<size_t>(std::max(0.0, from) * r.rate);
    const auto b = std::min(r.mono.size(), static_cast<size_t>(to * r.rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(r.mono[i]) * r.mono[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

// The share of a window's energy at `hz` (Goertzel, Hann window).
double Share(const Recording& r, double from, double length, double hz) {
    const auto a = static_cast<size_t>(std::max(0.0, from) * r.rate);
    const auto n =
        std::min(static_cast<size_t>(length * r.rate), r.mono.size() - std::min(a, r.mono.size()));
    if (n < 16) return 0;
    const double w = 2 * M_PI * hz / r.rate;
    double s1 = 0, s2 = 0, total = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = r.mono[a + i] * 0.5 * (1 - std::cos(2 * M_PI * double(i) / double(n - 1)));
        const double s = x + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
        total += x * x;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return total > 0 ? power / (total * double(n) / 2) : 0;
}

// The first time from `from` on where the window's sound rises above the floor.
std::optional<double> Onset(const Recording& r, double from, double floor = 0.003) {
    for (double t = from; t + 0.01 < r.Seconds(); t += 0.005)
        if (Rms(r, t, t + 0.01) > floor) return t;
    return std::nullopt;
}

// The first window from `from` on that is mostly the one frequency.
std::optional<double> FirstWith(const Recording& r, double from, double length, double hz,
                                double share) {
    for (double t = from; t + length < r.Seconds(); t += 0.01)
        if (Rms(r, t, t + length) > 0.003 && Share(r, t, length, hz) > share) return t;
    return std::nullopt;
}

TEST(SoundRecording, SilentWhereNothingHappensAndTheMergeAndVictoryWhereTheyHappen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    test::TempFolder folder;
    const std::string wave = folder.Path("run.wav");
    const std::string conf =
        folder.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wave + "\n");
    // One enemy in the level: the first warrior joins at 2 s, the merge at 2.3 s, then the
    // crowd walks to the enemy (the next warrior joins at 4 s) and the kill wins the level.
    const std::string script =
        folder.Write("run.script", "wait 2.3\ncash 100\npress merge\npress fight\nwait 5.5\n");
    const std::string command = "env -u ALSOFT_DRIVERS ALSOFT_CONF='" + conf + "' '" +
                                CROWDFORGE_WINDOW_BIN + "' --size 180x320 --seed 3 --scene '" +
                                CROWDFORGE_TEST_DATA "/scenes/five_short_levels.json' --script '" +
                                script + "' > '" + folder.Path("out.txt") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::string error;
    const std::optional<Recording> r = ReadWave(wave, error);
    ASSERT_TRUE(r) << error;
    ASSERT_GT(r->Seconds(), 7.0);

    // The first sound is the warrior that joins at 2 s of game time; the device started
    // recording a little before the first frame.
    const std::optional<double> spawn = Onset(*r, 0.05);
    ASSERT_TRUE(spawn);
    EXPECT_GT(*spawn, 1.8);
    EXPECT_LT(*spawn, 3.0);
    EXPECT_LT(Rms(*r, 0.05, *spawn - 0.05), 1e-4) << "not silent before the first warrior";
    const double offset = *spawn - 2.0;

    // The merge's arpeggio tops out at 784 Hz, 0.14 s after the press at 2.3 s.
    const std::optional<double> merge = FirstWith(*r, offset + 2.2, 0.08, 784, 0.3);
    ASSERT_TRUE(merge) << "no merge sound after " << offset + 2.2 << " s";
    EXPECT_LT(*merge, offset + 2.3 + 0.35);

    // The victory fanfare ends on a long 1047 Hz, 0.42 s after it begins.
    const std::optional<double> held = FirstWith(*r, *merge + 0.5, 0.15, 1047, 0.3);
    ASSERT_TRUE(held) << "no victory sound";
    const double victory = *held - 0.42;

    // Between the merge and the next warrior the crowd only walks: no sound.
    const double quietFrom = *merge + 0.5, quietTo = offset + 3.8;
    EXPECT_LT(Rms(*r, quietFrom, quietTo), 1e-4) << "not silent while the crowd walks";

    std::printf(
        "sound starts (recording seconds; game time + %.2f s): spawn %.2f, merge %.2f, "
        "victory %.2f; silent 0.05-%.2f and %.2f-%.2f\n",
        offset, *spawn, *merge - 0.14, victory, *spawn - 0.05, quietFrom, quietTo);
}

}  // namespace
