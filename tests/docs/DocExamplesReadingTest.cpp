/*
 * Checks the document readers and the output comparison on small texts written in the tests,
 * without running the tool. The reader tests hand their results to one helper, which compares
 * place, command and quoted output in order. The remaining tests go through tables of command
 * lines or quotes, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocExamples.h"

namespace {

struct Expected {
    std::string where;
    std::string command;
    std::optional<std::string> quoted;
};

// The size check is an ASSERT because the loop indexes both vectors; on a mismatch it leaves this
// helper before the first access.
void ExpectExamples(const std::vector<DocExample>& found, const std::vector<Expected>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].where, expected[i].where);
        EXPECT_EQ(found[i].command, expected[i].command);
        EXPECT_EQ(found[i].quoted, expected[i].quoted);
    }
}

TEST(DocExamplesReading, MarkdownTakesCommandLinesSpansAndTheOutputTheyQuote) {
    // The numbers at the ends of the rows are the line numbers that the expected places name, so a
    // row added here shifts those below it.
    const std::string readme =
        "Intro naming `velmora`, `velmora odds` and `man velmora`.\n"  // 1
        "\n"
        "    scripts/run     # not the tool\n"  // 3
        "    velmora odds --level 6\n"
        "\n"
        "`velmora stone --goal 9/7/4\n"  // 6
        "--json`\n"
        "prints\n"
        "\n"
        "    {\"odds\":\"program\",\n"  // 10
        "     ...}\n"
        "\n"
        "      last\n"
        "\n"
        "See `velmora play --help`. An example, [a file](a.script):\n"  // 15
        "\n"
        "    select 1030 0\n"
        "    velmora play a.script\n"
        "\n"
        "(`velmora shot x.png a.script`:\n"  // 20
        "the window.)\n";
    ExpectExamples(MarkdownExamples(readme, "R"),
                   {
                       {"R:4", "velmora odds --level 6", std::nullopt},
                       {"R:6", "velmora stone --goal 9/7/4 --json",
                        "{\"odds\":\"program\",\n ...}\n\n  last\n"},
                       {"R:15", "velmora play --help", std::nullopt},
                       {"R:18", "velmora play a.script", std::nullopt},
                       {"R:20", "velmora shot x.png a.script", std::nullopt},
                   });
}

TEST(DocExamplesReading, HelpTakesTheIndentedLinesOfItsExamples) {
    const std::string help =
        "usage: velmora odds --level L\n"
        "\n"
        "  --json    not an example\n"
        "\n"
        "Examples:\n"
        "  velmora odds --level 18\n"  // 6
        "  printf 'dump\\n' | velmora play\n"
        "prints something.\n"
        "  velmora stone --value 9/7/4=1\n"  // 9
        "\n"
        "  velmora odds --level 3\n";
    ExpectExamples(HelpExamples(help, "H"),
                   {
                       {"H:6", "velmora odds --level 18", std::nullopt},
                       {"H:7", "printf 'dump\\n' | velmora play", std::nullopt},
                       {"H:9", "velmora stone --value 9/7/4=1", std::nullopt},
                   });
    // "play" appears twice but is listed once, and neither "COMMAND" nor "--help" passes for a
    // command.
    EXPECT_EQ(HelpCommands("usage:\n  velmora play [FILE]    run\n  velmora odds --level L\n"
                           "  velmora COMMAND --help  more\n  velmora --help  this\n"
                           "  velmora play x\n"),
              (std::vector<std::string>{"play", "odds"}));
}

TEST(DocExamplesReading, ManPageTakesItsExampleLinesWithoutEscapes) {
    // Each doubled backslash is a single one in the page, so "\endump" there is the escape "\e"
    // followed by "ndump" and comes out as "\ndump".
    const std::string page =
        ".SH EXAMPLES\n"
        ".RS\n"
        ".EX\n"
        "printf \\(aqselect 1030 0\\endump\\en\\(aq | velmora play\n"  // 4
        ".\\\" a comment\n"
        "velmora odds \\-\\-level 18 \\-\\-budget\\-curve\n"  // 6
        ".EE\n"
        ".RE\n"
        "velmora odds \\-\\-level 3\n";
    ExpectExamples(ManExamples(page, "M"),
                   {
                       {"M:4", "printf 'select 1030 0\\ndump\\n' | velmora play", std::nullopt},
                       {"M:6", "velmora odds --level 18 --budget-curve", std::nullopt},
                   });
}

TEST(DocExamplesReading, OnlyTheToolsCommandLinesRunIt) {
    // "echo velmora odds" is false because the name must be the first word of the line or come
    // right after a pipe.
    const std::pair<std::string, bool> cases[] = {
        {"velmora odds --level 6", true},
        {"velmora", true},
        {"printf 'dump\\n' | velmora play", true},
        {"Velmora_Simulator", false},
        {"velmorax --help", false},
        {"scripts/run", false},
        {"echo velmora odds", false},
    };
    for (const auto& [command, runs] : cases) EXPECT_EQ(RunsTheTool(command), runs) << command;
}

TEST(DocExamplesReading, AQuoteIsFoundInOrderWithItsElisions) {
    // In the second row the first quoted line gives two pieces, {"x":1, and a lone comma. The
    // comma matches the one after "y":2, so the search for "z":3, goes on right behind it. In "c
    // ... a" the "a" stands before the "c", so it is reported missing.
    const struct {
        std::string quoted;
        std::string output;
        std::string missing;
    } cases[] = {
        {"a ... c\n", "a b c\n", ""},
        {"{\"x\":1,...,\n \"z\":3,\n ...}\n", "{\"x\":1,\"y\":2,\"z\":3,\"w\":4}\n", ""},
        {"  no solar   69.98%\n", "head\n  no solar   69.98%\n", ""},
        {"c ... a\n", "a b c\n", "a"},
        {"first\nsecond\n", "second first\n", "second"},
        {"  no solar   69.98%\n", "  no solar   69.99%\n", "no solar   69.98%"},
        {"\n...\n", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissingFromOutput(c.quoted, c.output), c.missing) << c.quoted;
}

}  // namespace
