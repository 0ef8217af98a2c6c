// Fuzz target: the input is a runner script, parsed at two frame steps. Each input must give
// commands within their limits (a wait within the frame bound at its step) or one message per
// faulty line; a crash, a hang, a sanitizer report or a command outside its
// limits is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/run/script.hpp"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// Parses at one step and checks what came out.
void CheckAtStep(std::string_view text, float step) {
    const app::Script script = app::ParseScript(text, step);
    for (const std::string& e : script.errors) {
        // Every fault names its line, but for the closing count of faults past the listed ones.
        const bool count = &e == &script.errors.back() && e.rfind("and ", 0) == 0;
        Require(e.rfind("line ", 0) == 0 || count);
    }
    int previousLine = 0;
    for (const app::ScriptCommand& c : script.commands) {
        Require(c.line > previousLine);
        previousLine = c.line;
        switch (c.kind) {
            case app::CommandKind::Wait:
                Require(c.seconds >= 0 && c.seconds <= app::kMaxWaitSeconds);
                Require(app::WaitFrames(c.seconds, step) <= static_cast<double>(app::kMaxFrames));
                break;
            case app::CommandKind::Frames:
                Require(c.frames >= 0 && c.frames <= app::kMaxFrames);
                break;
            case app::CommandKind::Tap:
                Require(c.point.x >= 0 && c.point.x <= app::kScreenSize.x && c.point.y >= 0 &&
                        c.point.y <= app::kScreenSize.y);
                break;
            case app::CommandKind::Press:
                Require(static_cast<int>(c.control) >= 0 &&
                        static_cast<int>(c.control) < app::kControlCount);
                break;
            case app::CommandKind::Cash:
                Require(std::isfinite(c.amount));
                break;
            case app::CommandKind::Screenshot:
                Require(!c.file.empty());
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The default step, and one at which a long wait passes the frame bound.
    CheckAtStep(text, static_cast<float>(app::kDefaultFrameStep));
    CheckAtStep(text, 0.001f);
    return 0;
}
