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
    QByteArray err;
    QList<QJsonObject> dumps;  // one per dump line, in order
    bool parsed = true;        // every output line was a JSON object
};

ToolRun RunPlay(const QByteArray& script);

// The text, or another field, of control id in a dump.
QJsonValue Field(const QJsonObject& dump, int id, const char* field);
