// The tool's command lines as a user types them: what each exits with and
// says, on every subcommand; and the one JSON convention of their output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "ToolRun.h"

namespace {

// A folder with files the command lines name: DIR is the folder itself,
// PRICES a price file, SCRIPT a script, OUT a PNG to write, MISSING nothing.
class Files {
public:
    Files() {
        // The price file starts with a UTF-8 byte order mark and has a trailing comment, spaces
        // round one equals sign and a Korean name, so a case that reads it and exits with 0 shows
        // that all of these are accepted.
        Write("prices.txt", "\xEF\xBB\xBFgrace = 5  # today\n태양의 축복=7\n");
        Write("play.script", "select 1030 0\ndump\n");
        Write("stone.script", "tab 1\n");
    }
    // Swaps the capital words for real paths wherever they stand in an argument, so
    // --prices=PRICES works as well as PRICES alone. The match is case-sensitive, which leaves the
    // option name --prices as it is.
    QStringList Expand(const QStringList& args) const {
        QStringList out;
        // Taken by value, since replace changes the string in place and the table's own arguments
        // must stay as written.
        for (QString arg : args) {
            arg.replace("PRICES", m_dir.filePath("prices.txt"));
            arg.replace("SCRIPT", m_dir.filePath("play.script"));
            arg.replace("STONE", m_dir.filePath("stone.script"));
            arg.replace("OUT", m_dir.filePath("out.png"));
            arg.replace("MISSING", m_dir.filePath("missing"));
            arg.replace("DIR", m_dir.path());
            out << arg;
        }
        return out;
    }
    bool Exists(const QString& name) const { return QFile::exists(m_dir.filePath(name)); }

private:
    // ASSERT_TRUE returns from the function it stands in and so needs one that returns void; it
    // could not be used in the constructor itself. A failure ends this one write and is reported,
    // but the constructor goes on.
    void Write(const QString& name, const QByteArray& text) {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The folder and all in it are deleted with this object, so a Files has to outlive the runs
    // that use its paths and the checks on what they wrote.
    QTemporaryDir m_dir;
};

// One command line and its expected end; the arguments still hold the capital words, which Check
// expands just before the run.
struct Case {
    QStringList args;
    int status;
    const char* says;  // on standard error; for status 0, nothing is said
};

// Runs one case and holds it to the rule for both streams: success says nothing on standard error,
// and a refusal explains itself there and prints nothing on standard output. The message need only
// contain the expected words, so a case can leave out the part that holds a temporary path.
void Check(const Files& files, const Case& c) {
    const ToolRun run = RunTool(files.Expand(c.args));
    // Joined from the arguments before expansion, so a failure names the case as it stands in the
    // table.
    const QString line = c.args.join(' ');
    EXPECT_EQ(run.exitCode, c.status) << line.toStdString() << "\n" << run.err.toStdString();
    if (c.status == 0) {
        EXPECT_TRUE(run.err.isEmpty()) << line.toStdString() << "\n" << run.err.toStdString();
    } else {
        EXPECT_TRUE(run.err.contains(c.says)) << line.toStdString() << "\n"
                                              << run.err.toStdString();
        // Not even the start of a result may come out before the refusal.
        EXPECT_TRUE(run.out.isEmpty()) << line.toStdString();
    }
}

}  // namespace

// Every case here ends with status 2. The prices show two stages of refusal: 9223372036854775807
// is the largest int64_t, so it reads as a number and is turned down as too high a price, while
// the twenty nines are already too large to read.
TEST(ToolCommandLine, RefusesBadInputByName) {
    const Case cases[] = {
        // Prices start at 0; gold is exact or refused.
        {{"odds", "--level", "6", "--price", "grace=-999999999", "--solar", "max"},
         2,
         "the price of grace: '-999999999' is too small (at least 0)"},
        {{"odds", "--level", "6..25", "--price", "destruction-crystal=1000000000000000", "--solar",
          "none"},
         2,
         "the prices are too high"},
        {{"odds", "--level", "6..25", "--price", "destruction-crystal=9223372036854775807"},
         2,
         "the prices are too high"},
        {{"odds", "--level", "6", "--price", "destruction-crystal=9223372036854775807"},
         2,
         "the prices are too high"},
        // The budget's solve beside the odds stops and says nothing of its own.
        {{"odds", "--level", "6..25", "--price", "destruction-crystal=9223372036854775807",
          "--budget", "5000000", "--precision", "1%"},
         2,
         "the prices are too high"},
        {{"odds", "--level", "6", "--price", "grace=99999999999999999999"},
         2,
         "'99999999999999999999' is too large"},
        // A folder or a missing file is not an empty one.
        {{"odds", "--level", "18", "--prices", "DIR"}, 2, "it is a folder"},
        {{"odds", "--level", "18", "--prices", "MISSING"}, 2, "no such file"},
        {{"play", "DIR"}, 2, "it is a folder"},
        {{"play", "MISSING"}, 2, "missing: no such file"},
        {{"shot", "OUT", "DIR"}, 2, "it is a folder"},
        {{"odds", "--level", "18", "--prices", ""}, 2, "cannot read '': no such file"},
        // Unknown options, by name, on every subcommand.
        {{"shot", "--anlysis", "SCRIPT"}, 2, "velmora shot: unknown option --anlysis"},
        {{"play", "--foo"}, 2, "velmora play: unknown option --foo"},
        {{"odds", "--level", "6", "--foo"}, 2, "velmora odds: unknown option --foo"},
        {{"odds", "--foo=1", "--level", "6"}, 2, "unknown option --foo"},
        {{"stone", "--foo"}, 2, "velmora stone: unknown option --foo"},
        // Values: missing, unwanted, too large, given twice.
        {{"odds", "--level"}, 2, "--level needs a value"},
        {{"odds", "--level", "6", "--json=yes"}, 2, "--json takes no value"},
        {{"odds", "--level", "99999999999999999999"}, 2, "'99999999999999999999' is too large"},
        {{"odds", "--level", "6", "--level=7"}, 2, "--level is given twice"},
        {{"odds", "--level", "6", "--gear", "weapon", "--gear", "armour"},
         2,
         "--gear is given twice"},
        {{"stone", "--json", "--json"}, 2, "--json is given twice"},
        {{"shot", "--analysis", "--analysis", "OUT"}, 2, "--analysis is given twice"},
        {{"shot", "--budget", "-5", "OUT"}, 2, "--budget: '-5' is too small (at least 0)"},
        {{"shot", "--budget=lots", "OUT"}, 2, "--budget: 'lots' is not a whole number"},
        {{"shot", "--budget=1,0,0", "OUT"}, 2, "--budget: '1,0,0' is not a whole number"},
        // The budget tab is the reinforcement page's: with the stone page in
        // view it cannot be shown.
        {{"shot", "--budget", "100", "OUT", "STONE"},
         2,
         "velmora shot: --budget shows the reinforcement page's budget tab"},
        {{"play", "SCRIPT", "SCRIPT"}, 2, "too many arguments"},
        {{"odds", "--level", "6", "stray"}, 2, "unexpected argument 'stray'"},
        {{"frob"}, 2, "unknown command 'frob'"},
        {{}, 2, "usage:"},
    };
    Files files;
    for (const Case& c : cases) Check(files, c);
    EXPECT_FALSE(files.Exists("--anlysis"));
    // Several of the refused shot commands name OUT, and none of them may have written the picture
    // before noticing the fault in its arguments.
    EXPECT_FALSE(files.Exists("out.png"));
}

// In --price=grace=20 only the first equals sign parts the option from its value, which is
// grace=20. --price and --prices may be repeated, unlike --level or --gear, which are refused when
// given twice. A lone -- before the script name is accepted, and asking for help among other
// options still exits with 0.
TEST(ToolCommandLine, EveryOptionTakesItsValueEitherWay) {
    const Case cases[] = {
        {{"odds", "--level=6..8", "--gear=armour", "--solar=1,0,0", "--base=6000",
          "--energy=10.00%", "--price=grace=20", "--prices=PRICES", "--every-attempt",
          "--budget=3000", "--budget-curve", "--json"},
         0,
         ""},
        {{"odds", "--level", "14", "--special", "--price", "oreha=3", "--price", "oreha=4",
          "--prices", "PRICES", "--prices", "PRICES"},
         0,
         ""},
        {{"stone", "--attempts=8", "--line1=1/2", "--line2=0/3", "--line3=2/2", "--chance=65%",
          "--goal=5/5/3", "--or=4/6/3", "--value", "6/5/3=0.5", "--either-order", "--odds=plain",
          "--json"},
         0,
         ""},
        {{"play", "SCRIPT"}, 0, ""},
        {{"play", "--", "SCRIPT"}, 0, ""},
        {{"shot", "--analysis", "OUT", "SCRIPT"}, 0, ""},
        {{"shot", "--budget=2000", "OUT", "SCRIPT"}, 0, ""},
        {{"odds", "--level", "6", "--help"}, 0, ""},
        {{"stone", "--goal", "1/1/1", "-h"}, 0, ""},
    };
    Files files;
    for (const Case& c : cases) Check(files, c);
    EXPECT_TRUE(files.Exists("out.png"));
}

// Each subcommand's help lists its options one a line, each line starting
// with two spaces and the option's name, and points to the JSON conventions.
TEST(ToolCommandLine, HelpListsEveryOption) {
    const struct {
        const char* command;
        QStringList options;
    } cases[] = {
        {"play", {"--help"}},
        {"shot", {"--analysis", "--budget", "--help"}},
        {"odds",
         {"--level", "--gear", "--solar", "--special", "--base", "--energy", "--price", "--prices",
          "--every-attempt", "--budget", "--budget-curve", "--json", "--help"}},
        {"stone",
         {"--attempts", "--line1", "--line2", "--line3", "--chance", "--goal", "--or", "--value",
          "--either-order", "--odds", "--json", "--help"}},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({c.command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << c.command;
        // The space after the name matters: without it the line for --prices would also satisfy
        // the search for --price, and --budget-curve that for --budget.
        for (const QString& option : c.options)
            EXPECT_TRUE(run.out.contains("\n  " + option.toUtf8() + " "))
                << c.command << " " << option.toStdString();
        // The pointer leads to the general help, whose JSON section is looked for after the loop;
        // shot is exempt, as it makes a picture.
        if (QString(c.command) != "shot") {
            EXPECT_TRUE(run.out.contains("velmora --help")) << c.command;
        }
    }
    EXPECT_TRUE(RunTool({"--help"}).out.contains("JSON output"));
}

namespace {

// Checks one JSON value against the convention, by the key it is under.
void CheckConvention(const QString& key, const QJsonValue& value, const QString& path) {
    // Static, because the function calls itself for every value and the patterns need building
    // only once.
    static const QRegularExpression camel("^[a-z][a-zA-Z0-9]*$");
    static const QRegularExpression id("^[0-9]+$");
    const std::string where = path.toStdString();
    // The kind of figure is judged by the key's name alone, so a new key in the tool's output
    // falls under these rules as soon as its name fits.
    const bool probability =
        key == "probability" || key.startsWith("probability") || key.endsWith("Probability");
    const bool rate = key.endsWith("Bp");
    // Keys that begin with expected are exempt from the whole-number rule: an average amount of
    // gold can have a fraction.
    const bool gold = (key == "cost" || key.contains("gold") || key.contains("Gold")) &&
                      !key.startsWith("expected");
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // keys() returns the names sorted, so high comes before low here whatever order the tool
        // wrote them in. An object with a third key is not a bracket.
        const bool bracket = object.keys() == QStringList{"high", "low"};
        if (bracket) {
            EXPECT_LE(object["low"].toDouble(), object["high"].toDouble()) << where;
            // In the key's unit: check both ends as that key's figure.
            CheckConvention(key, object["low"], path + ".low");
            CheckConvention(key, object["high"], path + ".high");
            // Leaves before the next check, which would fail a bracket under a figure's key for
            // being an object.
            return;
        }
        EXPECT_FALSE(probability || rate || gold) << where << ": a figure as an object";
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The controls of a dump are keyed by their identifiers.
            EXPECT_TRUE(camel.match(it.key()).hasMatch() ||
                        (key == "controls" && id.match(it.key()).hasMatch()))
                << where << "." << it.key().toStdString();
            // The child's own key replaces the parent's, so a figure's rules reach down only
            // through brackets and arrays.
            CheckConvention(it.key(), it.value(), path + "." + it.key());
        }
        return;
    }
    // Elements are judged under the array's key: in a list under cost, each number must be a whole
    // amount. An empty list passes.
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            CheckConvention(key, element, path + "[]");
        return;
    }
    const double d = value.toDouble();
    const bool whole = value.isDouble() && d >= 0 && d == std::floor(d);
    // Each check reads as "not this kind, or within its range", so a key of no special kind passes
    // all three.
    EXPECT_TRUE(!probability || (value.isDouble() && d >= 0.0 && d <= 1.0)) << where;
    EXPECT_TRUE(!rate || (whole && d <= 10000)) << where;
    EXPECT_TRUE(!gold || whole) << where;
}

}  // namespace

