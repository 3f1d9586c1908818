#pragma once

// TF_Titulo_Receber_Novo, "Títulos a Receber": the receivable titles of the
// permitted companies, searched by one field and the open, settled and
// overdue boxes, created and changed in TF_Titulo_Receber_Novo_Detalhe
// (which edits this list's cached title query), and exported to CSV.
// Other screens create it without showing it, set the query's parameters
// (EMPRESA, CHAVE, ABERTO, LIQUIDADO, VENCIDO), open Q_Titulo_Receber and
// show the detail on that one title.

#include <functional>
#include <string>

#include "billing/invoice_editor/TitulosNotaSaida.h"
#include "framework/forms/C_EntryGrid2.h"
#include "logistics/returns/TituloReceberDevolucao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2,
                               public ITitulosNotaSaida,
                               public ITituloReceberDevolucao {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo")
public:
    explicit TF_Titulo_Receber_Novo(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo() override;

    // ---- search panel
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};  // search field
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};  // operator
    velta::ui::Edit Edit1{this, "Edit1"};              // search text
    velta::ui::Panel PanelPeriodo{this, "PanelPeriodo"};
    velta::ui::DateEdit DataInicial{this, "DataInicial"};
    velta::ui::DateEdit DataFinal{this, "DataFinal"};
    velta::ui::RadioGroup RadioGroup1{this, "RadioGroup1"};  // letter case
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};        // "Abertos"
    velta::ui::CheckBox CheckBox2{this, "CheckBox2"};        // "Liquidados"
    velta::ui::CheckBox CheckBox3{this, "CheckBox3"};        // "Vencidos"
    // "Opções de filtragem": the grid's column filters over the loaded rows.
    velta::ui::CheckBox cbFiltragem{this, "cbFiltragem"};
    velta::ui::Button B_Pesquisa{this, "B_Pesquisa"};
    velta::ui::DBGrid view_TituloReceber{this, "view_TituloReceber"};
    velta::ui::Panel Panel_Selecao{this, "Panel_Selecao"};
    velta::ui::Button B_SelecionarTodos{this, "B_SelecionarTodos"};
    velta::ui::Button B_DesmarcarTodos{this, "B_DesmarcarTodos"};
    velta::ui::Button B_InverterSelecao{this, "B_InverterSelecao"};
    velta::ui::SpeedButton B_Exportar{this, "B_Exportar"};
    // "&Boleto": the slips of the titles marked "Gerar".
    velta::ui::SpeedButton b_Boleto{this, "b_Boleto"};
    velta::ui::MenuItem Exportar1{this, "Exportar1"};
    velta::ui::MenuItem N_Devolucao{this, "N_Devolucao"};
    velta::ui::MenuItem DetalhesDevolucao1{this, "DetalhesDevolucao1"};
    velta::ui::OpenDialog OpenDialog1{this, "OpenDialog1"};

    // ---- data
    velta::db::Query Q_Titulo_Receber{"Q_Titulo_Receber"};
    velta::db::UpdateSQL Upd_Titulo_Receber{"Upd_Titulo_Receber"};
    velta::db::DataSource DS_Titulo_Receber{nullptr, "DS_Titulo_Receber"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::Query Q_RelatorioTituloReceber{"Q_RelatorioTituloReceber"};
    velta::db::DataSource DS_Empresa{nullptr, "DS_Empresa"};

    // ---- screen state
    std::string sql_anterior;
    std::string OrdenacaoCxGrid;
    bool vSelecao = false;
    double id_adiantamento_fornecedor = 0;
    std::string CALCULO_FATURAMENTO;
    bool consulta = false;
    // Opened to consult collection parameters: the detail is read-only.
    bool ConsultaParametrosCobranca = false;
    // The title belongs to a supplier advance: its client cannot change.
    bool AdiantamentoFornecedorDetalhe = false;
    // The slip batch: the marked titles without a stored slip, and the
    // choices the slip dialog recorded at its first confirmation ("V" view,
    // "I" print; base date, justification, value option), replayed for the
    // next titles.
    int BoletosNovos = 0;
    std::string ImprimeVisualiza;
    double ImpressaoBoletoDataBase = 0;
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void B_PesquisaClick(velta::ui::Component* Sender);
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    void B_ExportarClick(velta::ui::Component* Sender);
    void ComboBox1Change(velta::ui::Component* Sender);
    // Keeps one state box checked.
    void CliqueCheck(velta::ui::CheckBox& limpa);
    // The grid's sorted columns become the ordering, and the list reopens.
    void OrdenaPor(const std::string& ordenacao);

    // The criteria of the next opening (the query's before-open step).
    void MontaCriterios();
    // The insert defaults of a new title.
    void Q_Titulo_ReceberAfterInsert(velta::db::Dataset& DataSet);
    // The save checks; a refusal aborts the post.
    void Q_Titulo_ReceberBeforePost(velta::db::Dataset& DataSet);
    void Q_Titulo_ReceberAfterPost(velta::db::Dataset& DataSet);

    // ---- the "Gerar" marks of the grid's rows
    // Every row the grid holds gets `valor` (1 marked, 0 not).
    void MarcaTodos(int valor);
    // A marked row is cleared, an unmarked one marked.
    void InverteSelecao();
    // Rows marked, and of those the ones without slips.
    int QuantidadeSelecionados();
    int QuantidadeBoletosNovos();

    // An entered issue date is allowed: a new "Diversos" row with a number
    // of days configured.
    bool habilitarDataEmissao(velta::db::Dataset& dataSet);
    // "&Imprime": the listing of the titles shown, in the preview.
    void B_PrintClick(velta::ui::Component* Sender) override;
    // The single-title report of `Chave` on the day `Data`: previewed, or
    // with GeraArquivo 1 stored as a PDF in the title's attachment row
    // (inside the transaction the caller holds).
    void GeraRelatorio(int GeraArquivo, double Data, double Chave);
    // "&Boleto" over the marked titles.
    void b_BoletoClick(velta::ui::Component* Sender);
    // The homologation divergences of the batch in their report.
    void ExibeDivergenciaHomologacao();
    // The inconsistencies of a title processed again are deleted.
    void LimpaInconsistencias(double sequencial_titulo_receber);
    // The "Gerado" cell of a title with inconsistencies opens their list.
    bool PossuiInconsistencia();
    void B_DetalhesInconsistenciaClick(velta::ui::Component* Sender);
    // One refusal of a batch slip action, in the caller's transaction.
    void InsereInconsistencia(const std::string& msg, double sequencial_titulo_receber);

    // ---- ITitulosNotaSaida: the invoice editor's titles.
    void AdicionaTituloNotaSaida(const TTituloNotaSaida& titulo) override;
    void ModificaTituloNotaSaida(double empresa, double chave) override;
    // ---- ITituloReceberDevolucao: the goods-return wizard's title.
    void NovoTituloDevolucao() override;
    void VisualizaTituloDevolucao(double empresa, double titulo) override;
    // "Detalhes da Devolução": the goods return of the current title.
    void DetalhesDevolucao1Click(velta::ui::Component* Sender);
    // The screen only lists the titles of `chave` (all three states).
    void AbreTitulo(double empresa, double chave);

    // The company chosen in the lookup (0 for "<Todas>").
    double EmpresaLookup() const;

private:
    // The operator applied by the last search.
    std::string operadorAplicado_;
    bool campoEscolhido_ = false;
    // The post under way changes only a "Gerar" mark.
    bool marcaPostada_ = false;
    // The detail of the list this one was opened over.
    TF_Titulo_Receber_Novo_Detalhe* detalheAnterior_ = nullptr;
    void ConfiguraSelecao();
    void ConfiguraGerado();
    void ConfiguraBoleto();
    // Visits every row, giving each the mark `marca` returns for it.
    void Marca(const std::function<int(int)>& marca);
    // Values a caller gives the next new row, after the insert defaults.
    std::function<void(velta::db::Dataset&)> preenchimento_;
    void ConfiguraConsultas();
    void ConfiguraTela();
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

// 'p$dias_emissao_titulo_avulso' of the accounting parameters; 0 when the
// row is missing.
int DiasEmissaoTituloAvulso();
