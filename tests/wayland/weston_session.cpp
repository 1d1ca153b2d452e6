/*
 * Runs a headless Weston inside a temporary folder for as long as the object lives, and takes
 * pictures of its output. The constructor makes the folders, starts the compositor and waits until
 * a probe connection succeeds. ready_ is assigned last, so every early return leaves the session
 * not ready. The probe, the client variables and the screenshooter share runtime_ and socket_, and
 * so reach the same compositor.
 */
#include "tests/wayland/weston_session.h"

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/gui/support/gui_session.h"
#include "tests/support/media_tools.h"

namespace fs = std::filesystem;

namespace orvanta::test {

namespace {
constexpr int kStartTimeoutMs = 30000;
constexpr int kShotTimeoutMs = 30000;
}  // namespace

WestonSession::WestonSession()
{
    // mkdtemp replaces the X's in place, so pattern names a real folder only after success. On
    // failure root_ stays empty, which the destructor tests.
    std::string pattern = (fs::temp_directory_path() / "orvanta-weston-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    root_ = pattern;
    // mkdtemp makes the folder 0700, as a runtime folder must be.
    std::string runtime = root_ + "/runtime-XXXXXX";
    if (mkdtemp(runtime.data()) == nullptr)
        return;
    runtime_ = runtime;
    fs::create_directories(root_ + "/shots");
    // --debug lets the screenshooter take pictures; --use-pixman gives the
    // headless output real pixels to take.
    const std::vector<std::string> argv = {
        "/usr/bin/weston", "--backend=headless-backend.so", "--use-pixman", "--no-config",
        "--width=" + std::to_string(kWidth), "--height=" + std::to_string(kHeight), "--socket=" + socket_,
        "--idle-time=0", "--debug", "--log=" + root_ + "/weston.log"};
    if (!weston_.Start(argv, gui::EnvironmentWith({"XDG_RUNTIME_DIR=" + runtime_}, ForeignVariables()), root_,
                       root_ + "/weston.out"))
        return;
    // The wait also ends when Weston exits early, so Running() is asked again to tell that from an
    // accepted connection.
    ready_ = gui::WaitUntil([&] { return !weston_.Running() || Accepts(); }, kStartTimeoutMs) && weston_.Running();
}

WestonSession::~WestonSession()
{
    // Weston is stopped before its folder, with socket and logs, is removed. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    weston_.Stop();
    if (!root_.empty()) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

std::vector<std::string> WestonSession::ClientVariables() const
{
    return {"XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_, "QT_QPA_PLATFORM=wayland"};
}

std::vector<std::string> WestonSession::ForeignVariables()
{
    return {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "QT_QPA_PLATFORMTHEME"};
}

// A client could connect: the socket is bound and listened on.
bool WestonSession::Accepts() const
{
    const std::string path = runtime_ + "/" + socket_;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte must stay for the terminating zero: copy() writes none, and the zeroed address
    // supplies it.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    path.copy(address.sun_path, path.size());
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

QImage WestonSession::Screenshot()
{
    if (!ready_)
        return {};
    const std::string shots = root_ + "/shots";
    gui::ChildProcess shooter;
    const std::vector<std::string> env =
        gui::EnvironmentWith({"XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_}, ForeignVariables());
    if (!shooter.Start({"/usr/bin/weston-screenshooter"}, env, shots, root_ + "/shooter.log"))
        return {};
    gui::WaitUntil([&] { return !shooter.Running(); }, kShotTimeoutMs);
    shooter.Stop();
    QImage shot;
    std::error_code ec;
    // Every entry is removed, also those not loaded, so the next call finds only its own picture.
    for (const auto& entry : fs::directory_iterator(shots, ec)) {
        if (entry.path().extension() == ".png" && shot.isNull())
            shot.load(QString::fromStdString(entry.path().string()));
        fs::remove(entry.path(), ec);
    }
    // A null image stays null through the conversion.
    return shot.convertToFormat(QImage::Format_RGB32);
}

std::string WestonSession::Log() const
{
    return ReadFile(root_ + "/weston.log") + ReadFile(root_ + "/weston.out") + ReadFile(root_ + "/shooter.log");
}

}  // namespace orvanta::test
