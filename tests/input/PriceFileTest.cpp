/*
 * Checks that price files are written, read and refused as they should be, and that the prices
 * read reach the right fields. Most tests read from a string through a helper that gives the text
 * a fixed file name for the messages. Tests that loop over the key table cover a new key without a
 * change. The fixture at the end makes a folder for its test, for the errors that only real paths
 * can cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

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

}  // namespace
