#include "journal/core/StartedProgram.h"

namespace journal {

StartedProgram::StartedProgram()
{
    grace_.setSingleShot(true);
    // Its output would fill a pipe nobody reads; its complaints go to the editor's.
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::finished, this, &StartedProgram::Finished);
}

StartedProgram* StartedProgram::Start(const QString& program, const QStringList& arguments, int graceMs)
{
    auto* started = new StartedProgram;
    started->process_.start(program, arguments);
    // Returns as soon as the program runs (or could not be run), without waiting for it.
    if (!started->process_.waitForStarted()) {
        delete started;
        return nullptr;
    }
    started->grace_.start(graceMs);
    return started;
}

void StartedProgram::EndGrace()
{
    grace_.stop();
}

void StartedProgram::Finished(int exitCode, QProcess::ExitStatus status)
{
    if (grace_.isActive() && (status != QProcess::NormalExit || exitCode != 0))
        emit failedAtOnce();
    grace_.stop();
    emit ended();
    deleteLater();
}

}  // namespace journal
