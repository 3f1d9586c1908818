#pragma once

// A zip archive written entry by entry: each file deflated (zlib) under its
// own name, the archive complete when Fecha returns. An existing file of the
// archive's name is replaced.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class ArquivoZip {
public:
    // Opens (creates or truncates) the archive; raises when it cannot.
    explicit ArquivoZip(const std::string& caminho);
    // Closes the archive when Fecha was not called (the archive is then
    // complete but may lack what failed to be added).
    ~ArquivoZip();
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    // Adds the bytes under `nome` (deflated).
    void Adiciona(std::string_view nome, std::string_view conteudo);
    // Adds the file at `caminho` under `nome`.
    void AdicionaArquivo(std::string_view nome, const std::string& caminho);
    // Writes the central directory and closes the file.
    void Fecha();

private:
    struct Entrada {
        std::string nome;
        std::uint32_t crc = 0;
        std::uint32_t comprimido = 0;
        std::uint32_t tamanho = 0;
        std::uint32_t posicao = 0;
    };
    std::string caminho_;
    std::ofstream saida_;
    std::vector<Entrada> entradas_;
    std::uint16_t hora_ = 0;
    std::uint16_t data_ = 0;
    bool fechado_ = false;
};
