#pragma once
// A file descriptor closed on every way out, and the kinds of file that are read and written
// by name.

#include <sys/stat.h>
#include <unistd.h>

namespace app {

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    int Get() const { return fd_; }
    // The result of close(2): a write may only fail here (a full disk on a network file system).
    int Close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Why a file of `mode` is not read or written by name (a FIFO waits for the other end, a device
// may never end), or nullptr for a regular file.
inline const char* NotARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (!S_ISREG(mode)) return "it is not a regular file (a FIFO, socket or device)";
    return nullptr;
}

}  // namespace app
