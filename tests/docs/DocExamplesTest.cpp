#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "DocExamples.h"

namespace fs = std::filesystem;

namespace {

// Both paths are set in main before RUN_ALL_TESTS and only read afterwards.
fs::path g_tool;    // the velmora under test
fs::path g_source;  // the source tree, whose documents are read as they are now

// A run that has not started or ended by then is killed, so that a hang fails
// the test: a guard only, which no load reaches.
constexpr int kDeadlineMs = 300'000;

// A file that cannot be opened gives an empty string and no error, so it yields no examples.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ShellRun {
    // Stays -1 when the shell does not start, is killed at the deadline or ends by a signal, so a
    // check for 0 fails in these cases too.
    int exitCode = -1;
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs the examples as a user would, by a shell, in a folder that holds a copy
// of the documents' files (what a shot writes lands there, not in the source
// tree) and with the tool under test first on the PATH.
class DocExamplesRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path().toStdString();
        fs::copy(g_source / "docs", m_root / "docs", fs::copy_options::recursive);
        fs::create_directory(m_root / "bin");
        // The link's target must be absolute: a relative one would be looked up from the bin
        // folder and not from where the test was started.
        fs::create_symlink(fs::absolute(g_tool), m_root / "bin" / "velmora");
    }

    ShellRun RunCommand(const std::string& command) const {
        QProcess shell;
        shell.setWorkingDirectory(QString::fromStdString(m_root.string()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", QString::fromStdString((m_root / "bin").string()) + ":" +
                                       environment.value("PATH"));
        shell.setProcessEnvironment(environment);
        shell.start("/bin/sh", {"-c", QString::fromStdString(command)});
        ShellRun run;
        if (!shell.waitForStarted(kDeadlineMs)) return run;
        shell.closeWriteChannel();
        QByteArray out;
        const QDeadlineTimer deadline(kDeadlineMs);
        // Read as it goes: a long output would fill the pipe otherwise.
        while (shell.state() != QProcess::NotRunning) {
            if (deadline.hasExpired()) {
                run.timedOut = true;
                shell.kill();
                shell.waitForFinished(kDeadlineMs);
                break;
            }
            shell.waitForReadyRead(1000);
            out += shell.readAllStandardOutput();
        }
        out += shell.readAllStandardOutput();
        run.out = out.toStdString();
        run.err = shell.readAllStandardError().toStdString();
        if (!run.timedOut && shell.exitStatus() == QProcess::NormalExit)
            run.exitCode = shell.exitCode();
        return run;
    }

    // Each example that runs the tool exits 0 and prints what its document quotes.
    void Check(const std::vector<DocExample>& examples) const {
        // The checks inside are EXPECTs, so one failing example does not keep the later ones from
        // running.
        for (const DocExample& example : examples) {
            SCOPED_TRACE(example.where + ": " + example.command);
            // A skipped example is printed, so that the test's output shows what was not checked.
            if (!RunsTheTool(example.command)) {
                std::cout << example.where
                          << ": not run, not the terminal tool: " << example.command << "\n";
                continue;
            }
            const ShellRun run = RunCommand(example.command);
            EXPECT_FALSE(run.timedOut);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            if (example.quoted) {
                EXPECT_EQ(MissingFromOutput(*example.quoted, run.out), "")
                    << "the document quotes\n"
                    << *example.quoted << "the tool prints\n"
                    << run.out;
            }
        }
    }

    QTemporaryDir m_dir;
    fs::path m_root;
};

TEST_F(DocExamplesRun, ReadmeExamplesRunAndPrintWhatTheyQuote) {
    const std::vector<DocExample> examples =
        MarkdownExamples(ReadFile(g_source / "README.md"), "README.md");
    // Without this an empty list would pass, since Check would have nothing to run.
    ASSERT_FALSE(examples.empty());
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const DocExample& e) {
        return e.quoted.has_value();
    })) << "no output quoted in README.md: the reading of it has gone wrong";
    Check(examples);
}

// The general help names the commands, and each command's own help is then asked for, so a newly
// listed command is covered without a change here.
TEST_F(DocExamplesRun, HelpExamplesRun) {
    const ShellRun help = RunCommand("velmora --help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    std::vector<DocExample> examples = HelpExamples(help.out, "velmora --help");
    const std::vector<std::string> commands = HelpCommands(help.out);
    ASSERT_FALSE(commands.empty()) << help.out;
    for (const std::string& command : commands) {
        const std::string invocation = "velmora " + command + " --help";
        const ShellRun text = RunCommand(invocation);
        ASSERT_EQ(text.exitCode, 0) << invocation << "\n" << text.err;
        for (DocExample& example : HelpExamples(text.out, invocation)) examples.push_back(example);
    }
    ASSERT_FALSE(examples.empty());
    Check(examples);
}

TEST_F(DocExamplesRun, ManPageExamplesRun) {
    std::vector<DocExample> examples;
    // The order of the pages is not fixed, and all their examples run in the same folder, so no
    // example should need a file that another page's example leaves there.
    for (const fs::directory_entry& page : fs::directory_iterator(g_source / "packaging" / "man"))
        if (page.path().extension() == ".1")
            for (DocExample& example :
                 ManExamples(ReadFile(page.path()), page.path().filename().string()))
                examples.push_back(example);
    ASSERT_FALSE(examples.empty());
    Check(examples);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before argc is checked: it takes the test framework's own options out of argv,
    // which leaves the two paths in places 1 and 2.
    testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH-TO-velmora SOURCE-DIR\n", argv[0]);
        return 2;
    }
    g_tool = argv[1];
    g_source = argv[2];
    return RUN_ALL_TESTS();
}
