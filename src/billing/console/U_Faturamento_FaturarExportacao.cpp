// The export of the ticked issued notes of the "Consulta" page: their
// authorised XML or their DANFE as PDF, one file per note named by its
// access key; several notes go into one zip file in the chosen folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "billing/console/ArquivoZip.h"
#include "billing/console/U_Faturamento.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// An access key names a file only when it is exactly 44 digits.
bool ChaveValida(const std::string& chave) {
    // The length is tested first, so the loop only has to look at the characters. Comparing with
    // '0' and '9' directly keeps the result independent of the locale.
    if (chave.size() != 44)
        return false;
    for (char c : chave)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The text with every line ended by CR LF, the last one too; nothing else
// of its bytes changes. An empty text stays empty.
std::string LinhasCrLf(const std::string& texto) {
    // The capacity allows one added byte per 64 plus the last line end: 6400 bytes reserve 6502.
    // It is only an estimate, and the string grows if there are more lines.
    std::string saida;
    saida.reserve(texto.size() + texto.size() / 64 + 2);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // A CR followed by LF is taken as one line end by skipping the LF; otherwise it would
        // yield two. For example "a\r\nb\nc" becomes "a\r\nb\r\nc\r\n".
        if (c == '\r') {
            if (i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
            saida += "\r\n";
        } else if (c == '\n') {
            saida += "\r\n";
        } else {
            saida += c;
        }
    }
    // Adds the final line end only if the text does not already have one, so running the function
    // on its own result changes nothing.
    if (!saida.empty() && (saida.size() < 2 || saida.compare(saida.size() - 2, 2, "\r\n") != 0))
        saida += "\r\n";
    return saida;
}

// Replaces an existing file of the same name. Binary mode keeps the bytes as given, so the line
// ends made by LinhasCrLf are not translated.
void Grava(const std::string& caminho, const std::string& conteudo) {
    std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
    saida.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    saida.close();
    // Tested after close because buffered data may reach the disk only then. A failed open is
    // caught here too, since the stream stays in its failed state.
    if (!saida)
        throw rtl::Exception("Não foi possível gravar o arquivo " + caminho);
}

// A folder of its own inside the library's private temporary folder,
// removed with its files when the export ends.
class PastaPrivada {
public:
    explicit PastaPrivada(const std::string& base) {
        // No separator is added, so the base path must already end with one. mkdtemp overwrites
        // the six X characters in place and needs this writable copy.
        std::string modelo = base + "exportacao-XXXXXX";
        if (mkdtemp(modelo.data()) == nullptr)
            throw rtl::Exception("Não foi possível criar a pasta temporária da exportação.");
        caminho_ = modelo;
    }
    ~PastaPrivada() {
        // The error code form reports a failed removal without throwing, which matters because the
        // destructor may run while another error is on its way.
        std::error_code erro;
        std::filesystem::remove_all(caminho_, erro);
    }
    // A copy would own the same folder, and the first of the two to be destroyed would remove the
    // files under the other.
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
};

}  // namespace

