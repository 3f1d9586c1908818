#include "payables/AnexosPagar.h"

#include <fstream>
#include <sstream>

#include "framework/global/FilesShell.h"
#include "payables/ConsultaPagar.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"

namespace velta::payables {

std::string LimpaNomeArquivo(std::string_view nome) {
    std::string limpo(nome);
    for (char& c : limpo)
        if (std::string_view("\"%*,/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    return limpo;
}

std::string NomeArquivoSeguro(std::string_view nome) {
    std::string limpo = LimpaNomeArquivo(nome);
    for (char& c : limpo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    for (std::size_t p; (p = limpo.find("..")) != std::string::npos;)
        limpo.replace(p, 2, "_");
    return limpo.empty() ? std::string("anexo") : limpo;
}

std::string AbreAnexo(std::string_view nome, std::string_view bytes) {
    const std::string pasta = os::TemporaryFolder() + "TAVORONI";
    os::ForceDirectories(pasta);
    const std::string seguro = NomeArquivoSeguro(nome);
    const std::size_t ponto = seguro.rfind('.');
    const bool comExtensao = ponto != std::string::npos && ponto > 0;
    const std::string base = comExtensao ? seguro.substr(0, ponto) : seguro;
    const std::string extensao = comExtensao ? seguro.substr(ponto) : std::string();
    std::string caminho = pasta + "/" + seguro;
    for (int n = 2; os::FileExists(caminho) || os::DirectoryExists(caminho); ++n)
        caminho = pasta + "/" + base + " (" + std::to_string(n) + ")" + extensao;
    if (!os::WriteNewFile(caminho, bytes))
        throw rtl::Exception("Não foi possível gravar o arquivo \"" + caminho + "\".");
    AbreArquivo(caminho);
    return caminho;
}

namespace {

// The columns of a title's attachment in an inbound invoice's list.
constexpr const char* kAnexoDeTitulo =
    " SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO,"
    " A.NOME_ARQUIVO, NULL ID_NOTA_ENTRADA_ANEXOS, NULL SEQUENCIAL_NOTA_ENTRADA,"
    " A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS A JOIN"
    " VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR";

}  // namespace

std::string SqlAnexosNotaEntrada() {
    return std::string(
               "SELECT /*PRG #4044*/ 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO,"
               " A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA,"
               " A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS A"
               " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA UNION ALL") +
           kAnexoDeTitulo +
           " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1"
           " FROM VELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA ="
           " :SEQUENCIAL_NOTA_ENTRADA) AND NOT EXISTS (SELECT 1 FROM"
           " VELTA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR ="
           " T.SEQUENCIAL_TITULO_PAGAR) UNION ALL" +
           kAnexoDeTitulo +
           " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM"
           " VELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA ="
           " :SEQUENCIAL_NOTA_ENTRADA) UNION ALL" +
           kAnexoDeTitulo +
           " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM"
           " VELTA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN VELTA_PEC.ACERTO_NOTA_FISCAL N ON"
           " N.ID_ACERTO = F.ID_ACERTO WHERE N.SEQUENCIAL_NOTA_ENTRADA ="
           " :SEQUENCIAL_NOTA_ENTRADA)";
}

void AbreAnexoNotaEntrada(bool daNota, const rtl::Variant& idAnexo) {
    const auto anexo =
        LinhaPagar(daNota ? "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE"
                            " ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO"
                          : "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE"
                            " ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO",
                   {{"ID_ANEXO", idAnexo}});
    if (!anexo)
        return;
    // Only the file's own name: a folder stored with it is no place to write.
    const std::string nome = rtl::VarToStr(anexo->values.at(0));
    const std::size_t barra = nome.find_last_of("/\\");
    AbreAnexo(barra == std::string::npos ? nome : nome.substr(barra + 1),
              rtl::VarToStr(anexo->values.at(1)));
}

std::string LeArquivoAnexo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo)
        throw rtl::Exception("Não foi possível abrir o arquivo \"" + caminho + "\".");
    std::ostringstream bytes;
    bytes << arquivo.rdbuf();
    if (arquivo.bad())
        throw rtl::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    return bytes.str();
}

}  // namespace velta::payables
