#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The velmora executable under test, from the test's command line.
extern QString g_tool;

// One run of `velmora play` on a script given on standard input.
struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    bool timedOut = false;  // killed at the deadline
    QByteArray err;
    QList<QJsonObject> dumps;  // one per dump line, in order
    bool parsed = true;        // every output line was a JSON object
};

// A run that has not ended by then is killed, so that a hang fails the test
// rather than holding the whole run.
inline constexpr int kToolDeadlineMs = 300'000;

ToolRun RunPlay(const QByteArray& script);

// The text, or another field, of control id in a dump.
QJsonValue Field(const QJsonObject& dump, int id, const char* field);
