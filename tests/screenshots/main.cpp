// zorvin_screenshots <output folder>: every window of both programs in its states, one
// PNG each, for people to look at. Run under an X server (scripts/screenshots starts
// Xvfb); it prints the files it wrote.
// zorvin_screenshots --captions: the same windows and states without pictures, on any
// platform (ctest runs it offscreen), only measuring that every caption fits.
// Either way a cut caption fails the run and is named on stderr.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "forms/Fonts.h"
#include "forms/MsgBox.h"
#include "forms/Program.h"
#include "tests/screenshots/Camera.h"
#include "tests/screenshots/SampleTests.h"
#include "tests/support/BuiltModules.h"

namespace screenshots {
void RunnerShots(Camera& cam, const QString& folder);
void EditorShots(Camera& cam, const QString& folder, const QString& sources);
}  // namespace screenshots

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::UseBuiltModules();
    forms::UseWindowFonts();
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvin_screenshots <output folder> | --captions\n");
        return 2;
    }
    const QString where = QString::fromLocal8Bit(argv[1]);
    screenshots::Camera cam(where == QStringLiteral("--captions") ? QString() : where);
    if (!cam.Ready()) {
        std::fprintf(stderr, "screenshots: cannot write into %s\n", argv[1]);
        return 1;
    }

    // No scene should raise a message box or end the program; if one does, it is told and
    // answered so that the run goes on.
    forms::SetMsgBoxHandler([&cam](const forms::MsgBoxCall& call) {
        cam.Fail(QStringLiteral("message box: ") + call.prompt);
        return (call.style & forms::MsgBoxButtonsMask) == forms::YesNo ? int(forms::No) : int(forms::Ok);
    });
    forms::Program::SetEndHandler([&cam] { cam.Fail(QStringLiteral("the program was to end")); });

    QTemporaryDir sources, runner, editor;
    if (!sources.isValid() || !runner.isValid() || !editor.isValid() ||
        !screenshots::FillProgramFolder(runner.path(), sources.path(), false) ||
        !screenshots::FillProgramFolder(editor.path(), sources.path(), true)) {
        std::fprintf(stderr, "screenshots: the sample tests could not be written\n");
        return 1;
    }

    screenshots::RunnerShots(cam, runner.path());
    screenshots::EditorShots(cam, editor.path(), sources.path());

    for (const QString& path : cam.Written())
        std::printf("%s\n", qPrintable(path));
    return cam.Failures().isEmpty() ? 0 : 1;
}
