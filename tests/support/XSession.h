#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// An X server of the test's own (Xvfb) with xdotool, for tests that drive a real program
// as its user would: find its windows by their captions, click places given in twips,
// type text (Cyrillic included). Without a window manager a window stays at the
// geometry the program gives it, so places follow from the twips layout.
class XSession {
public:
    XSession();
    ~XSession();

    // False when Xvfb or xdotool is not installed (the caller skips) or the server does
    // not start (the caller fails).
    static bool Available();
    bool Start();

    QString Display() const { return display_; }
    // The environment of a program on this server: DISPLAY, the xcb platform, a private
    // runtime folder.
    QProcessEnvironment Environment() const;

    // Runs xdotool; its output without the line end, empty after a failure.
    QString Xdo(const QStringList& args) const;
    // The first visible window of exactly this caption, or empty.
    QString Window(const QString& caption) const;
    QString WaitForWindow(const QString& caption, int timeoutMs = 30000) const;
    bool WaitForNoWindow(const QString& caption, int timeoutMs = 30000) const;
    // A left click at a place in twips inside a window, a few pixels into the control.
    void Click(const QString& window, int leftTw, int topTw, int dx = 10, int dy = 8) const;
    void DoubleClick(const QString& window, int leftTw, int topTw, int dx = 10, int dy = 8) const;
    void Type(const QString& text) const;

    // Starts a program on this server; its output goes nowhere, its errors to the test's.
    std::unique_ptr<QProcess> Start(const QString& program) const;

private:
    QProcess server_;
    QString display_;
    QString xdotool_;
    QTemporaryDir runtime_;
};

// Copies a built program into a program folder of a test (its own folder is its
// program folder); false when it could not be copied.
bool CopyProgram(const QString& program, const QString& folder);

}  // namespace testsupport
