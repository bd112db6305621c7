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

// The reason the save gives, in the tool's words.
std::string Written(const std::string& path, std::string_view bytes) {
    return ToolWording(WriteWholeFile(path, bytes));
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
    EXPECT_EQ(Written(m_file.string(), text), "");
    EXPECT_EQ(Bytes(m_file), text);
#ifndef _WIN32  // Windows keeps no such modes
    EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif

    const std::string fresh = Utf8(m_dir) + "/새 가격.txt";
    EXPECT_EQ(Written(fresh, "오레하=1\n"), "");
    EXPECT_EQ(Bytes(m_dir / u8"새 가격.txt"), "오레하=1\n");
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"prices.txt", "새 가격.txt"}));
}

TEST_F(WholeFile, ALinkIsFollowedNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "a link needs a privilege on Windows that a user seldom has";
#endif
    const fs::path link = m_dir / "link.txt";
    fs::create_symlink(m_file, link);
    EXPECT_EQ(Written(link.string(), "oreha=3\n"), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Bytes(m_file), "oreha=3\n");
}

// Each way a write cannot finish: the reason in the tool's words and the
// window's, and the earlier file and its folder as they were.
TEST_F(WholeFile, AWriteThatCannotFinishLeavesTheEarlierFile) {
    struct Case {
        const char* fault;
        fs::path target;
        const char* reason;
        std::string window;
    };
    const std::string dir = Utf8(m_dir);
    const std::string file = Utf8(m_file);
    const std::string gone = Utf8(m_dir / "gone");
    const std::vector<Case> cases = {
        {"folder", m_dir, "it is a folder", dir + ": 파일이 아니라 폴더입니다."},
        {"missing folder", m_dir / "gone" / "prices.txt", "No such file or directory",
         Utf8(m_dir / "gone" / "prices.txt") + ": " + gone +
             " 폴더에 파일을 만들 수 없습니다: 그런 파일이나 폴더가 없습니다 (No such file or "
             "directory)."},
#ifndef _WIN32  // a file-size limit stands in for a full disk
        {"disk full", m_file, "File too large",
         file + ": 파일을 끝까지 쓰지 못해 이전 파일을 그대로 두었습니다: 파일이 너무 큽니다 (File "
                "too large)."},
#endif
    };
    for (const Case& c : cases) {
        const std::set<std::string> before = Names(m_dir);
        SaveRefusal refusal;
#ifndef _WIN32
        if (std::string(c.fault) == "disk full") {
            rlimit previous{};
            getrlimit(RLIMIT_FSIZE, &previous);
            rlimit limit = previous;
            limit.rlim_cur = 4;
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
            refusal = WriteWholeFile(Utf8(c.target), std::string(10'000, 'y'));
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, handler);
        } else
#endif
        {
            refusal = WriteWholeFile(Utf8(c.target), "grace=1\n");
        }
        EXPECT_EQ(ToolWording(refusal), c.reason) << c.fault;
        EXPECT_EQ(WindowWording(refusal), c.window) << c.fault;
        EXPECT_EQ(Bytes(m_file), kEarlier) << c.fault;
        EXPECT_EQ(Names(m_dir), before) << c.fault;
    }
#ifndef _WIN32             // Windows has no folder a user may read and not write to
    if (geteuid() != 0) {  // the superuser writes whatever the modes say
        fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::remove);
        const SaveRefusal refusal = WriteWholeFile(file, "grace=1\n");
        EXPECT_EQ(ToolWording(refusal), "Permission denied");
        EXPECT_EQ(WindowWording(refusal),
                  file + ": " + dir +
                      " 폴더에 파일을 만들 수 없습니다: 권한이 없습니다 (Permission denied).");
        EXPECT_EQ(Bytes(m_file), kEarlier);
    }
#endif
}

#ifdef __linux__
// /proc is there, yet answers a new file's creation that there is no such
// file or folder; the refusal says that the folder takes no new file.
TEST(WholeFileFolder, ThatTakesNoNewFileIsNamed) {
    const SaveRefusal refusal = WriteWholeFile("/proc/velmora.txt", "grace=1\n");
    EXPECT_EQ(refusal.fault, SaveFault::NoNewFiles);
    EXPECT_EQ(refusal.folder, "/proc");
    EXPECT_EQ(ToolWording(refusal),
              "the folder /proc takes no new files (No such file or directory)");
    EXPECT_EQ(WindowWording(refusal),
              "/proc/velmora.txt: /proc 폴더에는 새 파일을 만들 수 없습니다 (No such file or "
              "directory).");
    EXPECT_FALSE(fs::exists("/proc/velmora.txt"));
}
#endif

// The system's reason in Korean, its own words beside it; its own words
// alone where there is no Korean for it.
TEST(WholeFileFolder, TheSystemsReasonInKorean) {
    const struct {
        std::errc error;
        std::string window;
    } cases[] = {
        {std::errc::read_only_file_system,
         "/m/p.txt: /m 폴더에 파일을 만들 수 없습니다: 읽기 전용 파일 시스템입니다 (" +
             std::make_error_code(std::errc::read_only_file_system).message() + ")."},
        {std::errc::no_space_on_device,
         "/m/p.txt: /m 폴더에 파일을 만들 수 없습니다: 디스크에 남은 공간이 없습니다 (" +
             std::make_error_code(std::errc::no_space_on_device).message() + ")."},
        {std::errc::cross_device_link,
         "/m/p.txt: /m 폴더에 파일을 만들 수 없습니다: " +
             std::make_error_code(std::errc::cross_device_link).message() + "."},
    };
    for (const auto& c : cases) {
        SaveRefusal refusal{SaveFault::Uncreatable, "/m/p.txt", "/m",
                            std::make_error_code(c.error)};
        EXPECT_EQ(WindowWording(refusal), c.window);
    }
}

}  // namespace
