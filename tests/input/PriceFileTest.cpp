#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "input/Echo.h"
#include "input/PriceFile.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Every price different, so that two keys swapped show.
PriceValues Distinct(int64_t first) {
    // The last price is `first` plus the number of keys less one and must fit in int64_t. The
    // largest start used here, kMax - 10, leaves room for eleven keys.
    PriceValues prices{};
    for (std::size_t i = 0; i < prices.size(); ++i) prices[i] = first + static_cast<int64_t>(i);
    return prices;
}

PriceValues Same(int64_t price) {
    PriceValues prices{};
    prices.fill(price);
    return prices;
}

// Returns the problem as text, empty when the prices were read; messages name the file as "p.txt".
std::string Read(const std::string& text, GivenPrices& prices) {
    std::istringstream in(text);
    return ReadPrices(in, "p.txt", prices);
}

TEST(PriceFile, WrittenPricesReadBackEveryKey) {
    // Takes in both ends of the range, 0 and the largest int64_t, in every key at once.
    for (const PriceValues& prices :
         {Same(0), Distinct(1), Distinct(1'200), Distinct(kMax - 10), Same(kMax)}) {
        // New for each set of prices, so a key that is not read shows as empty and cannot keep the
        // value of the round before.
        GivenPrices read;
        ASSERT_EQ(Read(WritePrices(prices), read), "");
        for (std::size_t i = 0; i < prices.size(); ++i) {
            ASSERT_TRUE(read[i].has_value()) << kPriceKeys[i].name;
            EXPECT_EQ(*read[i], prices[i]) << kPriceKeys[i].name;
        }
    }
}

TEST(PriceFile, WrittenFileIsCommentedUtf8InKeyOrder) {
    const std::string text = WritePrices(Distinct(7));
    EXPECT_TRUE(IsUtf8(text));
    EXPECT_EQ(text.back(), '\n');
    std::istringstream in(text);
    std::string line;
    std::size_t next = 0;
    bool header = true;
    while (std::getline(in, line)) {
        // Comment lines are passed over only at the top. Once a price line has been seen, a line
        // starting with "#" is held against the next key and fails.
        if (header && line.starts_with("#")) continue;
        header = false;
        // Stops the test before `next` would index past the table when the file has more lines
        // than there are keys.
        ASSERT_LT(next, kPriceKeys.size()) << line;
        // Compares only the start of the line, so more text may follow the price. The first key
        // must have 7, the second 8, and so on.
        EXPECT_TRUE(
            line.starts_with(std::string(kPriceKeys[next].name) + "=" + std::to_string(7 + next)))
            << line;
        ++next;
    }
    EXPECT_EQ(next, kPriceKeys.size());
    EXPECT_TRUE(text.starts_with("#"));
}

TEST(PriceFile, EveryKeyByNameAndByLabelOnlyItself) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i) {
        for (const char* key : {kPriceKeys[i].name, kPriceKeys[i].label}) {
            // One set holds names and labels together, so a label that repeats another key's name
            // is caught too.
            EXPECT_TRUE(seen.insert(key).second) << key;
            GivenPrices prices;
            ASSERT_EQ(Read(std::string(key) + " = 42\n", prices), "") << key;
            // Looks at every key, not just the one given, so a text that sets a second price
            // fails.
            for (std::size_t j = 0; j < prices.size(); ++j)
                EXPECT_EQ(prices[j].has_value(), i == j) << key << " set " << kPriceKeys[j].name;
            EXPECT_EQ(prices[i].value_or(-1), 42) << key;
        }
    }
}

TEST(PriceFile, GivenPricesGoWhereTheRulesKeepThem) {
    GivenPrices given;
    // "break-stone" is given but has no line in `expected`: the comparison of the whole struct
    // shows that it changes no field there.
    ASSERT_EQ(Read("grace=20\nblessing=50\nbreak-stone=9\nshard-pouch=3\n", given), "");
    reinforce::Prices prices;
    prices.oreha = 77;  // not given: kept
    ApplyPrices(given, prices);
    reinforce::Prices expected;
    expected.grace = 20;
    expected.blessing = 50;
    expected.shardPouch = 3;
    expected.oreha = 77;
    EXPECT_EQ(prices, expected);
}