// The ticked notes go into the clause list under key 22, which both queries below read. All checks
// and the folder choice come before the first file is written. Type 1 produces PDF, any other
// value XML.
void TF_Faturamento::exportarDanfeXml(int tipo) {
    OcupacaoConsole ocupado(*this);
    const int quantidade = quantidadeNotasConsultaSelecionadas();
    if (quantidade == 0) {
        MessageDlg("Selecione ao menos uma nota para continuar.", MsgDlgType::mtWarning, mbOK);
        return;
    }
    // Empties key 22 on every exit, errors included. Its own errors are swallowed because an
    // exception leaving a destructor would end the program.
    struct LimpaChave {
        ~LimpaChave() {
            try {
                LimpaClausulaIn(22);
            } catch (...) {
            }
        }
    } limpaChave;
    LimpaClausulaIn(22);
    GridColumn* tick = cxDBTConsulta.ColumnByFieldName("SELECAO_EDOC");
    GridColumn* id = cxDBTConsulta.ColumnByFieldName("ID_NOTA_FISCAL");
    for (int r = 0; r < cxDBTConsulta.RecordCount(); ++r) {
        // A tick is accepted either by its displayed text or by a stored 1. Rows without a note id
        // are passed over even when ticked.
        const bool marcado = cxDBTConsulta.DisplayText(r, *tick) == "True" ||
                             cxDBTConsulta.Value(r, *tick).AsString() == "1";
        const rtl::Variant nota = cxDBTConsulta.Value(r, *id);
        if (marcado && !nota.IsNullOrEmpty())
            InsereClausulaIn(22, static_cast<double>(static_cast<long long>(nota.AsFloat())));
    }

    // A note without its stored XML has nothing to export: the clerk is told
    // which, and no file is written.
    std::string semXml;
    {
        db::Params semParametros;
        db::Statement faltam = framework::DataBase().Prepare(
            "SELECT NVL(TO_CHAR(NUMERO_DOCUMENTO), TO_CHAR(ID_NOTA_FISCAL)) FROM "
            "velta_nfe.nota_fiscal WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN "
            "WHERE CHAVE = 22) AND ARQUIVO_NFE IS NULL ORDER BY NUMERO_DOCUMENTO");
        faltam.Bind(semParametros);
        // Builds the list for the message with a comma only between entries: notes 101 and 102
        // give "101, 102". A note without a number appears by its id.
        while (faltam.Step())
            semXml += (semXml.empty() ? "" : ", ") + rtl::VarToStr(faltam.Value(0));
        faltam.Reset();
    }
    if (!semXml.empty()) {
        MessageDlg("Atenção! A(s) nota(s) " + semXml +
                       " não possui(em) o XML autorizado armazenado: nenhum arquivo foi exportado.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }

    std::string pasta;
    if (!SelectDirectory("Selecione a pasta", "", pasta))
        return;
    // Trailing slashes go because one is added when the paths are built: "/dados//" becomes
    // "/dados". The length test keeps the root folder "/" from becoming empty.
    while (pasta.size() > 1 && pasta.back() == '/')
        pasta.pop_back();

    const rtl::Variant escolhida = combo_empresas.EditValue();
    const double empresaCombo = escolhida.IsNullOrEmpty() ? 0 : escolhida.AsFloat();
    // The kit's NF-e component draws the DANFE; the XML needs none.
    std::unique_ptr<TspdNFe> componente;
    std::string modelo;
    if (tipo == 1) {
        componente = criarComponenteNFe(static_cast<int>(empresaCombo));
        Q_ParametrosNFe.Close();
        Q_ParametrosNFe.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaCombo);
        Q_ParametrosNFe.Open();
        // The company's own layout wins; without a row or with a null field, the portrait template
        // in the component's folder is used.
        modelo = !Q_ParametrosNFe.IsEmpty() && !Q_ParametrosNFe.FieldByName("ARQUIVO_RTM").IsNull()
                     ? Q_ParametrosNFe.FieldByName("ARQUIVO_RTM").AsString()
                     : componente->DiretorioTemplates + "Danfe/retrato.rtm";
        Q_ParametrosNFe.Close();
    }

    // The destructor of the guard returns the notes grid to this row at the end, also after an
    // error, provided the query is still open and the row number is above 0.
    const int linha = Q_ConsultaNFe.RecNo();
    struct VoltaLinha {
        db::Query& q;
        int linha;
        ~VoltaLinha() {
            try {
                if (q.Active() && linha > 0)
                    q.SetRecNo(linha);
            } catch (...) {
            }
        }
    } voltaLinha{Q_ConsultaNFe, linha};

    const std::string extensao = tipo == 1 ? ".pdf" : ".xml";
    std::unique_ptr<PastaPrivada> temporaria;
    std::unique_ptr<ArquivoZip> zip;
    // A single note is written straight into the chosen folder. Several are first written to the
    // private folder and then packed. The folder is declared before the zip, so the zip is
    // destroyed first and the folder with its files afterwards.
    if (quantidade > 1) {
        temporaria = std::make_unique<PastaPrivada>(pastaTemporariaWindows());
        zip = std::make_unique<ArquivoZip>(pasta + "/ArquivosCompactados - " +
                                           (tipo == 1 ? "Danfe" : "XML") + ".zip");
    }

    db::Params semParametros;
    db::Statement notas = framework::DataBase().Prepare(
        "SELECT ARQUIVO_NFE, chave_acesso FROM velta_nfe.nota_fiscal WHERE ID_NOTA_FISCAL IN "
        "(SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 22)");
    notas.Bind(semParametros);
    while (notas.Step()) {
        const std::string xml = notas.IsNull(0) ? std::string() : std::string(notas.AsText(0));
        const std::string chave = notas.IsNull(1) ? std::string() : std::string(notas.TextOf(1));
        // The key becomes part of a path, so it is checked before the name is built. An invalid
        // one ends the export with an error.
        if (!ChaveValida(chave))
            throw rtl::Exception("A chave de acesso \"" + chave +
                                 "\" não é válida: a nota não pode ser exportada.");
        const std::string nome = chave + extensao;
        const std::string arquivo = (temporaria ? temporaria->Caminho() : pasta) + "/" + nome;
        if (tipo == 1) {
            try {
                // The component writes the PDF to the given path itself; its errors are passed on
                // with a text that tells the clerk which step failed.
                componente->ExportarDanfe("1", xml, modelo, 1, arquivo, false);
            } catch (const std::exception& erro) {
                throw rtl::Exception(" Falha ao obter a DANFE da NFe!\r" +
                                     std::string(erro.what()));
            }
        } else {
            Grava(arquivo, LinhasCrLf(xml));
        }
        // The entry gets the bare file name, so the temporary folder does not show up inside the
        // zip.
        if (zip)
            zip->AdicionaArquivo(nome, arquivo);
    }
    notas.Reset();
    // The zip is closed while the private folder still exists and before success is announced, so
    // an error in closing it prevents the message.
    if (zip)
        zip->Fecha();
    MessageDlg(
        tipo == 1 ? "Danfe(s) exportado(s) com sucesso!" : "XML(s) exportado(s) com sucesso!",
        MsgDlgType::mtInformation, mbOK);
}
