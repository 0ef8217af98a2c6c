/*
 * Checks that an input is read whole or refused with a reason, by path through ReadInputFile and
 * from a stream through ReadInputStream, under one size bound. Real files, a FIFO, devices and
 * open descriptors are used so that the system's own errors reach the messages.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "app/scene_file/input_file.hpp"
#include "common/temp_folder.hpp"

namespace {

// Expects the read to fail and hands back its reason.
std::string FaultOf(const std::string& path) {
    std::string fault;
    EXPECT_FALSE(app::ReadInputFile(path, fault).has_value()) << path;
    return fault;
}

TEST(InputFile, ReadsARegularFileWhole) {
    const test::TempFolder folder;
    // The length is given because the text holds a NUL, at which a plain literal would end. The
    // space after \xff stops the escape from taking in the "e".
    const std::string text("dump\n\0\xff end", 11);
    std::string fault;
    EXPECT_EQ(app::ReadInputFile(folder.Write("input_whole.txt", text), fault), text);
    // An empty file is a success with an empty string, distinct from no value.
    EXPECT_EQ(app::ReadInputFile(folder.Write("input_empty.txt", ""), fault), "");
    const std::string atBound(app::kMaxInputBytes, 'x');
    EXPECT_EQ(app::ReadInputFile(folder.Write("input_at_bound.txt", atBound), fault)->size(),
              app::kMaxInputBytes);
}

// Each would hang, fill memory, or pass for an empty or malformed file.
TEST(InputFile, RefusesWhatCannotBeReadWhole) {
    const test::TempFolder folder;
    const std::string fifo = folder.Path("input_fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string tooLarge =
        folder.Write("input_too_large.txt", std::string(app::kMaxInputBytes + 1, 'x'));
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"/nonexistent/input.txt", "No such file or directory"},
        {folder.Path(""), "it is a directory"},
        {fifo, "it is not a regular file (a FIFO, socket or device)"},  // no writer: no wait
        {"/dev/zero", "it is not a regular file"},
        {tooLarge, "it holds more than 4 MiB (4194304 bytes), the bound on an input"},
        {"/proc/self/mem", "Input/output error"},  // a regular file that cannot be read
    };
    // rfind from position 0 is a prefix test, so a case may give just the start of a message.
    for (const Case& c : cases) EXPECT_EQ(FaultOf(c.path).rfind(c.says, 0), 0u) << c.path;
}

TEST(InputFile, StandardInputIsBoundedAndAClosedOneIsAFault) {
    std::string fault;
    std::istringstream script("wait 1\ndump\n");
    EXPECT_EQ(app::ReadInputStream(script, fault), "wait 1\ndump\n");
    // The bound is the same as a file's: a file that loads loads through a pipe too.
    std::istringstream atBound(std::string(app::kMaxInputBytes, 'x'));
    EXPECT_EQ(app::ReadInputStream(atBound, fault)->size(), app::kMaxInputBytes) << fault;
    const test::TempFolder folder;
    const int file =
        ::open(folder.Write("input_at_bound.txt", std::string(app::kMaxInputBytes, 'x')).c_str(),
               O_RDONLY);
    ASSERT_GE(file, 0);
    app::DescriptorBuffer fileBuffer(file);
    std::istream fileStream(&fileBuffer);
    EXPECT_EQ(app::ReadInputStream(fileStream, fault)->size(), app::kMaxInputBytes) << fault;
    ::close(file);
    // One byte past the bound is enough to be refused.
    std::istringstream endless(std::string(app::kMaxInputBytes + 1, 'x'));
    EXPECT_FALSE(app::ReadInputStream(endless, fault).has_value());
    EXPECT_EQ(fault, "standard input holds more than 4 MiB (4194304 bytes), the bound on an input");
    // A stream without a buffer starts out bad, which stands in for a closed standard input.
    std::istream closed(nullptr);
    EXPECT_FALSE(app::ReadInputStream(closed, fault).has_value());
    EXPECT_EQ(fault, "standard input is closed");
}

// Standard input a directory ("< /") read as an empty script before.
TEST(InputFile, AFailedReadOfStandardInputGivesItsReason) {
    // A directory can be opened for reading, but read() on it fails with EISDIR, so the fault
    // arises in the read itself.
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    app::DescriptorBuffer buffer(directory);
    std::istream in(&buffer);
    std::string fault;
    EXPECT_FALSE(app::ReadInputStream(in, fault).has_value());
    EXPECT_EQ(fault, "reading standard input failed: Is a directory");
    ::close(directory);
}

}  // namespace