TEST(PriceFile, TextInAnotherEncodingIsRefusedByLine) {
    // The bad bytes all stand in comments, which shows that the encoding is checked there as well
    // and not only in keys and prices. `says` is the start of the message, and the first row also
    // shows the byte E9 spelled out as \xE9.
    const struct {
        std::string file;
        std::string says;
    } cases[] = {
        {"grace=1\n# caf\xE9\n", "p.txt:2: not UTF-8 text: '# caf\\xE9'"},
        {"grace=1 # \xB0\xA1\xB0\xDD\n", "p.txt:1: not UTF-8 text"},  // a Korean comment in CP949
        {"# \xEC\x9D\n", "p.txt:1: not UTF-8 text"},                  // cut short
        {"# \xC0\xAF\n", "p.txt:1: not UTF-8 text"},                  // overlong
        {"# \xED\xA0\x80\n", "p.txt:1: not UTF-8 text"},              // a surrogate
    };
    for (const auto& c : cases) {
        GivenPrices prices;
        const std::string problem = Read(c.file, prices);
        EXPECT_TRUE(problem.starts_with(c.says)) << problem;
    }
    GivenPrices prices;
    // Valid UTF-8 passes, including Korean text and a four-byte character.
    EXPECT_EQ(Read("# 오늘 시세 \xF0\x9F\x92\xB0\ngrace=1 # 은총\n", prices), "");
}

// Each refusal of a price file's text, worded by the tool in English and by
// the window in Korean from the same data.
TEST(PriceFile, EachRefusalInBothWordings) {
    const std::string kSaveAsUtf8 = " UTF-8로 저장한 파일을 불러오세요.";
    const struct {
        std::string file;
        InputFault fault;
        int line;
        std::string tool;
        std::string window;
    } cases[] = {
        {"grace=1\nblessing=lots\n", InputFault::BadPrice, 2,
         "p.txt:2: the price of blessing: 'lots' is not a whole number",
         "p.txt 2번째 줄: \"태양의 축복\" 가격이 정수가 아닙니다: 'lots'"},
        {"태양의 가호 = -5\n", InputFault::BadPrice, 1,
         "p.txt:1: the price of 태양의 가호: '-5' is too small (at least 0)",
         "p.txt 1번째 줄: \"태양의 가호\" 가격이 너무 작습니다: '-5' (최소 0)"},
        {"\noreha=9223372036854775808\n", InputFault::BadPrice, 2,
         "p.txt:2: the price of oreha: '9223372036854775808' is too large (at most "
         "9223372036854775807)",
         "p.txt 2번째 줄: \"중급 오레하 결정\" 가격이 너무 큽니다: '9223372036854775808' (최대 "
         "9223372036854775807)"},
        {"\n\nruby=3\n", InputFault::UnknownPrice, 3, "p.txt:3: unknown price 'ruby'",
         "p.txt 3번째 줄: 알 수 없는 가격 이름입니다: 'ruby'"},
        {"grace 5\n", InputFault::NoAssignment, 1, "p.txt:1: expected KEY=N, got 'grace 5'",
         "p.txt 1번째 줄: '이름=가격' 형식이 아닙니다: 'grace 5'"},
        {"grace=1\n# caf\xE9\n", InputFault::NotUtf8, 2, "p.txt:2: not UTF-8 text: '# caf\\xE9'",
         "p.txt 2번째 줄: UTF-8 텍스트가 아닙니다: '# caf\\xE9'." + kSaveAsUtf8},
        // UTF-16 is refused as a whole by its mark, whichever its byte order.
        {std::string("\xFF\xFEg\0r\0a\0c\0e\0=\0\x31\0\n\0", 18), InputFault::Utf16, 0,
         "p.txt: not UTF-8 text but UTF-16, by its byte-order mark; save it as UTF-8",
         "p.txt: UTF-8이 아니라 UTF-16으로 저장된 파일입니다." + kSaveAsUtf8},
        {std::string("\xFE\xFF\0g\0r\0a\0c\0e\0=\0\x31\0\n", 18), InputFault::Utf16, 0,
         "p.txt: not UTF-8 text but UTF-16, by its byte-order mark; save it as UTF-8",
         "p.txt: UTF-8이 아니라 UTF-16으로 저장된 파일입니다." + kSaveAsUtf8},
        // Without its mark, by the NUL bytes that every other byte of ASCII is in it.
        {std::string("g\0r\0a\0c\0e\0=\0\x31\0\n\0", 16), InputFault::NulBytes, 1,
         "p.txt:1: not UTF-8 text: it holds NUL bytes, as UTF-16 does; save it as UTF-8",
         "p.txt 1번째 줄: UTF-8 텍스트가 아닙니다: NUL 바이트가 있습니다 (UTF-16으로 저장된 파일일 "
         "수 있습니다)." +
             kSaveAsUtf8},
        {std::string("grace=1\noreha=2 # \0\n", 20), InputFault::NulBytes, 2,
         "p.txt:2: not UTF-8 text: it holds NUL bytes, as UTF-16 does; save it as UTF-8",
         "p.txt 2번째 줄: UTF-8 텍스트가 아닙니다: NUL 바이트가 있습니다 (UTF-16으로 저장된 파일일 "
         "수 있습니다)." +
             kSaveAsUtf8},
    };
    for (const auto& c : cases) {
        GivenPrices prices;
        std::istringstream in(c.file);
        const InputRefusal refusal = TakePrices(in, "p.txt", prices);
        EXPECT_EQ(refusal.fault, c.fault) << c.tool;
        EXPECT_EQ(refusal.line, c.line) << c.tool;
        EXPECT_EQ(ToolWording(refusal), c.tool);
        EXPECT_EQ(WindowWording(refusal), c.window);
    }
}

