// The time from starting a program until the first pixels of its first window are on
// the screen of an X server of our own (Xvfb), for both programs and for a minimal Qt
// program that shows one window with one label in the family the programs' first
// windows ask for ("MS Sans Serif", bold). The pixels are watched from outside: once
// the first window is mapped, rows across it are read back from the server until one
// holds a pixel that is not the root's, that is, until the first frame has been drawn.
// The programs carry nothing for the benchmark. Each start runs in an empty program
// folder of its own; the programs take turns, in an order that rotates every round.

#include "bench/BenchRatio.h"

#include <QCoreApplication>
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

struct Display {
    QProcess server;
    QString name;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint32_t rootPixel = 0;
    QTemporaryDir runtime;

    bool Start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        for (int n = 140; n < 200 && !connection; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name = QStringLiteral(":%1").arg(n);
            server.start(xvfb, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                QStringLiteral("-br"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!server.waitForStarted())
                return false;
            for (int i = 0; i < 100 && !connection; ++i) {
                QThread::msleep(20);
                xcb_connection_t* c = xcb_connect(name.toLatin1().constData(), nullptr);
                if (xcb_connection_has_error(c))
                    xcb_disconnect(c);
                else
                    connection = c;
            }
            if (!connection) {
                server.kill();
                server.waitForFinished();
            }
        }
        if (!connection)
            return false;
        // Every window mapped on the root from now on is reported.
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        std::uint32_t pixel = 0;
        if (!ReadPixel(root, 0, 0, pixel))
            return false;
        rootPixel = pixel;
        return true;
    }

    bool ReadPixel(xcb_window_t w, int x, int y, std::uint32_t& pixel)
    {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
            nullptr);
        if (!r)
            return false;
        const bool ok = xcb_get_image_data_length(r) >= 4;
        if (ok)
            std::memcpy(&pixel, xcb_get_image_data(r), 4);
        std::free(r);
        return ok;
    }

    void Drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection))
            std::free(e);
    }

    // The next top-level window mapped, or 0 after the timeout.
    xcb_window_t WaitForMap(const QElapsedTimer& t, int timeoutMs)
    {
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
                xcb_window_t mapped = 0;
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    if (!m->override_redirect)
                        mapped = m->window;
                }
                std::free(e);
                if (mapped)
                    return mapped;
            }
            QThread::usleep(200);
        }
        return 0;
    }

    // True once a row across the window holds a pixel that is not the root's; false
    // after the timeout or when the window went away.
    bool WaitForPixels(xcb_window_t w, const QElapsedTimer& t, int timeoutMs)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr);
        if (!g)
            return false;
        const int width = g->width, height = g->height;
        std::free(g);
        while (t.elapsed() < timeoutMs) {
            xcb_get_image_cookie_t rows[5];
            for (int k = 0; k < 5; ++k)
                rows[k] = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, std::int16_t(height * (k + 1) / 6),
                                        std::uint16_t(width), 1, ~0u);
            bool drawn = false, gone = false;
            for (auto cookie : rows) {
                xcb_get_image_reply_t* r = xcb_get_image_reply(connection, cookie, nullptr);
                if (!r) {
                    gone = true;
                    continue;
                }
                const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(r));
                const int n = xcb_get_image_data_length(r) / 4;
                for (int i = 0; i < n && !drawn; ++i)
                    drawn = ((pixels[i] ^ rootPixel) & 0xFFFFFF) != 0;
                std::free(r);
            }
            if (drawn)
                return true;
            if (gone)
                return false;
            QThread::usleep(300);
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

struct Program {
    std::string name;
    QString path;
    std::unique_ptr<QTemporaryDir> folder;
    QString copy;
    bench::Series map, pixels;
};

// One start; the times to the map and to the first pixels, or false.
bool StartOnce(Display& display, Program& p, const QProcessEnvironment& env)
{
    display.Drain();
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(p.folder->path());
    QElapsedTimer t;
    t.start();
    process.start(p.copy, {});
    const xcb_window_t w = display.WaitForMap(t, 20000);
    const double mapped = double(t.nsecsElapsed()) / 1e9;
    const bool drawn = w && display.WaitForPixels(w, t, 20000);
    const double painted = double(t.nsecsElapsed()) / 1e9;
    process.kill();
    process.waitForFinished();
    if (!drawn)
        return false;
    p.map.values.push_back(mapped);
    p.pixels.values.push_back(painted);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Report report(argc, argv);
    Display display;
    if (!display.Start()) {
        report.NotMeasured("first pixels", "Xvfb could not be started");
        return report.Finish();
    }
    const QString programDir = QStringLiteral(ZORVIN_PROGRAM_DIR);
    std::vector<Program> programs;
    programs.push_back({"minimal Qt program", QStringLiteral(MINIMAL_WINDOW), nullptr, {}, {}, {}});
    programs.push_back({"Zorvin", programDir + QStringLiteral("/Zorvin"), nullptr, {}, {}, {}});
    programs.push_back({"ZorvinEditor", programDir + QStringLiteral("/ZorvinEditor"), nullptr, {}, {}, {}});
    // Not a goal: how much of the programs' start is the loading of their libraries.
    programs.push_back({"minimal Qt program with the programs' libraries",
                        QStringLiteral(MINIMAL_WINDOW_LIBRARIES),
                        nullptr,
                        {},
                        {},
                        {}});
    for (Program& p : programs) {
        if (!QFileInfo(p.path).isExecutable()) {
            report.NotMeasured("first pixels of " + p.name, "not built");
            return report.Finish();
        }
        // An empty program folder holding only the program.
        p.folder = std::make_unique<QTemporaryDir>();
        p.copy = p.folder->path() + u'/' + QFileInfo(p.path).fileName();
        QFile::copy(p.path, p.copy);
        QFile::setPermissions(p.copy, QFile::permissions(p.path));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), display.runtime.path());

    const int rounds = report.Rounds(25);
    for (int round = -1; round < rounds; ++round) {  // round -1 warms the caches, unrecorded
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(k + std::size_t(std::max(round, 0))) % programs.size()];
            if (!StartOnce(display, p, env)) {
                report.NotMeasured("first pixels of " + p.name, "no window was drawn");
                return report.Finish();
            }
            if (round < 0) {
                p.map.values.clear();
                p.pixels.values.clear();
            }
        }
    }
    const Program& minimal = programs[0];
    for (std::size_t k = 0; k < programs.size(); ++k)
        std::printf("  %s: mapped after min %.1f ms, median %.1f ms; first pixels after min %.1f ms, median %.1f ms\n",
                    programs[k].name.c_str(), programs[k].map.Min() * 1e3, programs[k].map.Median() * 1e3,
                    programs[k].pixels.Min() * 1e3, programs[k].pixels.Median() * 1e3);
    for (std::size_t k = 1; k < 3; ++k)
        report.Ratio("first pixels of " + programs[k].name + " / of a minimal Qt program", programs[k].pixels,
                     minimal.pixels, 1.3);
    return report.Finish();
}
