/*
 * Runs an Xvfb display of its own and works programs on it: xdotool finds windows, clicks and
 * types, import takes pictures, and xcb reads the focus and edits the keymap. Start() must succeed
 * first, since it sets the display that the other steps use and puts the Russian letters on spare
 * keys. Each tool run is a short process and each xcb use a fresh connection, so what lasts
 * between calls lives in the server. Waits poll through qWaitFor, which keeps the test's own
 * events running.
 */
#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace testsupport {

namespace {

// Every letter the tests type beyond the server's own keymap (Latin letters, digits and
// signs are on it already): the Russian alphabet, each lower-case letter with its
// capital on one key.
const QString OwnLetters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");

// The keysym of a character: Latin-1 as it is, everything else as its Unicode keysym.
quint32 Keysym(char32_t c)
{
    // ж (U+0436) becomes 0x01000436, while A stays 0x41.
    return c < 0x100 ? quint32(c) : 0x01000000u | quint32(c);
}

// xcb_connect gives an object even when it fails, so Ok() must be asked before use, and the
// destructor disconnects in both cases.
struct Connection {
    explicit Connection(const QString& display) : c(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    bool Ok() const { return xcb_connection_has_error(c) == 0; }
    xcb_connection_t* c;
};

// A flat table: keysym i of key code k is syms[(k - first) * perCode + i]. perCode 0 with no syms
// means that the keymap could not be read.
struct Keymap {
    xcb_keycode_t first = 0;
    int perCode = 0;
    std::vector<xcb_keysym_t> syms;  // perCode keysyms for each key code from first on
};

Keymap ReadKeymap(xcb_connection_t* c)
{
    Keymap map;
    const xcb_setup_t* setup = xcb_get_setup(c);
    map.first = setup->min_keycode;
    // Both ends count: key codes 8 to 255 make 248, which still fits the request's one byte.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, map.first, quint8(count)), nullptr);
    if (!reply)
        return map;
    map.perCode = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    // The keysyms lie inside the reply, so they are copied before it is freed.
    map.syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
    std::free(reply);
    return map;
}

}  // namespace

XSession::XSession() : xdotool_(QStandardPaths::findExecutable(QStringLiteral("xdotool"))) {}

XSession::~XSession()
{
    // Does nothing when the server was not started; otherwise the wait keeps the QProcess from
    // being destroyed while its server still runs.
    server_.kill();
    server_.waitForFinished();
}

bool XSession::Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool XSession::Start()
{
    if (!runtime_.isValid())
        return false;
    // Programs get this folder as XDG_RUNTIME_DIR, which Qt expects to be open to its owner alone.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The server picks a free display itself and writes its number once it accepts clients.
    server_.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    // -displayfd 1 sends the display number to standard output, read below. Without -noreset the
    // server would reset once its last client left, and the letters added by LoadKeymap() would be
    // lost when its connection closes.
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
    // The number may come in pieces, so the newline marks its end: "99\n" gives display ":99". A
    // server that dies ends the loop early.
    while (!out.contains('\n') && clock.elapsed() < 30000 && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(1000);
        out += server_.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (number.isEmpty())
        return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return LoadKeymap();
}

bool XSession::LoadKeymap()
{
    Connection x(display_);
    if (!x.Ok())
        return false;
    const Keymap map = ReadKeymap(x.c);
    // A letter needs two levels on its key: the small one plain, the capital with Shift.
    if (map.perCode < 2)
        return false;
    // Key codes with no keysym, or only media and vendor keys (which no test presses), are
    // spare: each letter gets one, for good.
    std::vector<xcb_keycode_t> spare;
    // code counts from the first key code: with first 8 and perCode 4, code 2 covers entries 8 to
    // 11 and stands for key code 10.
    for (std::size_t code = 0; code * map.perCode < map.syms.size(); ++code) {
        bool empty = true;
        for (int i = 0; i < map.perCode; ++i) {
            const xcb_keysym_t sym = map.syms[code * map.perCode + i];
            empty = empty && (sym == 0 || (sym & 0xFFFF0000u) == 0x10080000u);
        }
        if (empty)
            spare.push_back(xcb_keycode_t(map.first + code));
    }
    const QList<uint> letters = OwnLetters.toUcs4();
    // The 33 letters need 33 spare keys; with fewer, nothing has been changed yet.
    if (spare.size() < std::size_t(letters.size()))
        return false;
    for (int i = 0; i < letters.size(); ++i) {
        std::vector<xcb_keysym_t> syms(std::size_t(map.perCode), 0);
        syms[0] = Keysym(letters[i]);
        syms[1] = Keysym(QChar::toUpper(letters[i]));
        xcb_void_cookie_t done =
            xcb_change_keyboard_mapping_checked(x.c, 1, spare[std::size_t(i)], quint8(map.perCode), syms.data());
        // The check waits for the server, so the change is in force, or its error known, before
        // the next one.
        if (xcb_generic_error_t* error = xcb_request_check(x.c, done)) {
            std::free(error);
            return false;
        }
    }
    // Read back over a new connection, to confirm that the server holds both cases of the letters.
    return OnKeymap(OwnLetters + OwnLetters.toUpper());
}

// An unread keymap leaves syms empty, so the loop ends at once and any text but an empty one is
// refused.
bool XSession::OnKeymap(const QString& text) const
{
    Connection x(display_);
    if (!x.Ok())
        return false;
    const Keymap map = ReadKeymap(x.c);
    QSet<quint32> held;
    for (std::size_t code = 0; code * map.perCode < map.syms.size(); ++code)
        for (int i = 0; i < 2 && i < map.perCode; ++i)  // the levels without and with Shift
            held.insert(map.syms[code * map.perCode + i]);
    for (const uint c : text.toUcs4())
        if (!held.contains(Keysym(c)))
            return false;
    return true;
}

// 0 means that the focus could not be read; X also uses it for no focus, and no real window has
// that id.
quint32 XSession::FocusWindow() const
{
    Connection x(display_);
    if (!x.Ok())
        return 0;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr);
    if (!reply)
        return 0;
    const quint32 focus = reply->focus;
    std::free(reply);
    return focus;
}

// Starts from the test's own environment but forces the xcb platform, as the test itself may run
// on another one. XAUTHORITY goes because it concerns the surrounding session's display, not this
// server.
QProcessEnvironment XSession::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

// Blocks until xdotool ends. A time-out and a command that prints nothing both give an empty
// string.
QString XSession::Xdo(const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(xdotool_, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString XSession::Window(const QString& caption) const
{
    // xdotool takes the name as a regular expression. The anchors keep "Zorvin" from matching a
    // longer caption, and escaping keeps the dot in "Выбор теста." a plain dot.
    const QString pattern = QStringLiteral("^") + QRegularExpression::escape(caption) + QStringLiteral("$");
    // Ids come one per line; the first is taken when several windows share the caption.
    return Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(u'\n', 0, 0);
}

QString XSession::WaitForWindow(const QString& caption, int timeoutMs) const
{
    QString id;
    return QTest::qWaitFor([&] { return !(id = Window(caption)).isEmpty(); }, timeoutMs) ? id : QString();
}

bool XSession::WaitForNoWindow(const QString& caption, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return Window(caption).isEmpty(); }, timeoutMs);
}

// Move and click go in one xdotool run; the place counts from the window's top left corner, not
// the screen's.
void XSession::Click(const QString& window, QPoint place) const
{
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(place.x()),
         QString::number(place.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void XSession::DoubleClick(const QString& window, QPoint place) const
{
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(place.x()),
         QString::number(place.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
         QStringLiteral("1")});
}

bool XSession::TypeInto(const QString& window, QPoint place, const QString& text) const
{
    // Checked before the click, so a text with a character that has no key leaves the window
    // untouched.
    if (!OnKeymap(text))
        return false;
    Click(window, place);
    // A Qt window takes the keyboard focus when it handles a click on it (no window
    // manager does it here): from then on every key goes to it, after the click.
    const quint32 id = window.toUInt();
    if (!QTest::qWaitFor([&] { return FocusWindow() == id; }, 30000))
        return false;
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    // The keys have been sent; the program may still be handling them, and xdotool's own result is
    // not looked at.
    return true;
}

bool XSession::CanGrab()
{
    return !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
}

QImage XSession::Grab(const QString& window) const
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(QStandardPaths::findExecutable(QStringLiteral("import")),
            {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

bool XSession::WaitForChange(const QString& window, const QRect& area, int timeoutMs) const
{
    // A failed grab is a null image, and so is its copy, so there is nothing to compare with.
    const QImage before = Grab(window).copy(area);
    if (before.isNull())
        return false;
    return QTest::qWaitFor(
        [&] {
            const QImage now = Grab(window).copy(area);
            // A grab that fails during the wait does not count as a change.
            return !now.isNull() && now != before;
        },
        timeoutMs);
}

// Returns without waiting, so the caller must wait for the start. The program's errors appear
// among the test's own, while its standard output is dropped.
std::unique_ptr<QProcess> XSession::Start(const QString& program) const
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Environment());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(program, {});
    return p;
}

bool CopyProgram(const QString& program, const QString& folder)
{
    const QString target = folder + u'/' + QFileInfo(program).fileName();
    // QFile::copy does not overwrite, so an earlier copy must go first; that none is there does
    // not matter.
    QFile::remove(target);
    return QFile::copy(program, target) && QFile::setPermissions(target, QFile::permissions(program));
}

}  // namespace testsupport