// Hangul syllables in text taken apart into their letters (conjoining jamo),
// as some editors save them: Unicode's arithmetic decomposition, written out
// here so that the reader's own library is not its own oracle.
std::string DecomposeHangul(std::string_view text) {
    const auto utf8 = [](char32_t c) {
        return std::string{static_cast<char>(0xE0 | (c >> 12)),
                           static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))};
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const char32_t c =
            (byte(0) & 0xF0) == 0xE0 && i + 2 < text.size()
                ? ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)
                : 0;
        if (c < 0xAC00 || c > 0xD7A3) {
            out += text[i++];
            continue;
        }
        const char32_t index = c - 0xAC00;
        out += utf8(0x1100 + index / 588) + utf8(0x1161 + index % 588 / 28);
        if (index % 28 != 0) out += utf8(0x11A7 + index % 28);
        i += 3;
    }
    return out;
}

TEST(PriceFile, LabelsReadInTheirDecomposedFormToo) {
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i) {
        const std::string label = DecomposeHangul(kPriceKeys[i].label);
        ASSERT_NE(label, kPriceKeys[i].label);
        GivenPrices prices;
        ASSERT_EQ(Read(label + " = 42 # " + label + "\n", prices), "") << kPriceKeys[i].name;
        for (std::size_t j = 0; j < prices.size(); ++j)
            EXPECT_EQ(prices[j].has_value(), i == j) << kPriceKeys[i].name;
        EXPECT_EQ(prices[i].value_or(-1), 42) << kPriceKeys[i].name;
    }
    // Half a label is still no label, in either form.
    GivenPrices prices;
    const std::string half = DecomposeHangul("태양의 은");
    EXPECT_EQ(Read(half + "=1\n", prices), "p.txt:1: unknown price " + Echo(half));
    EXPECT_FALSE(prices[2].has_value());
}

class PriceFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so that two tests of this fixture do not share a
        // folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-price-file-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (m_dir / name).string();
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(PriceFileOnDisk, ReadsAFileAndNamesTheOneItCannot) {
    GivenPrices prices;
    EXPECT_EQ(ReadPriceFile(Write("good.txt", WritePrices(Distinct(5))), prices), "");
    EXPECT_EQ(prices[0].value_or(-1), 5);

    const std::string bad = Write("bad.txt", "grace=1\n\nruby=2\n");
    EXPECT_EQ(ReadPriceFile(bad, prices), bad + ":3: unknown price 'ruby'");
    EXPECT_EQ(ReadPriceFile(m_dir.string(), prices),
              "cannot read " + m_dir.string() + ": it is a folder");
#ifdef __linux__  // a file that opens and every read of which fails
    EXPECT_EQ(ReadPriceFile("/proc/self/mem", prices),
              "cannot read /proc/self/mem: the read failed");
#endif
    // The path lies in the test's own folder, where nothing has written a file of this name.
    const std::string missing = (m_dir / "none.txt").string();
    EXPECT_EQ(ReadPriceFile(missing, prices), "cannot read " + missing + ": no such file");
}

// The window's words for a file it cannot read at all, each naming the file.
TEST_F(PriceFileOnDisk, AFileThatCannotBeReadInTheWindowsWords) {
    const std::string folder = m_dir.string();
    const std::string missing = (m_dir / "none.txt").string();
    std::vector<std::pair<std::string, std::string>> cases = {
        {folder, folder + ": 파일이 아니라 폴더입니다."},
        {missing, missing + ": 파일이 없습니다."},
        {"", "'': 파일이 없습니다."},
    };
#ifdef __linux__
    cases.emplace_back("/proc/self/mem", "/proc/self/mem: 파일을 읽다가 실패했습니다.");
#endif
#ifndef _WIN32
    if (geteuid() != 0) {  // the superuser reads whatever the modes say
        const std::string locked = Write("locked.txt", "grace=1\n");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.emplace_back(
            locked, locked + ": 파일을 열 수 없습니다: 권한이 없습니다 (Permission denied).");
    }
#endif
    for (const auto& [path, says] : cases) {
        GivenPrices prices;
        EXPECT_EQ(WindowWording(TakePriceFile(path, prices)), says);
    }
}

}  // namespace
