/*
 * Runs a private Xvfb server and drives programs on it through xdotool. Start() launches the
 * server and learns its display number, which Environment() then hands to xdotool and to the
 * programs under test, so it has to succeed before anything is launched or searched for. Searches,
 * clicks and typing go through Xdo(), which runs one short-lived xdotool process per call.
 * CopyProgram() stands apart and needs no server.
 */
#include "tests/support/XSession.h"

#include "forms/Twips.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace testsupport {

XSession::XSession() : xdotool_(QStandardPaths::findExecutable(QStringLiteral("xdotool"))) {}

XSession::~XSession()
{
    // This body runs before the members are destroyed, so the server is dead and reaped by the
    // time runtime_ deletes its folder.
    server_.kill();
    server_.waitForFinished();
}

bool XSession::Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool XSession::Start()
{
    if (!runtime_.isValid())
        return false;
    // An XDG runtime folder has to be open to its owner alone.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The server picks a free display itself and writes its number once it accepts clients.
    server_.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    // "-displayfd 1" sends the number to standard output, which server_ pipes here. "-noreset"
    // keeps the server from resetting when its last client, perhaps a single xdotool run,
    // disconnects.
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    if (!server_.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // The number may arrive in pieces, so a line end marks it complete. Waiting in steps of a
    // second lets the loop notice the deadline or the server's exit.
    while (!out.contains('\n') && clock.elapsed() < 30000 && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(1000);
        out += server_.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (number.isEmpty())
        return false;
    // Output "99\n" becomes the display name ":99".
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

QProcessEnvironment XSession::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // display_ stays empty until Start() has succeeded.
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // The outer session's cookie file does not belong to this server.
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

QString XSession::Xdo(const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(xdotool_, args);
    // If xdotool cannot start, the wait ends at once; after a timeout, destroying p kills it.
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString XSession::Window(const QString& caption) const
{
    // xdotool reads the name as a regular expression: "a.b" becomes "^a\.b$", so neither "axb" nor
    // "a.b 2" matches.
    const QString pattern = QStringLiteral("^") + QRegularExpression::escape(caption) + QStringLiteral("$");
    return Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(u'\n', 0, 0);
}

QString XSession::WaitForWindow(const QString& caption, int timeoutMs) const
{
    QString id;
    // The condition stores the window it found, so no second search is needed after the wait.
    return QTest::qWaitFor([&] { return !(id = Window(caption)).isEmpty(); }, timeoutMs) ? id : QString();
}

bool XSession::WaitForNoWindow(const QString& caption, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return Window(caption).isEmpty(); }, timeoutMs);
}

void XSession::Click(const QString& window, int leftTw, int topTw, int dx, int dy) const
{
    // dx and dy are pixels, added after the twips are converted.
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(forms::Px(leftTw) + dx),
         QString::number(forms::Px(topTw) + dy), QStringLiteral("click"), QStringLiteral("1")});
}

void XSession::DoubleClick(const QString& window, int leftTw, int topTw, int dx, int dy) const
{
    // One xdotool run sends both clicks; two Click() calls would put a process start between them
    // and could miss the double-click interval.
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(forms::Px(leftTw) + dx),
         QString::number(forms::Px(topTw) + dy), QStringLiteral("click"), QStringLiteral("--repeat"),
         QStringLiteral("2"), QStringLiteral("1")});
}

void XSession::Type(const QString& text) const
{
    // No window is named, so the keys go to whichever one has the focus.
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
}

std::unique_ptr<QProcess> XSession::Start(const QString& program) const
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Environment());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    // Does not wait for the program to come up. The caller owns the process, and destroying it
    // kills a program that still runs.
    p->start(program, {});
    return p;
}

bool CopyProgram(const QString& program, const QString& folder)
{
    const QString target = folder + u'/' + QFileInfo(program).fileName();
    // QFile::copy() refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    return QFile::copy(program, target) && QFile::setPermissions(target, QFile::permissions(program));
}

}  // namespace testsupport
