/*
 * Checks WriteWholeFile against a real folder on disk: what it returns, the bytes that end up in
 * the target and the names left beside it. The fixture gives each test its own folder holding one
 * small earlier file, and deletes it afterwards. An empty string means success and anything else
 * is the reason. The failure cases compare that reason, the earlier bytes and the folder listing,
 * so a half-written target or a left-over helper file would show.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "input/WholeFile.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A path as the program hands it over: UTF-8, whatever the system's own code page.
std::string Utf8(const fs::path& path) {
    // In C++20 u8string() yields char8_t, which does not convert to std::string, so the bytes are
    // copied across one by one.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.insert(Utf8(entry.path().filename()));
    return names;
}

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel out of each other's folder.
        m_dir = fs::temp_directory_path() /
                ("velmora-whole-file-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = m_dir / "prices.txt";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the test body starts.
        std::ofstream(m_file, std::ios::binary) << kEarlier;
    }
    void TearDown() override {
        // A test may have taken away the write permission; without it remove_all could not delete
        // the folder's entries.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    static constexpr const char* kEarlier = "grace=20\n";
    fs::path m_dir;
    fs::path m_file;
};

TEST_F(WholeFile, ReplacesTheFileKeepingItsModeAndWritesANewOne) {
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    const std::string text(100'000, 'x');
    EXPECT_EQ(WriteWholeFile(m_file.string(), text), "");
    EXPECT_EQ(Bytes(m_file), text);
#ifndef _WIN32  // Windows keeps no such modes
    EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif

    const std::string fresh = Utf8(m_dir) + "/새 가격.txt";
    EXPECT_EQ(WriteWholeFile(fresh, "오레하=1\n"), "");
    EXPECT_EQ(Bytes(m_dir / u8"새 가격.txt"), "오레하=1\n");
    // An exact set, so a temporary file left behind fails the test too.
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"prices.txt", "새 가격.txt"}));
}

TEST_F(WholeFile, ALinkIsFollowedNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a link needs a privilege on Windows that a user seldom has";
#endif
    const fs::path link = m_dir / "link.txt";
    fs::create_symlink(m_file, link);
    EXPECT_EQ(WriteWholeFile(link.string(), "oreha=3\n"), "");
    // symlink_status looks at the link itself, where status would follow it to the file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Bytes(m_file), "oreha=3\n");
}

// Each way a write cannot finish: the reason, and the earlier file and its
// folder as they were.
TEST_F(WholeFile, AWriteThatCannotFinishLeavesTheEarlierFile) {
    struct Case {
        const char* fault;
        fs::path target;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"folder", m_dir, "it is a folder"},
        {"missing folder", m_dir / "gone" / "prices.txt", "No such file or directory"},
#ifndef _WIN32  // a file-size limit stands in for a full disk
        {"disk full", m_file, "File too large"},
#endif
    };
    for (const Case& c : cases) {
        const std::set<std::string> before = Names(m_dir);
        std::string problem;
#ifndef _WIN32
        if (std::string(c.fault) == "disk full") {
            rlimit previous{};
            getrlimit(RLIMIT_FSIZE, &previous);
            rlimit limit = previous;
            // Just the soft limit drops, so an ordinary user may raise it again afterwards.
            limit.rlim_cur = 4;
            // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it
            // lets the write fail with an error instead.
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
            problem = WriteWholeFile(c.target.string(), std::string(10'000, 'y'));
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, handler);
        } else
#endif
        {
            problem = WriteWholeFile(c.target.string(), "grace=1\n");
        }
        EXPECT_EQ(problem, c.reason) << c.fault;
        EXPECT_EQ(Bytes(m_file), kEarlier) << c.fault;
        EXPECT_EQ(Names(m_dir), before) << c.fault;
    }
#ifndef _WIN32  // Windows has no folder a user may read and not write to
    if (geteuid() != 0) {  // the superuser writes whatever the modes say
        // The file itself stays writable, so the refusal expected next comes from the folder.
        // Reading through the folder still works for the byte check.
        fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(WriteWholeFile(m_file.string(), "grace=1\n"), "Permission denied");
        EXPECT_EQ(Bytes(m_file), kEarlier);
    }
#endif
}

}  // namespace
