// The invoices of the plant's day printed on their pre-printed form (the
// Galvorim layout of the invoiced-notes screen, 12 items a note) to the
// folder printer: every note of the day numbered, marked and its job written
// as a file, timed after an untimed run of the same print on the file.
// Floor: the same marks raw on sqlite3 (one transaction a note),
// the same texts placed on TextPrinter directly, each job's picture drawn
// and its bytes and picture written to two files; on the file also the
// notes' reads, the statements of a run that only read stepped raw
// (notas::PisoLeituras). The marks' floor runs on raw sqlite3 on the file,
// on raw libpq prepared statements on the server.
#include <libpq-fe.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../printing/NotasBase.h"
#include "../support/BancoDoDia.h"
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

// The marks of the file's floor (notas::PisoMarcas) on the server: the same
// four statements prepared once, one transaction a note.
double PisoMarcasServidor(PGconn* c, int notas) {
    const char* textos[] = {
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = $1::numeric "
        "WHERE SEQUENCIAL_NOTA_SAIDA = $2",
        "UPDATE VELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = CURRENT_TIMESTAMP WHERE "
        "SEQUENCIAL_PEDIDO = $3",
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = $1::TEXT || '-1' WHERE "
        "SEQUENCIAL_TITULO_RECEBER = $4",
        "UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = $1::numeric WHERE "
        "CODIGO_EMPRESA = "
        "1"};
    auto confere = [&](PGresult* r, ExecStatusType esperado) {
        const bool ok = PQresultStatus(r) == esperado;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("raw libpq: ") + PQerrorMessage(c));
    };
    const Oid tipos[] = {20, 20, 20, 20};  // bigint: the number and the keys
    for (int i = 0; i < 4; ++i)
        confere(PQprepare(c, ("piso_marca_" + std::to_string(i)).c_str(), textos[i], 4, tipos),
                PGRES_COMMAND_OK);
    return Cronometra([&] {
        for (int n = 1; n <= notas; ++n) {
            const std::string v[] = {std::to_string(1499 + n), std::to_string(4000 + n),
                                     std::to_string(3000 + n), std::to_string(5000 + n)};
            const char* valores[] = {v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str()};
            confere(PQexec(c, "BEGIN"), PGRES_COMMAND_OK);
            for (int i = 0; i < 4; ++i)
                confere(PQexecPrepared(c, ("piso_marca_" + std::to_string(i)).c_str(), 4, valores,
                                       nullptr, nullptr, 0),
                        PGRES_COMMAND_OK);
            confere(PQexec(c, "COMMIT"), PGRES_COMMAND_OK);
        }
    });
}

}  // namespace

Passo Formularios(const std::string& servidor, int notas) {
    Passo p{"forms"};
    const PastaTemporaria pasta("impressora");
    const VariavelTrocada impressora("VELTA_PRINT_FOLDER", pasta.Caminho());
    std::unique_ptr<BancoDoDia> banco;
    std::unique_ptr<notas::Base> base;
    std::unique_ptr<notas::Tela> tela;
    NoPasso("forms (set-up)", [&] {
        if (servidor.empty()) {
            base = std::make_unique<notas::Base>("ex_ImpressaoNotaSaidaGalvorim", notas::kItens, 0,
                                                 notas);
        } else {
            banco = std::make_unique<BancoDoDia>(servidor, "formularios");
            base = std::make_unique<notas::Base>(banco->Db(), "ex_ImpressaoNotaSaidaGalvorim",
                                                 notas::kItens, notas);
            banco->Estatisticas();
        }
        tela = std::make_unique<notas::Tela>(false);
    });
    // On the file the notes' reads are captured from a run of the print
    // before the timed one (untimed, into a folder of its own) and stepped
    // raw for the floor. The timed run is thus not the first print after the
    // set-up, as in the forms' own bench (NotasBench): a first run after the
    // set-up's 1 500 notes of 12 items also pays for what the set-up left
    // behind (its heap cut into the pieces of thousands of inserts, the
    // statements not yet prepared), not for printing.
    std::optional<notas::PisoLeituras> capturadas;
    NoPasso("forms (floor's reads)", [&] {
        if (banco)
            return;
        const VariavelTrocada outra("VELTA_PRINT_FOLDER", pasta / "leituras");
        tela->SelecionaTodas();
        capturadas.emplace(base->Db().Handle(), [&] { tela->Imprime(); });
        base->Zera();
    });
    std::string trabalho, figura;
    std::vector<notas::Texto> textos;
    NoPasso("forms", [&] {
        tela->SelecionaTodas();
        p.ms = Cronometra([&] { tela->Imprime(); });
        if (Arquivos(pasta.Caminho()) != notas)
            throw std::runtime_error("the folder printer holds " +
                                     std::to_string(Arquivos(pasta.Caminho())) + " jobs of " +
                                     std::to_string(notas));
        trabalho = F_Nota_Faturada->RDprint.RawData();
        figura = F_Nota_Faturada->RDprint.FolderPicture();
        textos = notas::TextosDaPagina(F_Nota_Faturada->RDprint);
    });
    NoPasso("forms (floor)", [&] {
        base->Zera();
        const double leituras = capturadas ? capturadas->Ms() : 0;
        const std::string piso = pasta / "piso";
        std::filesystem::create_directories(piso);
        const double marcas = banco ? PisoMarcasServidor(banco->Raw(), notas)
                                    : notas::PisoMarcas(base->Arquivo(), notas);
        p.piso = leituras + marcas + notas::PisoPaginas(textos, notas) +
                 notas::PisoFiguras(textos, notas) +
                 notas::PisoArquivos(piso, trabalho, figura, notas);
    });
    tela.reset();
    base.reset();
    return p;
}

}  // namespace velta::bench::dia
