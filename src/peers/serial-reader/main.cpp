// velta-serial-reader-peer [--lines] [--input FILE] [--lines-input FILE]
//                          [--ready-file FILE]
//
// Stands in for a serial reader of a workstation: opens a pseudo-terminal,
// prints the path of its device side ("device /dev/pts/N"; also written to
// the ready file) and, for every line read from the input (standard input
// or FILE, a FIFO opened so that writers may come and go), writes one frame
// to the device: 0x02 LINE 0x03 for a cheque reader (LINE is the cheque's
// magnetic line with its "<" and ":" markers), or LINE CR LF with --lines (a
// barcode reader). With --lines-input a second FIFO feeds the same device
// with barcode lines (LINE CR LF): one reader on the workstation that reads
// both cheques and slips. Runs until it is stopped by a signal.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Falha(const std::string& texto) {
    std::cerr << "velta-serial-reader-peer: " << texto << "\n";
    return 2;
}

bool EscreveTudo(int fd, const std::string& bytes) {
    std::size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0)
            return false;
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool linhas = false;
    std::string entrada, entradaLinhas, pronto;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines")
            linhas = true;
        else if (a == "--input" && i + 1 < argc)
            entrada = argv[++i];
        else if (a == "--lines-input" && i + 1 < argc)
            entradaLinhas = argv[++i];
        else if (a == "--ready-file" && i + 1 < argc)
            pronto = argv[++i];
        else
            return Falha(
                "usage: [--lines] [--input FILE] [--lines-input FILE] [--ready-file FILE]");
    }

    int mestre = -1, escravo = -1;
    char nome[256] = {};
    if (::openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
        return Falha(std::string("openpty: ") + std::strerror(errno));
    // The device side stays open here too, raw, so that the reader's
    // program may open and close it without losing the terminal.
    termios t{};
    ::tcgetattr(escravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(escravo, TCSANOW, &t);

    std::cout << "device " << nome << std::endl;
    if (!pronto.empty()) {
        const std::string temporario = pronto + ".tmp";
        {
            std::ofstream out(temporario);
            out << nome << "\n";
        }
        if (std::rename(temporario.c_str(), pronto.c_str()) != 0)
            return Falha("cannot write " + pronto);
    }

    // Each input with the framing of its lines.
    struct Entrada {
        int fd;
        bool linhas;
        std::string pendente;
    };
    std::vector<Entrada> entradas;
    const auto abre = [&](const std::string& caminho, bool comLinhas) {
        // Read and write: a FIFO then never reads as ended between writers.
        const int fd = ::open(caminho.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        entradas.push_back({fd, comLinhas, {}});
        return true;
    };
    if (entrada.empty())
        entradas.push_back({STDIN_FILENO, linhas, {}});
    else if (!abre(entrada, linhas))
        return Falha("cannot open " + entrada + ": " + std::strerror(errno));
    if (!entradaLinhas.empty() && !abre(entradaLinhas, true))
        return Falha("cannot open " + entradaLinhas + ": " + std::strerror(errno));

    char buffer[1024];
    while (!entradas.empty()) {
        std::vector<pollfd> fds;
        for (const Entrada& e : entradas)
            fds.push_back({e.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return Falha(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0)
                continue;
            Entrada& e = entradas[i];
            const ssize_t n = ::read(e.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                entradas.erase(entradas.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            e.pendente.append(buffer, static_cast<std::size_t>(n));
            std::size_t fim;
            while ((fim = e.pendente.find('\n')) != std::string::npos) {
                std::string linha = e.pendente.substr(0, fim);
                e.pendente.erase(0, fim + 1);
                if (!linha.empty() && linha.back() == '\r')
                    linha.pop_back();
                const std::string quadro = e.linhas ? linha + "\r\n" : "\x02" + linha + "\x03";
                if (!EscreveTudo(mestre, quadro))
                    return Falha(std::string("write: ") + std::strerror(errno));
            }
        }
    }
    // Input ended: the device stays until the peer is stopped.
    for (;;)
        ::pause();
}
