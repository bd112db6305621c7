#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The velmora executable under test, from the test's command line.
extern QString g_tool;

// One run of the tool.
struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    bool timedOut = false;  // killed at the deadline
    QByteArray out;
    QByteArray err;
    QList<QJsonObject> dumps;  // one per line of output that is a JSON object, in order
    bool parsed = true;        // every output line was a JSON object
};

// A run that has not ended by then is killed, so that a hang fails the test
// rather than holding the whole run.
inline constexpr int kToolDeadlineMs = 300'000;

// The tool with these arguments and this standard input.
ToolRun RunTool(const QStringList& args, const QByteArray& input = {});

// `velmora play` on a script given on standard input.
ToolRun RunPlay(const QByteArray& script);

// The text, or another field, of control id in a dump.
QJsonValue Field(const QJsonObject& dump, int id, const char* field);
