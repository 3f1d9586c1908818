// The invoices of the plant's day printed on their pre-printed form (the
// Galvorim layout of the invoiced-notes screen, 12 items a note) to the
// folder printer: every note of the day numbered, marked and its job written
// as a file. Floor: the same marks raw on sqlite3 (one transaction a note),
// the same texts placed on TextPrinter directly and the jobs' bytes written
// to files. On the file engine only: the layout's floor is raw sqlite3.
#include <filesystem>
#include <fstream>
#include <string>

#include "../printing/NotasBase.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "../support/VariavelTrocada.h"
#include "Passos.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"

namespace velta::bench::dia {

namespace {

// The layout is reached by name among the program's exports: keep it linked.
[[gnu::used]] void (*const galvorim)(void*) = &ex_ImpressaoNotaSaidaGalvorim;

int Arquivos(const std::string& pasta) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        n += e.path().extension() == ".prn";
    return n;
}

}  // namespace

Passo Formularios(int notas) {
    Passo p{"forms"};
    const PastaTemporaria pasta("impressora");
    const VariavelTrocada impressora("VELTA_PRINT_FOLDER", pasta.Caminho());
    std::unique_ptr<notas::Base> base;
    std::unique_ptr<notas::Tela> tela;
    NoPasso("forms (set-up)", [&] {
        base =
            std::make_unique<notas::Base>("ex_ImpressaoNotaSaidaGalvorim", notas::kItens, 0, notas);
        tela = std::make_unique<notas::Tela>(false);
        tela->SelecionaTodas();
    });
    std::string trabalho;
    std::vector<notas::Texto> textos;
    NoPasso("forms", [&] {
        p.ms = Cronometra([&] { tela->Imprime(); });
        if (Arquivos(pasta.Caminho()) != notas)
            throw std::runtime_error("the folder printer holds " +
                                     std::to_string(Arquivos(pasta.Caminho())) + " jobs of " +
                                     std::to_string(notas));
        trabalho = F_Nota_Faturada->RDprint.RawData();
        textos = notas::TextosDaPagina(F_Nota_Faturada->RDprint);
    });
    NoPasso("forms (floor)", [&] {
        base->Zera();
        const std::string piso = pasta / "piso";
        std::filesystem::create_directories(piso);
        p.piso = notas::PisoMarcas(base->Arquivo(), notas) + notas::PisoPaginas(textos, notas) +
                 Cronometra([&] {
                     for (int n = 0; n < notas; ++n)
                         std::ofstream(piso + "/" + std::to_string(n) + ".prn", std::ios::binary)
                             << trabalho;
                 });
    });
    tela.reset();
    return p;
}

}  // namespace velta::bench::dia
