#pragma once
// Where the balance report goes. It is written whole or not at all: into a temporary file beside
// it, renamed into place once complete, so a run cut short (Ctrl-C, a kill, a full disk) leaves
// an earlier report as it was.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace app {

class ReportFile {
public:
    // Checked before the run, so a report that cannot be written costs no playing time: `path`
    // must be a regular file that may be written, or not exist in a folder that may be written.
    // A directory, a FIFO (opening one waits for a reader), a socket or a device is refused.
    // nullopt with the reason in `fault`.
    static std::optional<ReportFile> Check(const std::string& path, std::string& fault);

    // Writes `text` beside the report and renames it into place; false with the reason.
    bool Write(std::string_view text, std::string& fault) const;

private:
    ReportFile(std::string target, mode_t mode) : target_(std::move(target)), mode_(mode) {}
    // A temporary file in the report's folder, open for writing; -1 with errno set.
    int MakeTemporary(std::string& name) const;

    std::string target_;  // the file renamed over: the path, or the file a link names
    mode_t mode_;         // of the file replaced, or what a new file gets
};

}  // namespace app
