#pragma once

// TF_Recebimento_Titulo, "Liquidação de Títulos": the open receivable titles
// found by a criterion (key, number, client, period, barcode, agent), a
// settlement type and the settlement run ("&Baixar") that hands the chosen
// titles to the bank receipt or to the receipt line; on its second page the
// settled list of a period, whose settlements are cancelled or have their
// accounts corrected.
//
// Return mode (devolucao, set by the goods-return wizard): the client and the
// list are fixed and nothing here commits; the wizard's owner commits or
// rolls back the return with its settlements. The work rows live in the
// connection's temporary table WORK_RECEBIMENTO: one settlement screen is
// open at a time.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/forms/C_Form.h"
#include "logistics/returns/LiquidacaoDevolucao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/settlement/ConferenciaTitulos.h"

namespace velta::liquidacao {
struct TParametrosBaixa;
}

class TF_Recebimento_Titulo : public TF_Single_Form, public ILiquidacaoDevolucao {
    VELTA_UI_CLASS("TF_Recebimento_Titulo")
public:
    explicit TF_Recebimento_Titulo(velta::ui::Component* AOwner,
                                   std::string name = "F_Recebimento_Titulo");
    ~TF_Recebimento_Titulo() override;

    // ---- tool bar
    velta::ui::SpeedButton B_Detalhes{this, "B_Detalhes"};
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};  // open titles
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};  // settled list

    // ---- open titles: filters and criterion
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};  // local company
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBLookupComboBox DBLookupComboBox3{this, "DBLookupComboBox3"};  // company filter
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DateEdit DataBase{this, "DataBase"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};  // criterion
    velta::ui::Edit Edit1{this, "Edit1"};              // key
    velta::ui::Edit Edit4{this, "Edit4"};              // number or barcode
    velta::ui::Edit Edit2{this, "Edit2"};              // client or agent code
    velta::ui::SpeedButton b_cliente{this, "b_cliente"};
    velta::ui::Label Label2{this, "Label2"};  // client or agent name
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Edit Edit_Mes{this, "Edit_Mes"};
    velta::ui::DateEdit DateEdit1{this, "DateEdit1"};
    velta::ui::DateEdit DateEdit2{this, "DateEdit2"};
    velta::ui::Button b_executa{this, "b_executa"};
    velta::ui::DBGrid DBGrid3{this, "DBGrid3"};
    // settlement type
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::Edit Edit3{this, "Edit3"};
    velta::ui::SpeedButton b_tipobaixa{this, "b_tipobaixa"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Button B_Baixar{this, "B_Baixar"};
    velta::ui::MenuItem InsereTitulos1{this, "InsereTitulos1"};
    velta::ui::MenuItem ExecutaConsulta1{this, "ExecutaConsulta1"};

    // ---- settled list
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBLookupComboBox DBLookupComboBox2{this, "DBLookupComboBox2"};  // type filter
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DateEdit AdrockDateTimeEdit1{this, "AdrockDateTimeEdit1"};
    velta::ui::DateEdit AdrockDateTimeEdit2{this, "AdrockDateTimeEdit2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBText DBText3{this, "DBText3"};  // VALOR_TOTAL
    velta::ui::DBText DBText4{this, "DBText4"};  // QUANTIDADE_TOTAL
    velta::ui::Button b_cancelar{this, "b_cancelar"};
    velta::ui::Button B_Imprime{this, "B_Imprime"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Button SpeedButton2{this, "SpeedButton2"};  // "Ca&ncelar" of one receipt
    velta::ui::Button b_modifica{this, "b_modifica"};

    // ---- data
    velta::db::Query Q_Local{"Q_Local"};
    velta::db::DataSource DS_Local{&Q_Local, "DS_Local"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    velta::db::Query Q_Titulo_Aberto{"Q_Titulo_Aberto"};
    velta::db::DataSource DS_Titulo_Aberto{&Q_Titulo_Aberto, "DS_Titulo_Aberto"};
    velta::db::Query Q_Recebimento_Titulo{"Q_Recebimento_Titulo"};
    velta::db::UpdateSQL Upd_Recebimento_Titulo{"Upd_Recebimento_Titulo"};
    velta::db::UpdateSQL Upd_Recebimento_Titulo2{"Upd_Recebimento_Titulo2"};
    velta::db::UpdateSQL Upd_Recebimento_Titulo3{"Upd_Recebimento_Titulo3"};
    velta::db::UpdateSQL Upd_Recebimento_Titulo4{"Upd_Recebimento_Titulo4"};
    velta::db::DataSource DS_Recebimento_Titulo{&Q_Recebimento_Titulo, "DS_Recebimento_Titulo"};
    velta::db::Query Q_Movimento{"Q_Movimento"};
    velta::db::UpdateSQL Upd_Movimento{"Upd_Movimento"};
    velta::db::Query Q_Tipo_Baixa{"Q_Tipo_Baixa"};
    velta::db::DataSource DS_Tipo_Baixa{&Q_Tipo_Baixa, "DS_Tipo_Baixa"};
    velta::db::Query Q_Baixa{"Q_Baixa"};
    velta::db::DataSource DS_Baixa{&Q_Baixa, "DS_Baixa"};
    velta::db::Query Q_Recebimento_Fatura{"Q_Recebimento_Fatura"};
    velta::db::Query Q_Recebimento{"Q_Recebimento"};
    velta::db::Query Q_Recebimento_Titulo_Cheque{"Q_Recebimento_Titulo_Cheque"};
    velta::db::Query Q_Recebimento_Conversao{"Q_Recebimento_Conversao"};
    velta::db::DataSource DS_Detalhe{nullptr, "DS_Detalhe"};
    velta::db::Query Q_Cheque_Pre{"Q_Cheque_Pre"};
    velta::db::UpdateSQL UpdateSQL3{"UpdateSQL3"};
    velta::db::DataSource DS_Cheque_Pre{&Q_Cheque_Pre, "DS_Cheque_Pre"};
    velta::db::Query Q_Soma_Liquido{"Q_Soma_Liquido"};

    // ---- screen state
    bool devolucao = false;
    bool devolucao_integral = false;
    std::string v_tipo_baixa;
    std::string sql_anterior;
    std::string sql_anterior_titulo;
    std::string sql_anterior_cheque;
    // Cheques in the cheque list when the current insert began.
    int v_total_cheques_inserido = 0;
    // The deposit-account field of the cheque dialog while it is open: a new
    // cheque takes that account.
    velta::ui::Edit* conta_deposito_cheque = nullptr;
    // The keys of the titles added one by one (criteria Chave, Número Título,
    // Código Barras), in the order added; they reach the SQL through the key
    // list, never its text.
    std::vector<double> clausula_in_titulo;
    velta::rtl::TDateTime v_data_base = 0;
    int permite_cancelar = 0;
    // The goods return of return mode.
    ContextoDevolucao* contexto = nullptr;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);

    // ---- open titles (U_Recebimento_Titulo.cpp)
    void DBLookupComboBox1Exit(velta::ui::Component* Sender);
    void ComboBox1Change(velta::ui::Component* Sender);
    // Leaving the key, number or barcode field adds its title.
    void Edit1Exit(velta::ui::Component* Sender);
    void Edit4Exit(velta::ui::Component* Sender);
    void Edit2Exit(velta::ui::Component* Sender);
    void b_clienteClick(velta::ui::Component* Sender);
    void Edit_MesExit(velta::ui::Component* Sender);
    void b_executaClick(velta::ui::Component* Sender);
    void DataBaseEnter(velta::ui::Component* Sender);
    void DataBaseExit(velta::ui::Component* Sender);
    void Edit3Exit(velta::ui::Component* Sender);
    void b_tipobaixaClick(velta::ui::Component* Sender);
    void B_DetalhesClick(velta::ui::Component* Sender);
    void PageControl1Change(velta::ui::Component* Sender);
    // Refreshes the open list after a run or a new base date.
    void Reativa_Sql();
    // The local company (the current row of Q_Local; in return mode the
    // open title's own local company) and the company filter.
    double EmpresaLocal() const;
    double EmpresaFiltro() const;
    // The company whose parameters, accounts and history a run uses.
    double EmpresaBaixa() const;

    // ---- the settlement run (U_Recebimento_Titulo_Baixa.cpp)
    void B_BaixarClick(velta::ui::Component* Sender);
    // The titles of the run's work rows as the open list showed them.
    std::map<double, velta::settlement::TituloMostrado> mostrados;
    // Inside the saving transaction: locks the titles `chaves` and refuses
    // (ETituloAlterado) when one is no longer as shown.
    void ConfereMostrados(const std::vector<double>& chaves);
    // The same for the titles of every row of the work table.
    void ConfereLinhasTrabalho();
    // Account codes turned into the keys of the company, before each post.
    void Q_Recebimento_TituloBeforePost(velta::db::Dataset& DataSet);
    void Q_MovimentoAfterInsert(velta::db::Dataset& DataSet);
    // The work dataset back on the work table, restricted by `filtro`.
    void AbreLinhas(const std::string& filtro = {});

    // ---- the cheque list of a run (U_Recebimento_Titulo_Cheques.cpp)
    void Q_Cheque_PreBeforeInsert(velta::db::Dataset& DataSet);
    void Q_Cheque_PreAfterInsert(velta::db::Dataset& DataSet);
    void Q_Cheque_PreBeforePost(velta::db::Dataset& DataSet);
    // The cheques created after the key `ultima` on the base date.
    void AbreCheques(double ultima);

    // ---- settled list, cancellation and correction
    // (U_Recebimento_Titulo_Liquidados.cpp, U_Recebimento_Titulo_Cancelamento.cpp)
    void SpeedButton1Click(velta::ui::Component* Sender);
    void Q_BaixaAfterScroll(velta::db::Dataset& DataSet);
    void b_cancelarClick(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void b_modificaClick(velta::ui::Component* Sender);
    // The promissory notes of the current conversion, previewed.
    void B_ImprimeClick(velta::ui::Component* Sender);

    // ---- ILiquidacaoDevolucao (U_Recebimento_Titulo_Devolucao.cpp)
    void LiquidaDevolucao(ContextoDevolucao& contexto, bool integral) override;

private:
    enum class TipoLinha { Nenhum, Fatura, Movimento, Cheque, Conversao };
    TipoLinha TipoBaixaCorrente() const;
    // A title by key, number or bank number added to the list; false (and
    // the box shown) when there is none.
    bool AdicionaTitulo(const std::string& coluna, const velta::rtl::Variant& valor, bool emAberto,
                        const char* mensagem, velta::ui::WinControl& campo);
    // The open list of its text plus `linhas`; `valores` binds what the
    // lines add.
    void AbreTitulos(const std::string& linhas, bool periodo,
                     const std::function<void(velta::db::Query&)>& valores = {});
    bool ValidaTipoBaixa();
    void RecusaTipoBaixa(double codigo);
    void AbreBaixas();
    void ConfiguraTela();
    void ConfiguraLiquidados();
    void ConfiguraConsultas();
    // The run's parts.
    bool VerificaEspecies(const std::vector<double>& chaves);
    void EscreveLinha(const velta::liquidacao::TParametrosBaixa& p, const velta::rtl::Variant& ca1,
                      const velta::rtl::Variant& ca2, const velta::rtl::Variant& cd1,
                      const velta::rtl::Variant& cd2, bool zerada);
    void BaixaUmTitulo(double chave);
    void AbreBanco(const std::vector<double>& chaves);
    void ConfiguraCheques();
    // The dialog of a cheque or conversion run, by class name; false when
    // this installation has none.
    bool AbreDialogo(const char* classe);
    // One cancellation as one piece of work: a transaction of its own in
    // normal mode, a savepoint of the return's transaction in return mode.
    void Cancelamento(const std::function<void()>& trabalho);
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;
