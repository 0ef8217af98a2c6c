/*
 * Settles an output path once, then replaces the file there through a temporary sibling. Check
 * resolves the real target and its permission bits and stores them in a ReportFile, and Write
 * later relies on both without examining the path again. The two share MakeTemporary, so the early
 * probe goes through the same create and chmod steps as the real write. Failures travel as errno,
 * which Reason turns into text before another call can change it.
 */
#include "tools/autoplay/report_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/scene_file/file_handle.hpp"

namespace app {
namespace {

std::string Reason() {
    return std::strerror(errno);
}

// The mask can only be read by setting it, so a second call puts it back. A mask of 022 gives a
// new file 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        // A write may take only part of the text; the rest goes round again.
        text.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

}  // namespace

std::optional<ReportFile> ReportFile::Check(const std::string& path, std::string& fault) {
    std::string target = path;
    mode_t mode = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (const char* kind = NotARegularFile(info.st_mode)) {
            fault = kind;
            return std::nullopt;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            fault = Reason();
            return std::nullopt;
        }
        // Through a link the file it names is replaced, not the link.
        std::error_code error;
        target = std::filesystem::canonical(path, error).string();
        if (error) {
            fault = error.message();
            return std::nullopt;
        }
        // Keeps the permission bits and drops the file type bits.
        mode = info.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = NewFileMode();
    } else {
        fault = Reason();
        return std::nullopt;
    }
    ReportFile report(std::move(target), mode);
    // The folder must take the temporary file: make one and drop it.
    std::string probe;
    const FileHandle file(report.MakeTemporary(probe));
    if (file.Get() < 0) {
        fault = Reason();
        return std::nullopt;
    }
    ::unlink(probe.c_str());
    return report;
}

int ReportFile::MakeTemporary(std::string& name) const {
    const std::filesystem::path target(target_);
    // The same folder as the target, because rename cannot cross file systems. A bare name such as
    // report.html has no parent path.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in place, so `name` ends up as the real file's name. It creates the
    // file for its owner only, hence the fchmod.
    const int fd = ::mkstemp(name.data());
    if (fd >= 0 && ::fchmod(fd, mode_) != 0) {
        // close and unlink may overwrite the errno that the caller reports.
        const int saved = errno;
        ::close(fd);
        ::unlink(name.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

bool ReportFile::Write(std::string_view text, std::string& fault) const {
    std::string temporary;
    FileHandle file(MakeTemporary(temporary));
    if (file.Get() < 0) {
        fault = Reason();
        return false;
    }
    // On disk before the rename, so a crash cannot leave an empty report in the old one's place.
    const bool written = WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0 &&
                         file.Close() == 0 && ::rename(temporary.c_str(), target_.c_str()) == 0;
    if (!written) {
        fault = Reason();
        ::unlink(temporary.c_str());
    }
    return written;
}

}  // namespace app
