/*
 * Runs the tool as a child process and gathers its output, its way of ending and its JSON lines
 * for the tests. RunTool does the work and starts the program named by g_tool, which must be set
 * before the first test; RunPlay is the same run with a script as input. Field then picks a
 * control's value out of one of the dumps.
 */
#include "ToolRun.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QProcess>

QString g_tool;

ToolRun RunPlay(const QByteArray& script) {
    return RunTool({"play"}, script);
}

ToolRun RunTool(const QStringList& args, const QByteArray& input) {
    ToolRun run;
    QProcess tool;
    tool.start(g_tool, args);
    if (!tool.waitForStarted()) return run;
    tool.write(input);
    // Marks the end of the input; a tool that reads up to it would otherwise wait until the
    // deadline.
    tool.closeWriteChannel();
    QByteArray& out = run.out;
    const QDeadlineTimer deadline(kToolDeadlineMs);
    // Read as we go: a long run's output would fill the pipe otherwise.
    while (tool.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            run.timedOut = true;
            tool.kill();
            tool.waitForFinished();
            break;
        }
        // Waits a second at most, so the deadline is looked at again even when the tool is silent.
        tool.waitForReadyRead(1000);
        out += tool.readAllStandardOutput();
    }
    out += tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    // On Windows the tool ends its lines as text files do there.
    out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
    run.crashed = run.timedOut || tool.exitStatus() != QProcess::NormalExit;
    run.exitCode = run.timedOut ? -1 : tool.exitCode();
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            // One line that is no JSON object, such as help text, clears the flag, but later lines
            // are still gathered.
            run.parsed = false;
            continue;
        }
        run.dumps.push_back(doc.object());
    }
    return run;
}

// An unknown id or field gives an undefined value, not a failure.
QJsonValue Field(const QJsonObject& dump, int id, const char* field) {
    return dump["controls"].toObject()[QString::number(id)].toObject()[field];
}
