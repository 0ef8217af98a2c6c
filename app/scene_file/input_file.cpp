#include "app/scene_file/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/scene_file/file_handle.hpp"

namespace app {
namespace {

constexpr size_t kChunk = 64 * 1024;

std::string TooLarge(const char* what) {
    return std::string(what) + " more than " + std::to_string(kMaxInputBytes >> 20) + " MiB (" +
           std::to_string(kMaxInputBytes) + " bytes), the bound on an input";
}

}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::string& fault) {
    // Non-blocking, so that opening a FIFO without a writer returns at once; it is refused
    // below as not a regular file.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        fault = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        fault = std::strerror(errno);
        return std::nullopt;
    }
    if (const char* kind = NotARegularFile(info.st_mode)) {
        fault = kind;
        return std::nullopt;
    }
    if (info.st_size > static_cast<off_t>(kMaxInputBytes)) {
        fault = TooLarge("it holds");
        return std::nullopt;
    }
    // The size on record is not trusted (files under /proc show 0, a file may grow): read to the
    // end, one byte past the bound at most.
    std::string text;
    char buffer[kChunk];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            fault = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > kMaxInputBytes) {
            fault = TooLarge("it holds");
            return std::nullopt;
        }
    }
    return text;
}

std::optional<std::string> ReadInputStream(std::istream& in, std::string& fault) {
    if (!in.good()) {
        fault = "standard input is closed";
        return std::nullopt;
    }
    // A failed read of standard input throws from its buffer (DescriptorBuffer) with the
    // reason; the stream passes it on only when asked to.
    const std::ios::iostate watched = in.exceptions();
    in.exceptions(std::ios::badbit);
    std::string text;
    char buffer[kChunk];
    try {
        while (in) {
            in.read(buffer, sizeof buffer);
            text.append(buffer, static_cast<size_t>(in.gcount()));
            if (text.size() > kMaxInputBytes) {
                fault = TooLarge("standard input holds");
                in.exceptions(watched);
                return std::nullopt;
            }
        }
    } catch (const InputReadError& e) {
        fault = std::string("reading standard input failed: ") + e.what();
    } catch (const std::ios::failure&) {
        fault = "reading standard input failed";
    }
    in.clear(in.rdstate() & ~std::ios::badbit);
    in.exceptions(watched);
    if (!fault.empty()) return std::nullopt;
    return text;
}

int DescriptorBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw InputReadError(std::strerror(errno));
        if (got == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(*gptr());
    }
}

std::istream& StandardInput() {
    if (::fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF) {
        // Taken by /dev/null, so that no file opened later becomes "standard input".
        (void)::open("/dev/null", O_RDONLY);
        static std::istream closed(nullptr);
        return closed;
    }
    // Read by descriptor, not through std::cin: its C library buffer takes a failed read
    // (standard input a directory) for the end of the input.
    static DescriptorBuffer buffer(STDIN_FILENO);
    static std::istream in(&buffer);
    return in;
}

}  // namespace app
