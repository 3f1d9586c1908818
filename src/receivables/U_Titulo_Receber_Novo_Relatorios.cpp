// The reports of the title list: the listing of the titles shown, and the
// single-title report "Título a Receber Manual", previewed or stored as a
// PDF in the title's attachment row.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Folders.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/RelatoriosTitulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::receivables;

namespace {

std::string LeArquivo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
}

// The PDF into the title's attachment row, inside the transaction the
// caller holds (else one of its own).
void GravaAnexo(double chave, const std::string& nome, std::string bytes) {
    db::Database& banco = framework::DataBase();
    db::Params p;
    p.CreateParam("CHAVE").SetAsFloat(chave);
    p.CreateParam("NOME").SetAsString(nome);
    p.CreateParam("RELATORIO").SetAsBlob(std::move(bytes));
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Database::Savepoint ponto(banco);
        framework::Execute(
            "BEGIN"
            "  UPDATE /*PRG #4049*/ VELTA_FIN.TITULO_RECEBER_ANEXO"
            "     SET NOME_RELATORIO = :NOME, RELATORIO_APROVACAO = :RELATORIO"
            "   WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE;"
            "  INSERT INTO VELTA_FIN.TITULO_RECEBER_ANEXO (SEQUENCIAL_TITULO_RECEBER_ANEXO,"
            "         SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO)"
            "  SELECT VELTA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :CHAVE, :NOME, :RELATORIO"
            "    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.TITULO_RECEBER_ANEXO A"
            "                                 WHERE A.SEQUENCIAL_TITULO_RECEBER = :CHAVE);"
            "END;",
            p);
        ponto.Keep();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
    if (propria)
        banco.Commit();
}

}  // namespace

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, double Data, double Chave) {
    Q_RelatorioTituloReceber.Close();
    Q_RelatorioTituloReceber.SQL().SetText(SqlRelatorioTituloReceber());
    Q_RelatorioTituloReceber.ParamByName("CHAVE").SetAsFloat(Chave);
    Q_RelatorioTituloReceber.ParamByName("HOJE").SetAsDateTime(Data);
    Q_RelatorioTituloReceber.Open();
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Q_RelatorioTituloReceber};
    if (Q_RelatorioTituloReceber.IsEmpty()) {
        if (GeraArquivo == 0)
            MessageBox("Não Existe dados para ser impresso.", ".:: Informação ::.",
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    report::Image* logo = nullptr;
    auto relatorio =
        MontaRelatorioTitulo(Q_RelatorioTituloReceber, rtl::Trim(UsuarioBanco()), logo);
    if (GeraArquivo != 1) {
        VisualizaRelatorio(*relatorio);
        return;
    }
    // Printed without dialog into the private temporary folder, stored, and
    // the file removed.
    const std::string nome = Q_RelatorioTituloReceber.FieldByName("ARQUIVO").AsString() + ".PDF";
    const std::string caminho = os::TemporaryFolder() + nome;
    struct Apaga {
        std::string caminho;
        ~Apaga() {
            std::error_code erro;
            std::filesystem::remove(caminho, erro);
        }
    } apaga{caminho};
    relatorio->DeviceType = "PDFFile";
    relatorio->TextFileName = caminho;
    relatorio->ShowPrintDialog = false;
    relatorio->Print();
    GravaAnexo(Chave, nome, LeArquivo(caminho));
}

void TF_Titulo_Receber_Novo::B_PrintClick(Component*) {
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active())
        return;
    if (!OrdenacaoCxGrid.empty()) {
        q.Close();
        q.Open();
    }
    TCabecalhoListagem cabecalho;
    cabecalho.abertos = CheckBox1.Checked();
    cabecalho.liquidados = CheckBox2.Checked();
    cabecalho.vencidos = CheckBox3.Checked();
    cabecalho.usuario = rtl::Trim(UsuarioBanco());
    if (Q_Empresa.Active() && Q_Empresa.Locate("CODIGO_EMPRESA", rtl::Variant(EmpresaLookup())))
        cabecalho.empresa = Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString();
    auto relatorio = MontaListagemTitulos(q, cabecalho);
    const db::Bookmark marca = q.GetBookmark();
    q.DisableControls();
    struct Religa {
        db::Query& q;
        const db::Bookmark& marca;
        ~Religa() {
            q.EnableControls();
            if (q.Active() && q.BookmarkValid(marca))
                q.GotoBookmark(marca);
        }
    } religa{q, marca};
    VisualizaRelatorio(*relatorio);
}
