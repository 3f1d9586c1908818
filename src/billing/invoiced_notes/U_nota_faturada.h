#pragma once

// TF_Nota_Faturada ("Notas Faturadas"): the outbound invoices of the billing
// console's current load, and the place from which invoices and trade bills
// print. Printing is done by client routines found by name among the
// library's exports: the screen reads the routine's name from configuration
// and calls it with the address of F_Nota_Faturada; the routine reads and
// changes the screen's print queries, printing components and public fields
// below. The console creates the screen with itself and releases it with
// itself; the manual invoice screen shows it from its "Detalhes" button.

#include <memory>
#include <string>
#include <vector>

#include "billing/invoiced_notes/Extenso.h"
#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Image;
class Report;
}  // namespace velta::report

class TF_Nota_Faturada : public TF_EntryGrid2 {
    VELTA_UI_CLASS("TF_Nota_Faturada")
public:
    explicit TF_Nota_Faturada(velta::ui::Component* AOwner);

    // The list.
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Button b_imprime_nota{this, "b_imprime_nota"};
    velta::ui::Button b_imprime_duplicata{this, "b_imprime_duplicata"};
    velta::ui::Button b_imprime_boleto{this, "b_imprime_boleto"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Label DBText1{this, "DBText1"};
    velta::ui::Label lblGerada{this, "lblGerada"};
    velta::ui::Label lblImpressa{this, "lblImpressa"};
    velta::ui::Label lblCancelada{this, "lblCancelada"};
    velta::ui::Label lblDenegada{this, "lblDenegada"};
    velta::ui::MenuItem NotaFiscal1{this, "NotaFiscal1"};
    velta::ui::MenuItem Duplicata1{this, "Duplicata1"};
    velta::ui::MenuItem Boleto1{this, "Boleto1"};

    velta::db::Query Q_Nota_Fiscal{"Q_Nota_Fiscal"};
    velta::db::DataSource DS_Nota_Fiscal{&Q_Nota_Fiscal, "DS_Nota_Fiscal"};
    velta::db::Query Q_Total{"Q_Total"};
    velta::db::Query Q_Peso_Romaneio{"Q_Peso_Romaneio"};
    velta::db::Query Q_ItemPedidoLote{"Q_ItemPedidoLote"};
    velta::db::Query Q_ConferePedido{"Q_ConferePedido"};
    velta::db::Query Q_ConfereTitulo{"Q_ConfereTitulo"};

    // Print members: the queries the print routines open, the printing
    // components (design settings set at creation), the printer dialog and
    // the amount-in-words components.
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_VerificaMarchant{"Q_VerificaMarchant"};
    velta::db::Query Q_VerificaDistribuicao{"Q_VerificaDistribuicao"};
    velta::db::Query Q_Imprime_Nota{"Q_Imprime_Nota"};
    velta::db::Query Q_Item_Nota{"Q_Item_Nota"};
    velta::db::Query Q_Item_Nota_Frig{"Q_Item_Nota_Frig"};
    velta::db::Query Q_Item_Nota_MetodoC{"Q_Item_Nota_MetodoC"};
    velta::db::Query Q_Item_Nota_Sorbique{"Q_Item_Nota_Sorbique"};
    velta::db::Query Q_Item_Nota_Geral{"Q_Item_Nota_Geral"};
    velta::db::Query Q_Fatura{"Q_Fatura"};
    velta::db::Query Q_Observacao{"Q_Observacao"};
    velta::db::Query Q_Observacao_MetodoC{"Q_Observacao_MetodoC"};
    velta::db::Query Q_ObservacaoMarchant{"Q_ObservacaoMarchant"};
    velta::db::Query Q_Frete{"Q_Frete"};
    velta::db::Query Q_PesoNota{"Q_PesoNota"};
    velta::db::Query Q_Atualiza_Nota{"Q_Atualiza_Nota"};
    velta::db::Query Q_Atualiza_NotaC{"Q_Atualiza_NotaC"};
    velta::db::Query Q_Atualiza_Titulo{"Q_Atualiza_Titulo"};
    // The trade bills: the bases of sql_impressao_duplicata, the Aldroveno
    // bills of key 1 and the observations a layout sets itself.
    velta::db::Query Q_Impressao_Duplicata{"Q_Impressao_Duplicata"};
    velta::db::Query Q_Impressao_Duplicata_MetodoC{"Q_Impressao_Duplicata_MetodoC"};
    velta::db::Query Q_Duplicata_Marchant{"Q_Duplicata_Marchant"};
    velta::db::Query Q_DuplicataSemTitulo{"Q_DuplicataSemTitulo"};
    velta::db::Query Q_Impressao_Duplicata_Aldroveno{"Q_Impressao_Duplicata_Aldroveno"};
    velta::db::Query Q_Titulo_Observacao{"Q_Titulo_Observacao"};
    // The foot blocks and item rows of the continuous-form layouts.
    velta::db::Query Q_Resumo{"Q_Resumo"};
    velta::db::Query Q_VerificaPauta{"Q_VerificaPauta"};
    velta::db::Query Q_VerificaReducao{"Q_VerificaReducao"};
    velta::db::Query Q_Item_Nota_Lomberica{"Q_Item_Nota_Lomberica"};
    // The order-item rows, instalments, observations and states of the
    // layouts that read the order's lines.
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::Query Q_TituloNota{"Q_TituloNota"};
    velta::db::Query Q_Obs_Aldro{"Q_Obs_Aldro"};
    velta::db::Query Q_PesquisaEmpresa{"Q_PesquisaEmpresa"};
    velta::textprint::TextPrinter RDprint;
    velta::textprint::TextPrinter RDprint1;
    velta::textprint::TextPrinter RDprint2;
    velta::textprint::TextPrinter RDprint3;
    velta::textprint::TextPrinter RDprint4;
    velta::textprint::TextPrinter RDPrintDup;
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
    TExtenso Extenso1{this, "Extenso1"};
    TExtenso Extenso2{this, "Extenso2"};

    // Public fields the print routines read and write.
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int num = 0;
    int novo_registro = 0;
    std::string sql_impressao;
    std::string sql_generico;
    std::string clausula_in;
    std::string extenso;
    std::string texto1;
    std::string texto2;
    std::string texto3;
    std::string sql_impressao_duplicata;
    std::string F;  // the text file's path, for the trade-bill routines
    double sequencial_romaneio = 0;
    double numero_nota_inicial = 0;
    double controla_formulario = 0;
    double v_numero_aux = 0;
    std::string v_aux;
    std::string forma_faturamento;
    std::string CondEspeciais;
    double numero_nota = 0;
    bool VerificouCondEspeciais = false;
    // Whether the screen is being shown (later screens ask).
    bool Exibindo() const { return exibindo_; }

    // Maintenance of the notes (TF_Nota_Faturada_Manutencao.cpp and the
    // TF_Nota_Faturada_*.cpp files of each action).
    velta::ui::Panel Panel3{this, "Panel3"};
    velta::ui::Button b_Adiciona{this, "b_Adiciona"};
    velta::ui::Button b_modifica{this, "b_modifica"};
    velta::ui::Button b_excluir{this, "b_excluir"};
    velta::ui::Button b_Cancelar{this, "b_Cancelar"};
    velta::ui::Button B_Desfazer{this, "B_Desfazer"};
    velta::ui::Button SpeedButton1{this, "SpeedButton1"};
    velta::ui::Button SpeedButton2{this, "SpeedButton2"};
    velta::ui::Button b_volumes{this, "b_volumes"};
    velta::ui::Button b_receituario{this, "b_receituario"};
    velta::ui::Button b_ordem_entrega{this, "b_ordem_entrega"};
    velta::ui::Button b_Exportacao_Frete{this, "b_Exportacao_Frete"};
    velta::ui::Button b_Selecionar{this, "b_Selecionar"};
    velta::ui::MenuItem Adiciona1{this, "Adiciona1"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui2{this, "Exclui2"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};
    velta::ui::MenuItem SelecionarTodos1{this, "SelecionarTodos1"};
    velta::db::UpdateSQL Upd_Nota_Fiscal{"Upd_Nota_Fiscal"};
    velta::db::Query Q_VerificaBExcluir{"Q_VerificaBExcluir"};
    velta::db::Query Q_Distribuido{"Q_Distribuido"};
    velta::db::Query Q_VerificaFreteCTRC{"Q_VerificaFreteCTRC"};
    // The own transport company that carries the load, if any.
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    // The audit text last built.
    std::string Log_Velta;

    // The document report of the notes without fiscal validity
    // (U_nota_faturada_Documento.cpp): the notes under key 0 whose category
    // makes such a document (Q_Doc), each with its titles (Q_Tit) and items
    // (Q_Item), parameter sequencial_nota.
    velta::db::Query Q_Doc{"Q_Doc"};
    velta::db::Query Q_Tit{"Q_Tit"};
    velta::db::Query Q_Item{"Q_Item"};
    // The report (A4, device "Screen"), built the first time it is asked for.
    velta::report::Report& ppReport_Doc();
    // Shows ppReport_Doc in the preview; the notes are marked printed ('I')
    // once the person has printed them from there, not by the preview alone.
    void ImprimeDocumentosSemValidade();

    // The states of the current row's actions, again.
    void AtualizaEstados();
    void b_AdicionaClick(velta::ui::Component* Sender);
    void b_modificaClick(velta::ui::Component* Sender);
    void b_excluirClick(velta::ui::Component* Sender);
    void b_SelecionarClick(velta::ui::Component* Sender);
    void B_DesfazerClick(velta::ui::Component* Sender);
    void b_CancelarClick(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void b_volumesClick(velta::ui::Component* Sender);
    void b_ordem_entregaClick(velta::ui::Component* Sender);
    void b_receituarioClick(velta::ui::Component* Sender);
    void b_Exportacao_FreteClick(velta::ui::Component* Sender);
    // The freight-bill button's caption: "Gerar CTRC" while a note of the
    // load has no freight bill, else "CTRC".
    void AtualizaFreteCTRC();
    // Prints the prescriptions listed under key 0 on the prescription form.
    void Imprime_Receituario();
    velta::textprint::TextPrinter RDReceituario;
    velta::db::Query Q_Receituario{"Q_Receituario"};
    // The note's line of business is FRIG or SOAP.
    bool FrigOuSoap() const;
    // The console's load is a marchant load (marchant > 0 or distribuir "C").
    bool CargaMarchant() const;
    // The audit row of an action on the current note.
    void Auditoria(const std::string& texto, const std::string& acao);

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void b_imprime_notaClick(velta::ui::Component* Sender);
    // What the print button does with the chosen notes, calling the print
    // routine `rotina` by name (the button's: imprime_nota_saida).
    void ImprimeNotasSelecionadas(const std::string& rotina);
    void b_imprime_duplicataClick(velta::ui::Component* Sender);
    // Opens the slip print dialog for the load (TF_Nota_Faturada_Boleto.cpp).
    void b_imprime_boletoClick(velta::ui::Component* Sender);
    void DBGrid1TitleClick(velta::ui::DBGridColumn& Column);

    // The load's notes again, on the same note; and the load's total.
    void Ativa_Query(double Sequencial_Romaneio);
    // The weight of the load's notes that are not cancelled or denied.
    void CalculaPeso();
    // Fixed-width texts of the print layouts.
    std::string RetZero(const std::string& ZEROS, int QUANT) const;
    std::string RetRec(const std::string& Rec, int QUANT) const;
    std::string RetSpace(const std::string& Space, int QUANT) const;

private:
    // The maintenance members' design and their states when shown.
    void ConfiguraManutencao();
    void MostraManutencao();
    void Q_Nota_FiscalAfterInsert();
    void Q_Nota_FiscalBeforePost();
    void Q_Nota_FiscalAfterPost();
    void Q_Nota_FiscalBeforeDelete();
    void Q_Nota_FiscalAfterDelete();
    // The load on screen: the console's current load.
    double RomaneioAtual() const;
    double EmpresaConsole() const;
    bool Permite_Cancelar = false;
    bool exibindo_ = false;
    // The electronic-invoice hand-off list of the last run.
    std::vector<int> notasNFe_;
    std::shared_ptr<velta::report::Report> ppReport_Doc_;
    velta::report::Image* ppImage2_ = nullptr;
};

extern TF_Nota_Faturada* F_Nota_Faturada;

// The print routines' texts of the screen's design.
namespace nota_faturada_sql {
// The list of the load's notes (parameter romaneio).
extern const char* const NotaFiscal;
}  // namespace nota_faturada_sql
