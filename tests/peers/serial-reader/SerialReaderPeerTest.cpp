/*
 * Starts the reader peer as a process of its own and checks that text written to its named pipes
 * arrives framed on the serial device it announces. The pipes are made before the peer starts, as
 * it receives their paths as arguments. Its address then goes into VELTA_SERIAL_COM2 for the
 * opening of the port, and only after that is a line written and read back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/os/SerialPort.h"
#include "support/net/FakeHttpServer.h"
#include "support/net/PeerProcess.h"

namespace {

// Polls up to 400 times with pauses of 5 ms, about two seconds. On a timeout it returns what has
// come, so the comparison shows the partial text.
std::string Espera(velta::os::SerialPort& porta, std::size_t bytes) {
    std::string lido;
    for (int i = 0; i < 400 && lido.size() < bytes; ++i) {
        lido += porta.ReadAvailable();
        if (lido.size() < bytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return lido;
}

struct CasoLeitor {
    std::vector<std::string> argumentos;
    std::string esperado;
};

TEST(SerialReaderPeer, EachLineBecomesOneFrameOnTheDevice) {
    // The line break ends the input and is not passed on: by default the text goes between bytes
    // 02 and 03, with --lines it ends in CR LF.
    const CasoLeitor casos[] = {
        {{}, "\x02<23712344<0180045675>60000987654X:\x03"},
        {{"--lines"}, "<23712344<0180045675>60000987654X:\r\n"},
    };
    for (const CasoLeitor& c : casos) {
        velta::testing::TempDir dir;
        const std::string fifo = dir.File("leitor");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> args = c.argumentos;
        args.insert(args.end(), {"--input", fifo});
        velta::testing::PeerProcess peer(VELTA_SERIAL_READER_PEER, args, dir.File("ready"));
        // Looking from position 0 only makes rfind a test of the prefix.
        ASSERT_EQ(peer.Address().rfind("/dev/", 0), 0u) << peer.Address();

        setenv("VELTA_SERIAL_COM2", peer.Address().c_str(), 1);
        velta::os::SerialPort porta;
        porta.Open(velta::os::SerialSettings{});
        // Removed once the port is open, so that no later test inherits the device.
        unsetenv("VELTA_SERIAL_COM2");
        // Opening a pipe for writing blocks until a reader has it open, so this also waits for the
        // peer.
        const int escrita = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(escrita, 0);
        const std::string linha = "<23712344<0180045675>60000987654X:\n";
        ASSERT_EQ(::write(escrita, linha.data(), linha.size()), static_cast<ssize_t>(linha.size()));
        ::close(escrita);
        EXPECT_EQ(Espera(porta, c.esperado.size()), c.esperado);
    }
}

// One reader on the workstation for cheques and slips: the cheque input
// and the barcode input write to the same device, each with its framing.
TEST(SerialReaderPeer, ASecondInputFeedsTheSameDeviceWithBarcodeLines) {
    velta::testing::TempDir dir;
    const std::string cheques = dir.File("cheques");
    const std::string boletos = dir.File("boletos");
    ASSERT_EQ(::mkfifo(cheques.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(boletos.c_str(), 0600), 0);
    velta::testing::PeerProcess peer(VELTA_SERIAL_READER_PEER,
                                     {"--input", cheques, "--lines-input", boletos},
                                     dir.File("ready"));
    setenv("VELTA_SERIAL_COM2", peer.Address().c_str(), 1);
    velta::os::SerialPort porta;
    porta.Open(velta::os::SerialSettings{});
    unsetenv("VELTA_SERIAL_COM2");
    // An ASSERT in here leaves only the lambda; the test goes on to the comparison.
    const auto escreve = [](const std::string& fifo, const std::string& linha) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, linha.data(), linha.size()), static_cast<ssize_t>(linha.size()));
        ::close(fd);
    };
    // Read back before the cheque is written, because two pipes have no order between them.
    escreve(boletos, "23793381286000782713695000063305975520000828000\n");
    const std::string linha = "23793381286000782713695000063305975520000828000\r\n";
    EXPECT_EQ(Espera(porta, linha.size()), linha);
    escreve(cheques, "<23712344<0180045675>60000987654X:\n");
    const std::string cheque = "\x02<23712344<0180045675>60000987654X:\x03";
    EXPECT_EQ(Espera(porta, cheque.size()), cheque);
}

}  // namespace
