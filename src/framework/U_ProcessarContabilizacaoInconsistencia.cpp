#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include <utility>

#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

void ExecutaBloco(const std::string& bloco) {
    velta::db::Query comando;
    comando.SetDatabaseName("Data_Base");
    comando.SQL().Add(bloco);
    comando.ExecSQL();
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    Component* AOwner)
    : TF_Single_Form5(AOwner, "F_ProcessarContabilizacaoInconsistencia") {
    SetCaption("Inconsistências Contábeis");
    SetBounds(0, 0, 885, 560);
    SetBorderIcons(BorderIcons() | biMaximize);

    B_Imprime.SetParent(&ToolBar1);
    B_Imprime.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    B_Imprime.SetCaption("&Imprime");
    B_Imprime.SetFlat(true);
    B_Imprime.SetHint("Imprimir o relatório");
    B_Imprime.SetShowHint(true);
    B_Imprime.OnClick = Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    Q_Inconsistencia.SetDatabaseName("Data_Base");
    Q_Inconsistencia.SQL().Add("select i.*,");
    Q_Inconsistencia.SQL().Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia.SQL().Add("  from velta_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia.SQL().Add("order by i.data,");
    Q_Inconsistencia.SQL().Add("         i.especie");
    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_Inconsistencia);
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1DBTableView1.SetFooter(true);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    for (auto [campo, legenda] :
         {std::pair{"CODIGO_EMPRESA", "Empresa"}, std::pair{"DATA", "Data"},
          std::pair{"CHAVE", "Chave"}, std::pair{"ESPECIE", "Espécie"},
          std::pair{"DOCUMENTO", "Documento"}, std::pair{"DESCRICAO", "Descrição"}}) {
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
    }
    cxGrid1DBTableView1.Columns(0).SetFooterSummary(SummaryKind::skCount, "Total:,0");

    MontaRelatorio();
    Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    namespace rpt = velta::report;
    Relatorio.PrinterSetup.SetPaper("A4");
    Relatorio.BindPipeline(ppInconsistencia);
    Relatorio.DataPipeline = ppInconsistencia.Name();
    Relatorio.BeforePrint = [this](rpt::Report& r) { RelatorioBeforePrint(r); };

    auto rotulo = [](rpt::Band& faixa, const std::string& nome, const std::string& texto,
                     double esquerda, double topo, double largura,
                     bool negrito = false) -> rpt::Label& {
        rpt::Label& l = faixa.Add<rpt::Label>(nome);
        l.Caption = texto;
        l.Left = esquerda;
        l.Top = topo;
        l.Width = largura;
        l.Font.bold = negrito;
        return l;
    };
    rpt::Band& cabecalho = Relatorio.AddBand(rpt::BandKind::PageHeader, "ppHeaderBand1", 24);
    rotulo(cabecalho, "ppLabelTitulo", "Relação Inconsistências Contabilização", 0, 0, 190, true)
        .Alignment = rpt::Alignment::Center;
    rotulo(cabecalho, "ppLabelEmpresa", "Empresa:", 0, 9, 20, true);
    rotulo(cabecalho, "pplbEmpresa", "", 21, 9, 160);
    rotulo(cabecalho, "ppLabelPeriodo", "Período:", 0, 15, 20, true);
    rotulo(cabecalho, "pplbPeriodo", "", 21, 15, 160);

    struct Coluna {
        const char* campo;
        const char* legenda;
        double esquerda, largura;
    };
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 0, 16}, {"DATA", "Data", 17, 20},
        {"CHAVE", "Chave", 38, 30},           {"ESPECIE", "Espécie", 69, 18},
        {"DOCUMENTO", "Documento", 88, 24},   {"DESCRICAO_ERRO", "Descrição", 113, 77}};
    rpt::Band& titulos = Relatorio.AddBand(rpt::BandKind::ColumnHeader, "ppColumnHeaderBand1", 6);
    rpt::Band& detalhe = Relatorio.AddBand(rpt::BandKind::Detail, "ppDetailBand1", 5);
    for (const Coluna& c : colunas) {
        rotulo(titulos, std::string("ppLabel") + c.campo, c.legenda, c.esquerda, 0, c.largura,
               true);
        if (std::string(c.campo) == "DESCRICAO_ERRO") {
            rpt::DBMemo& memo = detalhe.Add<rpt::DBMemo>("ppDBMemoDescricao");
            memo.DataField = c.campo;
            memo.Stretch = true;
            memo.Left = c.esquerda;
            memo.Width = c.largura;
        } else {
            rpt::DBText& texto = detalhe.Add<rpt::DBText>(std::string("ppDBText") + c.campo);
            texto.DataField = c.campo;
            texto.Left = c.esquerda;
            texto.Width = c.largura;
        }
    }

    rpt::Band& rodape = Relatorio.AddBand(rpt::BandKind::PageFooter, "ppFooterBand1", 8);
    rotulo(rodape, "ppLabelProduto", App().Title(), 0, 2, 60);
    struct Variavel {
        const char* legenda;
        const char* nome;
        const char* padrao;
        double esquerda, largura;
    };
    for (const Variavel& v : {Variavel{"Emissão:", "ppSystemVariableData", "{date}", 100, 25},
                              Variavel{"Pag.:", "ppSystemVariablePagina", "{page}", 160, 19}}) {
        rotulo(rodape, std::string("ppLabel") + v.nome, v.legenda, v.esquerda, 2, 16);
        rpt::SystemVariable& variavel = rodape.Add<rpt::SystemVariable>(v.nome);
        variavel.Pattern = v.padrao;
        variavel.Left = v.esquerda + 17;
        variavel.Top = 2;
        variavel.Width = v.largura;
    }
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(velta::report::Report& Sender) {
    Sender.ElementNamed<velta::report::Label>("pplbEmpresa").Caption = sEmpresaContabil;
    Sender.ElementNamed<velta::report::Label>("pplbPeriodo").Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsFloat());
    const std::string hoje = velta::rtl::DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(Component* Sender) {
    (void)Sender;
    Relatorio.DeviceType = "Printer";
    Relatorio.ShowPrintDialog = false;
    Relatorio.Print();
}

void MostraInconsistenciasContabeis() {
    ExecutaBloco("BEGIN  VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // Whatever happens while they are shown, the inconsistencies go again.
    auto limpa = [] {
        Free(std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr));
        ExecutaBloco(
            "BEGIN  VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    };
    try {
        F_ProcessarContabilizacaoInconsistencia =
            App().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
        auto& consulta = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        consulta.Close();
        consulta.Open();
        if (!consulta.IsEmpty())
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

VELTA_REGISTER_FORM(TF_ProcessarContabilizacaoInconsistencia)
