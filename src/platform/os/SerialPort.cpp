#include "platform/os/SerialPort.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/os/SerialCustomBaud.h"
#include "platform/os/SerialTermios.h"
#include "platform/os/Workstation.h"

namespace velta::os {

namespace {

std::runtime_error PortError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

std::optional<speed_t> StandardSpeed(int baud) {
    switch (baud) {
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        default:
            return std::nullopt;
    }
}

tcflag_t CharacterSize(int bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

void Configure(int fd, const SerialSettings& s) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        throw PortError("tcgetattr");
    ApplySerialSettings(t, s);
    if (::tcsetattr(fd, TCSANOW, &t) != 0)
        throw PortError("tcsetattr");
    if (s.baud && *s.baud == 14400)
        SetCustomBaud(fd, 14400);
}

}  // namespace

void ApplySerialSettings(termios& t, const SerialSettings& s) {
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~HUPCL;  // DTR and RTS are not raised by us
    if (s.dataBits) {
        t.c_cflag &= ~CSIZE;
        t.c_cflag |= CharacterSize(*s.dataBits);
    }
    // termios knows one or two stop bits: one and a half is sent as two.
    if (s.stopBits == SerialStopBits::One)
        t.c_cflag &= ~CSTOPB;
    else
        t.c_cflag |= CSTOPB;
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    t.c_iflag &= ~(INPCK | ISTRIP);
    switch (s.parity) {
        case SerialParity::None:
            break;
        case SerialParity::Even:
            t.c_cflag |= PARENB;
            break;
        case SerialParity::Odd:
            t.c_cflag |= PARENB | PARODD;
            break;
        case SerialParity::Mark:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case SerialParity::Space:
            t.c_cflag |= PARENB | CMSPAR;
            break;
    }
    if (s.flow) {
        t.c_cflag &= ~CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (*s.flow == SerialFlow::Hardware)
            t.c_cflag |= CRTSCTS;
        else if (*s.flow == SerialFlow::XonXoff)
            t.c_iflag |= IXON | IXOFF;
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (s.baud) {
        if (const auto speed = StandardSpeed(*s.baud)) {
            ::cfsetispeed(&t, *speed);
            ::cfsetospeed(&t, *speed);
        } else if (*s.baud != 14400) {
            throw std::runtime_error("Velocidade não suportada: " + std::to_string(*s.baud));
        }
    }
}

std::string SerialDevicePath(std::string_view portName) {
    std::string key;
    for (const char c : portName) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            throw std::runtime_error("Porta serial inválida: " + std::string(portName));
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (key.empty())
        throw std::runtime_error("Porta serial não informada");
    if (std::string mapped = GetEnvironmentVariable("VELTA_SERIAL_" + key); !mapped.empty())
        return mapped;
    if (key.size() > 3 && key.compare(0, 3, "COM") == 0 &&
        key.find_first_not_of("0123456789", 3) == std::string::npos) {
        const int n = std::stoi(key.substr(3));
        if (n >= 1 && n <= 256)
            return "/dev/ttyS" + std::to_string(n - 1);
    }
    throw std::runtime_error("Porta serial inválida: " + std::string(portName));
}

SerialPort::~SerialPort() {
    Close();
}

void SerialPort::Open(const SerialSettings& settings) {
    Close();
    const std::string path = SerialDevicePath(settings.port);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw PortError("open " + path);
    try {
        if (!::isatty(fd))
            throw std::runtime_error(path + " não é uma porta serial");
        Configure(fd, settings);
    } catch (...) {
        ::close(fd);
        throw;
    }
    fd_ = fd;
    settings_ = settings;
}

void SerialPort::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string SerialPort::ReadAvailable() {
    std::string out;
    if (fd_ < 0)
        return out;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO)
            throw PortError("read");
        break;
    }
    return out;
}

SerialFramer::SerialFramer(std::string start, std::string stop, std::size_t maxPacket)
    : start_(std::move(start)), stop_(std::move(stop)), max_(maxPacket) {
    if (stop_.empty())
        throw std::invalid_argument("SerialFramer: stop string required");
}

std::vector<std::string> SerialFramer::Feed(std::string_view bytes) {
    buffer_.append(bytes);
    std::vector<std::string> packets;
    // What may be kept of a text that does not hold `s`: a tail that may
    // begin it.
    const auto keepTail = [this](const std::string& s) {
        const std::size_t keep = std::min(buffer_.size(), s.empty() ? 0 : s.size() - 1);
        buffer_.erase(0, buffer_.size() - keep);
    };
    for (;;) {
        if (skipping_) {
            const auto end = buffer_.find(stop_);
            if (end == std::string::npos) {
                keepTail(stop_);
                break;
            }
            buffer_.erase(0, end + stop_.size());
            skipping_ = false;
        }
        if (!inPacket_) {
            if (start_.empty()) {
                inPacket_ = true;
            } else {
                const auto at = buffer_.find(start_);
                if (at == std::string::npos) {
                    keepTail(start_);
                    break;
                }
                buffer_.erase(0, at + start_.size());
                inPacket_ = true;
            }
        }
        const auto end = buffer_.find(stop_);
        if (end != std::string::npos && end <= max_) {
            packets.push_back(buffer_.substr(0, end));
            buffer_.erase(0, end + stop_.size());
            inPacket_ = false;
            continue;
        }
        // Not ended yet, and it may still end within the limit.
        if (end == std::string::npos && buffer_.size() < max_ + stop_.size())
            break;
        // Overlong: dropped. A framed stream starts again at the next start
        // string, which may lie inside what was dropped (a frame that lost
        // its stop); lines skip to the end of this one.
        ++dropped_;
        inPacket_ = false;
        if (!start_.empty())
            continue;
        if (end != std::string::npos) {
            buffer_.erase(0, end + stop_.size());
        } else {
            skipping_ = true;
            keepTail(stop_);
            break;
        }
    }
    return packets;
}

}  // namespace velta::os
