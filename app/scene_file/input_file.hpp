#pragma once
// Reading a scene file or a script whole, within a bound, without waiting on anything.
//
// Only regular files are read by name: a FIFO, socket or device (a FIFO without a writer would
// block the open for ever, /dev/zero never ends) is refused; standard input serves a pipe. Every
// input stops at kMaxInputBytes, so an endless source is refused instead of filling memory.

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace app {

// Far past any real scene file or script (the default scene is about 30 KB).
inline constexpr size_t kMaxInputBytes = size_t{4} << 20;

// The whole text of the file at `path`, or nullopt with `fault` saying why ("it is a
// directory", "it holds more than ...", the system's reason for a failed open or read).
std::optional<std::string> ReadInputFile(const std::string& path, std::string& fault);

// The whole text of `in`, or nullopt with `fault` set: a stream that is not good before the
// first read (standard input closed), a failed read (with its reason when the stream's buffer
// throws InputReadError), or more than kMaxInputBytes.
std::optional<std::string> ReadInputStream(std::istream& in, std::string& fault);

// A read that failed, with the system's reason.
struct InputReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a descriptor unbuffered by the C library; a failed read throws InputReadError.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}

protected:
    int underflow() override;

private:
    int fd_;
    char buffer_[64 * 1024];
};

// Standard input read through DescriptorBuffer, or a stream that reads nothing and is not good
// when descriptor 0 is closed (it would otherwise look like an empty input). Called first thing
// in main.
std::istream& StandardInput();

}  // namespace app
