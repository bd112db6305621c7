// The script's commands on the analysis window, as they are read.
#include <gtest/gtest.h>

#include "cli/Script.h"

namespace {

using K = Command::Kind;

}  // namespace

TEST(AnalysisScript, ValidLines) {
    const struct {
        const char* line;
        K kind;
        const char* name;
        const char* text;
    } cases[] = {
        {"analysis", K::Analysis, "", ""},
        {"analysis-tab 1", K::AnalysisTab, "", "1"},
        // A tab's name may hold blanks; those around it are not part of it.
        {"analysis-tab  다음 단계 \r", K::AnalysisTab, "", "다음 단계"},
        {"field budget 9,000", K::Field, "budget", "9,000"},
        {"field budget", K::Field, "budget", ""},
        {"field target1.value  5 ", K::Field, "target1.value", " 5 "},
        {"field odds 표기 확률 (확률/100)", K::Field, "odds", "표기 확률 (확률/100)"},
        {"press cancelSolve", K::Press, "cancelSolve", ""},
        {"dump analysis", K::DumpAnalysis, "", ""},
        {"\tdump  analysis\r", K::DumpAnalysis, "", ""},
        {"dump", K::Dump, "", ""},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseLine(c.line);
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
        EXPECT_EQ(parsed.command->name, c.name) << c.line;
        EXPECT_EQ(parsed.command->text, c.text) << c.line;
        EXPECT_TRUE(parsed.command->numbers.empty()) << c.line;
    }
}

TEST(AnalysisScript, InvalidLinesSayWhy) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"analysis now", "analysis takes nothing"},
        {"analysis-tab", "analysis-tab needs a tab: its index from 0 or its name"},
        {"analysis-tab   ", "analysis-tab needs a tab"},
        {"field", "field needs the name of a field"},
        {"press", "press needs the name of a button"},
        {"press cancelSolve now", "press takes one name"},
        {"dump analysis now", "dump takes nothing or the word analysis"},
        {"dump Analysis", "dump takes nothing or the word analysis"},
        {"Analysis", "unknown command 'Analysis'"},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseLine(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << ": " << parsed.error;
    }
}
