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
        ASSERT_EQ(peer.Address().rfind("/dev/", 0), 0u) << peer.Address();

        setenv("VELTA_SERIAL_COM2", peer.Address().c_str(), 1);
        velta::os::SerialPort porta;
        porta.Open(velta::os::SerialSettings{});
        unsetenv("VELTA_SERIAL_COM2");
        const int escrita = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(escrita, 0);
        const std::string linha = "<23712344<0180045675>60000987654X:\n";
        ASSERT_EQ(::write(escrita, linha.data(), linha.size()), static_cast<ssize_t>(linha.size()));
        ::close(escrita);
        EXPECT_EQ(Espera(porta, c.esperado.size()), c.esperado);
    }
}

}  // namespace
