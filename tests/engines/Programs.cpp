/*
 * Runs outside programs to their end and collects their output, with small helpers for the files
 * they use. Trouble in a run is reported in the returned Run, through its error text and its
 * finished flag.
 */
#include "tests/engines/Programs.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace engines {

Run RunProgram(const QString& program, const QStringList& args, const QString& workDir, const QStringList& env,
               int timeoutMs)
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : env) {
        // Only the first "=" divides, so "A=b=c" sets A to "b=c". An entry replaces an inherited
        // variable of the same name.
        const qsizetype eq = entry.indexOf('=');
        environment.insert(entry.left(eq), entry.mid(eq + 1));
    }
    p.setProcessEnvironment(environment);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    // A program that reads its input meets the end at once instead of waiting until the timeout.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(10000)) {
        r.err = "cannot start " + program.toStdString() + ": " + p.errorString().toStdString();
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = program.toStdString() + " did not end within " + std::to_string(timeoutMs) + " ms\n";
    } else {
        r.finished = p.exitStatus() == QProcess::NormalExit;
        r.exitCode = p.exitCode();
    }
    r.out = p.readAllStandardOutput().toStdString();
    // Appended, so the timeout message stays in front of what the killed program had already
    // written.
    r.err += p.readAllStandardError().toStdString();
    return r;
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

void WriteFile(const QString& path, const std::string& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

QString SourceFile(const QString& relative)
{
    return QStringLiteral(QUENLAR_SOURCE_DIR "/") + relative;
}

}  // namespace engines
