// A person's first run: velta-host on a virtual X display shows the billing
// console; a picture of the screen is taken and must not be blank.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>

#include <X11/Xlib.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "Process.h"

namespace velta::test {
namespace {

namespace fs = std::filesystem;

// The screen of Xvfb's -fbdir file, an XWD image of a 24-bit display.
QImage ReadXwd(const std::string& path) {
    const std::string bytes = ReadFile(path);
    auto field = [&bytes](int index) -> quint32 {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    };
    if (bytes.size() < 100)
        return {};
    const quint32 headerSize = field(0), width = field(4), height = field(5);
    const quint32 byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const quint32 colors = field(19);
    const std::size_t start = headerSize + colors * 12;
    if (bitsPerPixel != 32 || bytes.size() < start + std::size_t(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const unsigned char*>(bytes.data()) + start +
                           std::size_t(y) * bytesPerLine;
        for (quint32 x = 0; x < width; ++x) {
            const unsigned char* px = line + x * 4;
            const quint32 value =
                byteOrder == 0 ? quint32(px[0]) | (quint32(px[1]) << 8) | (quint32(px[2]) << 16)
                               : (quint32(px[1]) << 16) | (quint32(px[2]) << 8) | px[3];
            image.setPixel(int(x), int(y), 0xFF000000u | value);
        }
    }
    return image;
}

// The person closes every window on the display from its title bar (the
// window manager's WM_DELETE_WINDOW); the number of windows asked.
int CloseWindows(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr)
        return 0;
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    Window root = DefaultRootWindow(x), rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(x, root, &rootReturn, &parent, &children, &count);
    int asked = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, children[i], False, NoEventMask, &event);
        ++asked;
    }
    XFree(children);
    XFlush(x);
    XCloseDisplay(x);
    return asked;
}

// A file descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A virtual screen whose frame buffer is the file DIR/Xvfb_screen0. Xvfb picks
// a free display and writes its number, then a line end, to a pipe
// (-displayfd); the pipe's reading end stays open while the server runs, so
// that no write of Xvfb meets a closed pipe (which ends it with "Cannot write
// display number to fd N").
struct VirtualScreen {
    Descriptor names;  // closed after the server has ended
    std::unique_ptr<Process> xvfb;
    std::string display;  // ":N"
    std::string log;      // what every attempt wrote
};

// One attempt: the server taking connections, or nullptr (its log tells why).
std::unique_ptr<VirtualScreen> TryXvfb(const fs::path& dir, const std::string& logFile) {
    int ends[2];
    if (pipe(ends) != 0)
        return nullptr;
    auto screen = std::make_unique<VirtualScreen>();
    screen->names.Reset(ends[0]);
    Descriptor writing(ends[1]);
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);  // the server inherits only the writing end
    screen->xvfb = std::make_unique<Process>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", std::to_string(ends[1]), "-screen", "0",
                                 "1024x768x24", "-fbdir", dir.string(), "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, logFile);
    writing.Reset();
    // The number up to its line end; a loaded machine may take long.
    std::string number;
    const auto named = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < named) {
        pollfd readable{screen->names.Get(), POLLIN, 0};
        const int ready = poll(&readable, 1, 200);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return nullptr;
        if (ready == 0) {
            if (!screen->xvfb->Running())
                return nullptr;
            continue;
        }
        char part[16];
        const ssize_t n = read(screen->names.Get(), part, sizeof part);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nullptr;  // the server ended without a display
        number.append(part, static_cast<std::size_t>(n));
    }
    if (number.find('\n') == std::string::npos)
        return nullptr;
    screen->display = ":" + number.substr(0, number.find('\n'));
    const auto open = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < open && screen->xvfb->Running()) {
        if (Display* probe = XOpenDisplay(screen->display.c_str())) {
            XCloseDisplay(probe);
            return screen;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

// Tried a few times: other servers starting at once may take the display
// Xvfb meant to take. The last failure's log when none starts.
std::unique_ptr<VirtualScreen> StartXvfb(const fs::path& dir, std::string& log) {
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const std::string logFile = (dir / ("xvfb-" + std::to_string(attempt) + ".log")).string();
        if (auto screen = TryXvfb(dir, logFile))
            return screen;
        log = ReadFile(logFile);
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
    return nullptr;
}

int DistinctColors(const QImage& image) {
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colors.insert(image.pixel(x, y));
    }
    return int(colors.size());
}

TEST(ScreenshotTest, TheConsoleAppearsOnAVirtualDisplayModalAndModeless) {
    // A private folder for the frame buffer, the logs and the host's files.
    std::string pattern = (fs::temp_directory_path() / "velta-screen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    struct Removal {
        fs::path dir;
        ~Removal() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } removal{dir};

    {
        std::string log;
        std::unique_ptr<VirtualScreen> xvfb = StartXvfb(dir, log);
        ASSERT_TRUE(xvfb) << log;
        const std::string display = xvfb->display;

        const std::string screen = (dir / "Xvfb_screen0").string();
        // The console run modally (the host waits in executa_faturamento),
        // then modeless (the host runs its own message loop meanwhile).
        for (const char* mode : {"modal", "modeless"}) {
            SCOPED_TRACE(mode);
            EXPECT_LE(DistinctColors(ReadXwd(screen)), 1);
            const std::vector<std::string> options = std::string(mode) == "modeless"
                                                         ? std::vector<std::string>{"--modeless"}
                                                         : std::vector<std::string>{};
            Process host(VELTA_HOST_PROGRAM, options,
                         {{"DISPLAY", display},
                          {"QT_QPA_PLATFORM", ""},
                          {"VELTA_UI", ""},
                          {"VELTA_UI_TRANSCRIPT", ""},
                          {"TMPDIR", dir.string()}},
                         (dir / "host.log").string());

            // Waits for the console: the screen is no longer one colour.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < end && host.Running() &&
                   DistinctColors(ReadXwd(screen)) <= 3)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const QImage shot = ReadXwd(screen);
            ASSERT_TRUE(host.Running()) << ReadFile((dir / "host.log").string());
            const fs::path pictures = fs::path(VELTA_BINARY_DIR) / "test-output" / "velta-host";
            fs::create_directories(pictures);
            shot.save(QString::fromStdString(
                (pictures / ("console-" + std::string(mode) + ".png")).string()));

            EXPECT_GT(DistinctColors(shot), 3) << ReadFile((dir / "host.log").string());
            // The maximised console covers the screen, its white tool bar on top.
            EXPECT_EQ(shot.pixel(shot.width() - 10, 10), qRgb(255, 255, 255));
            // (The screen behind it is black; the console's pages fill it.)
            EXPECT_NE(shot.pixel(shot.width() / 4, shot.height() * 3 / 4), qRgb(0, 0, 0));

            // Closing the console ends the run: the library is released and
            // unloaded, the host ends well and removes its demo database.
            // The console's window, and any box it may have open on top.
            EXPECT_GE(CloseWindows(display), 1);
            EXPECT_EQ(host.Wait(std::chrono::seconds(20)), 0)
                << ReadFile((dir / "host.log").string());
            for (const auto& entry : fs::directory_iterator(dir))
                EXPECT_EQ(entry.path().filename().string().rfind("velta-demo-", 0),
                          std::string::npos)
                    << entry.path();
            // The closed window leaves the screen.
            const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < gone && DistinctColors(ReadXwd(screen)) > 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

}  // namespace
}  // namespace velta::test
