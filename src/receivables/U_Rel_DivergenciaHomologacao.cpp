/*
 * Prints the boleto homologation divergences recorded under the current session. The constructor
 * only stores the SQL, and Pr_ImprimeDivergenciaHomologacao then drives a run: it binds the
 * session, opens the query, has MontaRelatorio build the layout over that open dataset and hands
 * the result to the preview. The report reads the rows through a pipeline that refers to the
 * form's query, so the query has to stay open until the preview call returns.
 */
#include "receivables/U_Rel_DivergenciaHomologacao.h"

#include <memory>
#include <string>

#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "framework/global/LogoRelatorio.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::report;

TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao = nullptr;

namespace {

// The joins are all inner ones, so a divergence whose account, title, company, collection kind,
// branch or bank row is missing drops out of the report. The aliases are the field names the
// layout below binds to; rename them in both places.
const char* const kSqlDivergencia =
    "SELECT /*PRG #4049*/ D.SEQUENCIAL_CONTA_CORRENTE, D.SEQUENCIAL_TITULO_RECEBER,\n"
    "       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\n"
    "       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
    "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,\n"
    "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO,\n"
    "       CC.NUMERO_CONTA || '-' || CC.DIGITO || ' - ' || CC.NOME CONTA_DESCRICAO,\n"
    "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
    "  FROM VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D\n"
    " INNER JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
    " INNER JOIN VELTA_FIN.TITULO_RECEBER T\n"
    "    ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
    " INNER JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " INNER JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
    " INNER JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    " INNER JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    " WHERE D.SESSAO = :SESSAO\n"
    " ORDER BY D.CAMPO_ALTERADO";

// Builds the layout in code and returns it with its pipeline attached. The pipeline takes the
// dataset by reference, so the caller's query must outlive the report.
std::unique_ptr<Report> MontaRelatorio(db::Dataset& dados, const std::string& usuario) {
    auto r = std::make_unique<Report>("ppRelDivergencia");
    r->PrinterSetup.SetPaper("Letter");
    r->PrinterSetup.MarginLeft = r->PrinterSetup.MarginTop = r->PrinterSetup.MarginRight =
        r->PrinterSetup.MarginBottom = 6.35;
    r->AddPipeline(std::make_unique<DBPipeline>("Q_DivergenciaHomologacaoBoleto", dados));
    // Must equal the name given to the pipeline on the line above, since the report refers to its
    // data by that name.
    r->DataPipeline = "Q_DivergenciaHomologacaoBoleto";
    r->DeviceType = "Screen";
    Band& cabecalho = r->AddBand(BandKind::PageHeader, "ppHeaderBand1", 62);
    Image* logo = &AdicionarLogoRelatorio(cabecalho, "ppImageLogo", 0, 30, 15);
    PlaceLabel(cabecalho, "lblTitulo", "Divergências Homologação Boleto", 40, 4, 150, 8, 14, true);
    // Each caption and value pair takes 6 units: the five rows start at 20, 26, 32, 38 and 44, so
    // the last ends at 48.5, clear of the column titles at 54. A sixth row would start at 50 and
    // run into them.
    int topo = 20;
    for (auto [legenda, campo] :
         {std::pair{"Empresa:", "RAZAO_SOCIAL"}, std::pair{"Banco:", "BANCO_DESCRICAO"},
          std::pair{"Agência:", "AGENCIA_DESCRICAO"},
          std::pair{"Conta Corrente:", "CONTA_DESCRICAO"},
          std::pair{"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}}) {
        PlaceLabel(cabecalho, std::string("lbl_") + campo, legenda, 0, topo, 30, 4.5, 8, true);
        PlaceField(cabecalho, std::string("db_") + campo, "", campo, 32, topo, 160, 4.5, 8);
        topo += 6;
    }
    // The left positions 0, 65 and 130 are repeated by the detail elements below; move a column in
    // both places or titles and values no longer line up.
    for (auto [nome, legenda, esquerda] :
         {std::tuple{"lblCampo", "Campo Alterado", 0}, std::tuple{"lblAntigo", "Valor Antigo", 65},
          std::tuple{"lblNovo", "Valor Novo", 130}})
        PlaceLabel(cabecalho, nome, legenda, esquerda, 54, 60, 4.5, 8, true);
    Band& detalhe = r->AddBand(BandKind::Detail, "ppDetailBand1", 6);
    PlaceField(detalhe, "db_CAMPO_ALTERADO", "", "CAMPO_ALTERADO", 0, 0.5, 60, 4.5, 8);
    for (auto [nome, campo, esquerda] : {std::tuple{"dbValorAntigo", "VALOR_ANTIGO", 65},
                                         std::tuple{"dbValorNovo", "VALOR_NOVO", 130}}) {
        DBMemo& memo = detalhe.Add<DBMemo>(nome);
        memo.DataField = campo;
        memo.Left = esquerda;
        memo.Top = 0.5;
        memo.Width = 62;
        memo.Height = 4.5;
        memo.Font.size = 8;
    }
    Band& rodape = r->AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
    PlaceLabel(rodape, "lblSistema", "TAVORONI Software", 0, 2, 50, 4, 7, false);
    PlaceLabel(rodape, "lblUsuarioTitulo", "Usuário:", 52, 2, 14, 4, 7, false);
    PlaceLabel(rodape, "lblUsuario", usuario, 66, 2, 40, 4, 7, false);
    PlaceLabel(rodape, "lblEmissao", "Emissão:", 108, 2, 14, 4, 7, false);
    SystemVariable& data = rodape.Add<SystemVariable>("varEmissao");
    data.Pattern = "{date} {time}";
    data.Left = 122;
    data.Top = 2;
    data.Width = 34;
    data.Height = 4;
    data.Font.size = 7;
    // The pattern is filled in per page, so the second page of five reads "2 / 5".
    SystemVariable& pagina = rodape.Add<SystemVariable>("varPagina");
    pagina.Pattern = "{page} / {pages}";
    pagina.Left = 170;
    pagina.Top = 2;
    pagina.Width = 26;
    pagina.Height = 4;
    pagina.Font.size = 7;
    // The logo is loaded when printing starts, not while the layout is built. The captured pointer
    // stays good because the image belongs to the report that also holds this callback, and
    // returning the unique_ptr does not move the report itself.
    r->BeforePrint = [logo](Report&) { CarregarLogoRelatorio(*logo); };
    return r;
}

}  // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(ui::Component* AOwner)
    : ui::Form(AOwner, "F_Rel_DivergenciaHomologacao") {
    SetCaption("Divergências Homologação Boleto");
    SetBounds(0, 0, 400, 200);
    Q_DivergenciaHomologacaoBoleto.SQL().SetText(kSqlDivergencia);
}

// Clears the global pointer only when it refers to this instance, so destroying a second form
// leaves the first one reachable.
TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() {
    if (F_Rel_DivergenciaHomologacao == this)
        F_Rel_DivergenciaHomologacao = nullptr;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    db::Query& q = Q_DivergenciaHomologacaoBoleto;
    // Closed first so that a repeated call reads the rows again with the session bound below.
    q.Close();
    q.ParamByName("SESSAO").SetAsString(SessaoHomologacao());
    q.Open();
    // Closes the query on every way out, an exception included. It is declared before the report,
    // so the report is destroyed first and never outlives its open dataset.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{q};
    auto relatorio = MontaRelatorio(q, rtl::Trim(UsuarioBanco()));
    VisualizaRelatorio(*relatorio);
}

VELTA_REGISTER_FORM(TF_Rel_DivergenciaHomologacao)
