#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace journal {

// A program started on a file for the author and watched for a short while: one that
// ends with a failure within that time could not show the file (the headless LibreOffice
// build, which opens no window, does so at once). Nothing waits for it: the verdict
// comes from the event loop. The object lives as long as the program runs and then
// deletes itself; when the editor ends first, the program stays open.
class StartedProgram : public QObject {
    Q_OBJECT
public:
    static constexpr int GraceMs = 5000;

    // Starts the program as a child (an argument list, no shell); nullptr when it could
    // not be started.
    static StartedProgram* Start(const QString& program, const QStringList& arguments, int graceMs = GraceMs);

    // The time in which an end counts as a failure to show the file is over (as when its
    // timer runs out).
    void EndGrace();

signals:
    // The program ended with a failure within the grace period.
    void failedAtOnce();
    // The program ended, after its verdict; the object goes away next.
    void ended();

private:
    StartedProgram();
    void Finished(int exitCode, QProcess::ExitStatus status);

    QProcess process_;
    QTimer grace_;
};

}  // namespace journal
