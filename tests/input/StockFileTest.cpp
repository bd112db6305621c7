// The stock file read by the price file's own reader: what is owned under the
// prices' keys and gold, and each refusal in the tool's and the window's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RefusalCases.h"
#include "input/StockFile.h"

namespace {

InputRefusal Take(const std::string& text, GivenStock& stock) {
    std::istringstream in(text);
    return TakeStock(in, "s.txt", stock);
}

TEST(StockFile, CountsGoByTheirPriceKeyAndGoldBesideThem) {
    GivenStock stock;
    // Hangul taken apart into its letters, as some editors save it: 태양의 은총.
    const std::string decomposed =
        "\xE1\x84\x90\xE1\x85\xA2\xE1\x84\x8B\xE1\x85\xA3\xE1\x86\xBC\xE1\x84\x8B\xE1\x85\xB4 "
        "\xE1\x84\x8B\xE1\x85\xB3\xE1\x86\xAB\xE1\x84\x8E\xE1\x85\xA9\xE1\x86\xBC";
    ASSERT_FALSE(Take("\xEF\xBB\xBF# owned\n" + decomposed +
                          " = 300 # graces\n\noreha=0\ngold = 60000\nguardian-crystal=7\n"
                          "oreha=12\n",
                      stock));
    for (std::size_t i = 0; i < kPriceKeys.size(); ++i) {
        const std::string key = kPriceKeys[i].name;
        const bool given = key == "grace" || key == "oreha" || key == "guardian-crystal";
        EXPECT_EQ(stock.counts[i].has_value(), given) << key;
    }
    EXPECT_EQ(stock.counts[2].value_or(-1), 300);
    EXPECT_EQ(stock.counts[0].value_or(-1), 7);   // stones by the piece, not by ten
    EXPECT_EQ(stock.counts[9].value_or(-1), 12);  // the later line replaces the earlier
    EXPECT_EQ(stock.gold.value_or(-1), 60000);
}

TEST(StockFile, EachRefusalInBothWordings) {
    // The encodings' refusals are the shared reader's, once each here.
    const RefusalCase cases[] = {
        {"grace=1\nruby=3\n", InputFault::UnknownStock, 2,
         "s.txt:2: unknown key 'ruby' (a price's key, gold, piece or solar)",
         "s.txt 2번째 줄: 알 수 없는 재료 이름입니다: 'ruby' (가격 이름, gold, piece 또는 solar)"},
        {"grace 5\n", InputFault::NoCount, 1, "s.txt:1: expected KEY=N, got 'grace 5'",
         "s.txt 1번째 줄: '이름=수량' 형식이 아닙니다: 'grace 5'"},
        {"태양의 가호=-5\n", InputFault::BadCount, 1,
         "s.txt:1: the count of 태양의 가호: '-5' is too small (at least 0)",
         "s.txt 1번째 줄: \"태양의 가호\" 보유 수량이 너무 작습니다: '-5' (최소 0)"},
        {"\noreha=18446744073709551616\n", InputFault::BadCount, 2,
         "s.txt:2: the count of oreha: '18446744073709551616' is too large (at most "
         "9223372036854775807)",
         "s.txt 2번째 줄: \"중급 오레하 결정\" 보유 수량이 너무 큽니다: '18446744073709551616' "
         "(최대 9223372036854775807)"},
        {"gold=60,000\n", InputFault::BadGold, 1,
         "s.txt:1: the gold owned: '60,000' is not a whole number",
         "s.txt 1번째 줄: 보유 골드가 정수가 아닙니다: '60,000'"},
        {"grace=1 # caf\xE9\n", InputFault::NotUtf8, 1,
         "s.txt:1: not UTF-8 text: 'grace=1 # caf\\xE9'",
         "s.txt 1번째 줄: UTF-8 텍스트가 아닙니다: 'grace=1 # caf\\xE9'." + kSaveAsUtf8},
        {std::string("\xFE\xFF\0g\0o\0l\0d\0=\0\x31\n", 16), InputFault::Utf16, 0,
         "s.txt: not UTF-8 text but UTF-16, by its byte-order mark; save it as UTF-8",
         "s.txt: UTF-8이 아니라 UTF-16으로 저장된 파일입니다." + kSaveAsUtf8},
    };
    ExpectEachRefusal(cases, [](const std::string& text) {
        GivenStock stock;
        return Take(text, stock);
    });
}

TEST(StockFile, OneCountGivenAloneIsRefusedWithoutAFile) {
    GivenStock stock;
    EXPECT_EQ(SetStockCount("gems=4", stock),
              "unknown key 'gems' (a price's key, gold, piece or solar)");
    EXPECT_EQ(SetStockCount("gold", stock), "expected KEY=N, got 'gold'");
    EXPECT_EQ(SetStockCount("gold=-1", stock), "the gold owned: '-1' is too small (at least 0)");
    EXPECT_FALSE(stock.gold.has_value());
    EXPECT_EQ(SetStockCount(" blessing = 9223372036854775807 ", stock), "");
    EXPECT_EQ(stock.counts[3].value_or(-1), 9223372036854775807);
}

TEST(StockFile, AFileThatCannotBeReadIsNamed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("velmora-stock-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    GivenStock stock;
    EXPECT_EQ(ReadStockFile(dir.string(), stock),
              "cannot read " + dir.string() + ": it is a folder");
    EXPECT_EQ(WindowWording(TakeStockFile(dir.string(), stock)),
              dir.string() + ": 파일이 아니라 폴더입니다.");
    const std::string missing = (dir / "none.txt").string();
    EXPECT_EQ(ReadStockFile(missing, stock), "cannot read " + missing + ": no such file");
    const std::string bad = (dir / "bad.txt").string();
    std::ofstream(bad, std::ios::binary) << "grace=1\n\ngold=x\n";
    EXPECT_EQ(ReadStockFile(bad, stock), bad + ":3: the gold owned: 'x' is not a whole number");
    std::filesystem::remove_all(dir);
}

}  // namespace
