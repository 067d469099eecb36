#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// An X server of the test's own (Xvfb) with xdotool, for tests that drive a real program
// as its user would: find its windows by their captions, click places, type text
// (Cyrillic included). Without a window manager a window stays at the geometry the
// program gives it, so places follow from the program's own layout.
//
// Keys never get lost: before any program starts, the server's keymap gets a key of its
// own for every letter the tests type (Russian letters on spare key codes). xdotool then
// finds each character on the keymap and never rebinds a key code while a program reads
// its events, which a late reader would turn into a wrong key or none.
class XSession {
public:
    XSession();
    ~XSession();

    // False when Xvfb or xdotool is not installed (the caller skips) or the server does
    // not start or its keymap cannot be set (the caller fails).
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
    // A left click at a place (pixels) inside a window.
    void Click(const QString& window, QPoint place) const;
    void DoubleClick(const QString& window, QPoint place) const;

    // True when every character of the text has a key of its own on the keymap.
    bool OnKeymap(const QString& text) const;
    // Clicks a place of a window (a text box), waits until the window has the keyboard
    // focus, and types the text. False, without typing, when the focus does not come or
    // a character has no key of its own.
    bool TypeInto(const QString& window, QPoint place, const QString& text) const;

    // What a window shows now, as the server has it (ImageMagick's import); a null
    // picture when it cannot be taken.
    static bool CanGrab();
    QImage Grab(const QString& window) const;
    // Waits until the part of the window changes from what it shows when called (a
    // countdown ticking, a text appearing).
    bool WaitForChange(const QString& window, const QRect& area, int timeoutMs = 30000) const;

    // Starts a program on this server; its output goes nowhere, its errors to the test's.
    std::unique_ptr<QProcess> Start(const QString& program) const;

private:
    bool LoadKeymap();
    // The window that has the keyboard focus (X window id), 0 when none.
    quint32 FocusWindow() const;

    QProcess server_;
    QString display_;
    QString xdotool_;
    QTemporaryDir runtime_;
};

// Copies a built program into a program folder of a test (its own folder is its
// program folder); false when it could not be copied.
bool CopyProgram(const QString& program, const QString& folder);

}  // namespace testsupport