TEST(ToolCommandLine, JsonFollowsOneConvention) {
    const QList<QStringList> commands = {
        {"odds", "--level", "14", "--special", "--json"},
        {"odds", "--level", "6..25", "--gear", "armour", "--price", "great-break-stone=1000",
         "--solar", "1,2,0", "--json"},
        // Bracketed chances, and a max-chance step taken from a fixed plan.
        {"odds", "--level", "16..18", "--solar", "1,2,0", "--price", "grace=20", "--price",
         "blessing=50", "--price", "protection=150", "--budget", "15000", "--budget-curve",
         "--json"},
        {"stone", "--line1", "3/5", "--or", "6/8/4", "--or", "8/5/3", "--json"},
        {"stone", "--goal", "11/0/10", "--json"},
        {"stone", "--value", "9/7/4=100", "--value", "7/7/4=1", "--either-order", "--json"},
        {"play"},
    };
    for (const QStringList& args : commands) {
        // Each command gets the same script on standard input, but it is there for play, which is
        // given no file name. It dumps once with tab 1 in view and once with tab 0, so both sets
        // of controls are checked.
        const ToolRun run = RunTool(args, "tab 1\ndraws 9999\nclick 1015\ndump\ntab 0\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << args.join(' ').toStdString() << run.err.toStdString();
        ASSERT_TRUE(run.parsed) << args.join(' ').toStdString();
        // With no objects the loop below would check nothing and the command would pass unseen.
        ASSERT_FALSE(run.dumps.isEmpty());
        EXPECT_TRUE(run.out.endsWith("}\n"));
        // Any space fails, even one inside a string; only play is let off.
        EXPECT_FALSE(run.out.contains(' ') && args[0] != "play") << "no spaces";
        // The outermost object has no key, and the empty one matches none of the figure rules.
        for (const QJsonObject& object : run.dumps) CheckConvention("", object, args[0]);
    }
}
