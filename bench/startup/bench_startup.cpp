// The time from starting a program until its first window is mapped on an X server of
// our own (Xvfb), for both programs and for a minimal Qt window program, each started in
// an empty program folder of its own.

#include "bench/BenchRatio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Owns an X server process and the connection that watches its root window. Drain and WaitForMap
// poll that connection, so they may be called only after Start has returned true.
struct Display {
    QProcess server;
    QString name;
    xcb_connection_t *connection = nullptr;
    QTemporaryDir runtime;

    bool Start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // Tries the display numbers 140 to 199 and stops at the first whose server accepts a
        // connection. A lock file marks a number as taken, even when its server is gone.
        for (int n = 140; n < 200 && !connection; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name = QStringLiteral(":%1").arg(n);
            server.start(xvfb, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            // A program that cannot be launched at all would fail for every number, so there is no
            // further try.
            if (!server.waitForStarted())
                return false;
            // The server accepts connections only some time after its process has started: up to
            // 100 tries, 20 ms apart, give it about two seconds.
            for (int i = 0; i < 100 && !connection; ++i) {
                QThread::msleep(20);
                xcb_connection_t *c = xcb_connect(name.toLatin1().constData(), nullptr);
                // xcb_connect returns an object even on failure, and that one has to be released
                // as well.
                if (xcb_connection_has_error(c))
                    xcb_disconnect(c);
                else
                    connection = c;
            }
            if (!connection) {
                // The same QProcess starts the next server, which it can do only once this one has
                // ended.
                server.kill();
                server.waitForFinished();
            }
        }
        if (!connection)
            return false;
        // Every window mapped on the root from now on is reported.
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        // Polling for events does not send buffered requests, so without the flush the server
        // might never learn of the mask.
        xcb_flush(connection);
        return true;
    }

    void Drain()
    {
        // Events left from an earlier program would end the next wait at once. Each event is the
        // caller's to free.
        while (xcb_generic_event_t *e = xcb_poll_for_event(connection))
            std::free(e);
    }

    // Waits for the next window to be mapped; false after the timeout.
    bool WaitForMap(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(connection)) {
                // The top bit marks an event sent by another client and is masked off: 147 & 127
                // gives 19, the map event.
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(e);
                if (mapped)
                    return true;
            }
            // The pause limits how late a window is noticed to roughly 0.2 ms, little beside a
            // start measured in milliseconds.
            QThread::usleep(200);
        }
        return false;
    }

    ~Display()
    {
        if (connection)
            xcb_disconnect(connection);
        server.kill();
        server.waitForFinished();
    }
};

// Borrowed from main, which keeps the object alive until the benchmarks are done; null when no
// server could be started.
Display *display = nullptr;

void FirstWindow(benchmark::State &state, const QString &program)
{
    if (!display) {
        state.SkipWithError("no Xvfb");
        return;
    }
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("program not built");
        return;
    }
    // An empty program folder holding only the program.
    QTemporaryDir folder;
    const QString copy = folder.path() + u'/' + QFileInfo(program).fileName();
    QFile::copy(program, copy);
    QFile::setPermissions(copy, QFile::permissions(program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Together with the platform name this sends the window to the watched server, whatever
    // session the benchmark itself runs in.
    env.insert(QStringLiteral("DISPLAY"), display->name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), display->runtime.path());
    for (auto _ : state) {
        display->Drain();
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.path());
        QElapsedTimer t;
        t.start();
        p.start(copy, {});
        const bool shown = display->WaitForMap(20000);
        // Taken before the kill, so ending the program is not counted. The library expects
        // seconds: 120,000,000 ns become 0.12.
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        p.kill();
        p.waitForFinished();
        if (!shown) {
            // SkipWithError does not leave the loop; the break spares the remaining starts their
            // 20 seconds of waiting.
            state.SkipWithError("no window was shown");
            break;
        }
    }
}

const QString programDir = QStringLiteral(ZORVIN_PROGRAM_DIR);

} // namespace

// The fixed count and the manual time both become part of the benchmark's name, so a change here
// must be repeated in the names that main passes.
BENCHMARK_CAPTURE(FirstWindow, MinimalWindow, QStringLiteral(MINIMAL_WINDOW))
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstWindow, Zorvin, programDir + QStringLiteral("/Zorvin"))
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstWindow, ZorvinEditor, programDir + QStringLiteral("/ZorvinEditor"))
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto d = std::make_unique<Display>();
    if (d->Start())
        display = d.get();
    else
        std::printf("Xvfb could not be started: nothing is measured\n");
    // Without a server every benchmark is skipped with an error, no time is recorded and each
    // ratio prints "not measured".
    return bench::RunWithRatios(
        argc, argv,
        {{"first window of Zorvin / of a minimal Qt window program", "FirstWindow/Zorvin/iterations:15/manual_time",
          "FirstWindow/MinimalWindow/iterations:15/manual_time", 1.5},
         {"first window of ZorvinEditor / of a minimal Qt window program", "FirstWindow/ZorvinEditor/iterations:15/manual_time",
          "FirstWindow/MinimalWindow/iterations:15/manual_time", 1.5}});
}
