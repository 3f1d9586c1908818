#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestEnvironment.h"
#include "platform/os/SerialPort.h"
#include "platform/os/SerialSettings.h"
#include "platform/os/SerialTermios.h"
#include "support/serial/PseudoTerminal.h"

namespace {

using namespace velta::os;

std::string ReadFor(SerialPort& port, std::size_t bytes) {
    std::string got;
    for (int i = 0; i < 200 && got.size() < bytes; ++i) {
        got += port.ReadAvailable();
        if (got.size() < bytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

TEST(SerialPortTest, ReadsWhatTheDeviceSendsAndCutsFrames) {
    velta::test::PseudoTerminal pty;
    ScopedEnvironment env;
    env.Set("VELTA_SERIAL_COM2", pty.DevicePath());
    SerialPort port;
    port.Open(SerialSettings{});
    ASSERT_TRUE(port.IsOpen());
    EXPECT_EQ(port.ReadAvailable(), "");

    SerialFramer framer("\x02<", ":\x03");
    pty.Send("lixo\x02<2370");
    auto packets = framer.Feed(ReadFor(port, 10));
    EXPECT_TRUE(packets.empty());
    pty.Send("0012<:\x03\x02<99:\x03");
    packets = framer.Feed(ReadFor(port, 13));
    EXPECT_EQ(packets, (std::vector<std::string>{"23700012<", "99"}));

    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortTest, LinesFramedByCrLf) {
    SerialFramer framer("", "\r\n");
    EXPECT_EQ(framer.Feed("abc\r"), std::vector<std::string>{});
    EXPECT_EQ(framer.Feed("\ndef\r\n"), (std::vector<std::string>{"abc", "def"}));
}

TEST(SerialPortTest, AFrameThatNeverEndsIsDroppedAtItsLimitAndTheNextOneRead) {
    // A frame of 256 bytes is read; one byte more is dropped, however long
    // it runs, and nothing of it is held.
    SerialFramer framer("\x02<", ":\x03");
    const std::string limite(SerialFramer::kMaxPacket, '1');
    EXPECT_EQ(framer.Feed("\x02<" + limite + ":\x03"), std::vector<std::string>{limite});
    EXPECT_TRUE(framer.Feed("\x02<" + limite + "2:\x03").empty());
    EXPECT_EQ(framer.Dropped(), 1u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(framer.Feed("\x02<" + std::string(1000, '7')).empty());
    EXPECT_EQ(framer.Dropped(), 1001u);
    // A frame that lost its stop: the next start inside begins a new frame.
    EXPECT_EQ(framer.Feed("\x02<" + std::string(300, '9') + "\x02<123:\x03\x02<45"),
              std::vector<std::string>{"123"});
    EXPECT_EQ(framer.Dropped(), 1002u);
    EXPECT_EQ(framer.Feed(":\x03"), std::vector<std::string>{"45"});

    // Lines: an overlong line is skipped to its end, the next one is read.
    SerialFramer linhas("", "\r\n");
    EXPECT_TRUE(linhas.Feed(std::string(5000, 'x')).empty());
    EXPECT_TRUE(linhas.Feed(std::string(5000, 'x') + "\r").empty());
    EXPECT_EQ(linhas.Feed("\nabc\r\n"), std::vector<std::string>{"abc"});
    EXPECT_EQ(linhas.Feed(std::string(300, 'y') + "\r\nok\r\n"), std::vector<std::string>{"ok"});
    EXPECT_EQ(linhas.Dropped(), 2u);
}

struct SettingsCase {
    SerialSettingsRow row;
    speed_t speed;
    tcflag_t size;
    bool twoStops;
    tcflag_t parity;  // PARENB | PARODD | CMSPAR bits expected
    bool rtscts;
    bool xonxoff;
};

TEST(SerialPortTest, StoredColumnsMakeTheTermios) {
    const SettingsCase cases[] = {
        {{"COM5", 2400, 7, 1, "Nenhum", "Nenhum"}, B2400, CS7, false, 0, false, false},
        {{"COM5", 9600, 8, 1.5, "Par", "Hardware"}, B9600, CS8, true, PARENB, true, false},
        {{"COM5", 38400, 5, 2, "Ímpar", "Software"},
         B38400,
         CS5,
         true,
         PARENB | PARODD,
         false,
         true},
        {{"COM5", 4800, 6, 0, "Marca", "Nenhum"},
         B4800,
         CS6,
         true,
         PARENB | PARODD | CMSPAR,
         false,
         false},
        {{"COM5", 19200, 8, 1, "", "Nenhum"}, B19200, CS8, false, PARENB | CMSPAR, false, false},
        // Unknown speed, data bits and flow keep what the port had.
        {{"COM5", 1200, 9, 1, "Nenhum", "Outro"}, B2400, CS7, false, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row.baud) + " " + std::string(c.row.parity));
        SerialSettings current;
        current.flow = SerialFlow::Hardware;
        const SerialSettings s = ApplySerialRow(current, c.row);
        EXPECT_EQ(s.port, "COM5");
        termios t{};
        ::cfmakeraw(&t);
        t.c_cflag |= CRTSCTS;
        ApplySerialSettings(t, s);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts);
        EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonxoff);
        EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonxoff);
    }
}

// A pseudo-terminal keeps speed, stop bits and flow control (it forces
// eight data bits and no parity itself).
TEST(SerialPortTest, OpeningSetsTheDevice) {
    velta::test::PseudoTerminal pty;
    ScopedEnvironment env;
    env.Set("VELTA_SERIAL_COM5", pty.DevicePath());
    SerialSettings s;
    s.port = "COM5";
    s.baud = 19200;
    s.stopBits = SerialStopBits::OneAndHalf;
    s.flow = SerialFlow::XonXoff;
    SerialPort port;
    port.Open(s);
    const termios t = pty.DeviceSettings();
    EXPECT_EQ(cfgetospeed(&t), B19200);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_iflag & IXON, 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_lflag & ICANON, 0u);
}

TEST(SerialPortTest, FourteenThousandFourHundredBaud) {
    velta::test::PseudoTerminal pty;
    ScopedEnvironment env;
    env.Set("VELTA_SERIAL_COM3", pty.DevicePath());
    SerialSettings s;
    s.port = "com3";
    s.baud = 14400;
    SerialPort port;
    ASSERT_NO_THROW(port.Open(s));
    EXPECT_EQ(port.Settings().baud, 14400);
}

TEST(SerialPortTest, PortNamesBecomeDevicesOnlyByRule) {
    ScopedEnvironment env;
    env.Unset("VELTA_SERIAL_COM1");
    env.Unset("VELTA_SERIAL_COM12");
    EXPECT_EQ(SerialDevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath("com12"), "/dev/ttyS11");
    for (const char* bad : {"", "../etc/passwd", "/dev/sda", "COM0", "LPT1", "COM 1"})
        EXPECT_THROW(SerialDevicePath(bad), std::runtime_error) << bad;

    env.Set("VELTA_SERIAL_COM9", "/nonexistent/tty");
    SerialPort port;
    SerialSettings s;
    s.port = "COM9";
    EXPECT_THROW(port.Open(s), std::runtime_error);
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
