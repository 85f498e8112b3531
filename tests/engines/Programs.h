// Programs run to their end, and the files handed to them.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace engines {

struct Run {
    bool finished = false;  // ended by itself within the time allowed
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` to its end in `workDir` (the current folder when empty), with `env`
// ("NAME=value") added to the environment; kills it after `timeoutMs`.
Run RunProgram(const QString& program, const QStringList& args, const QString& workDir = {},
               const QStringList& env = {}, int timeoutMs = 60000);

bool RunningAsRoot();

void WriteFile(const QString& path, const std::string& bytes);
std::string ReadFile(const QString& path);

// A file of the test sources.
QString SourceFile(const QString& relative);

}  // namespace engines
