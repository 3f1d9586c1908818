#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velta::os {

enum class SerialParity { None, Even, Odd, Mark, Space };
enum class SerialStopBits { One, OneAndHalf, Two };
enum class SerialFlow { None, Hardware, XonXoff };

// How a serial port is set up. An empty optional keeps what the device has.
struct SerialSettings {
    std::string port = "COM2";
    std::optional<int> baud = 2400;
    std::optional<int> dataBits = 7;
    SerialStopBits stopBits = SerialStopBits::One;
    SerialParity parity = SerialParity::None;
    std::optional<SerialFlow> flow = SerialFlow::None;
};

// The device of a port name. The environment variable VELTA_SERIAL_<NAME>
// (the name upper-cased, e.g. VELTA_SERIAL_COM2) names it when set; else
// "COMn" is the system's n-th serial device (/dev/ttyS<n-1>). Any other name
// raises: a port name never becomes a path by itself.
std::string SerialDevicePath(std::string_view portName);

// A serial port over termios, opened without blocking reads; the caller
// polls it (the user-interface loop's timer), no thread is started.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port and applies the settings; raises on any failure and
    // leaves the port closed. An open port is closed first.
    void Open(const SerialSettings& settings);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const SerialSettings& Settings() const { return settings_; }

    // What has arrived since the last call; empty when nothing has.
    std::string ReadAvailable();

private:
    int fd_ = -1;
    SerialSettings settings_;
};

// Cuts a byte stream into packets between a start and a stop string; the
// packet excludes both. An empty start string makes every stop string end a
// packet (lines). Bytes before a start string are dropped. A packet longer
// than `maxPacket` bytes is dropped whole, however long it runs, and the
// framer starts again at the next start string (lines: after the next stop
// string), so a device that never ends a frame holds no more than that.
class SerialFramer {
public:
    static constexpr std::size_t kMaxPacket = 256;

    SerialFramer(std::string start, std::string stop, std::size_t maxPacket = kMaxPacket);
    std::vector<std::string> Feed(std::string_view bytes);
    // The packets dropped for their length so far.
    std::size_t Dropped() const { return dropped_; }

private:
    std::string start_;
    std::string stop_;
    std::size_t max_;
    std::string buffer_;
    bool inPacket_ = false;
    bool skipping_ = false;  // the rest of an overlong line, up to its stop
    std::size_t dropped_ = 0;
};

}  // namespace velta::os
