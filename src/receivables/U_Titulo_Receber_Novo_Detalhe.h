#pragma once

// TF_Titulo_Receber_Novo_Detalhe, "Detalhes do Título a Receber": the
// record-edit dialog of one receivable title. It owns no dataset: its data
// controls are bound to the list's DS_Titulo_Receber, whose cached query is
// the main table, and the title is written by the list's statements.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_OrigemRadioGroup.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class THistoricoRecebimento;
class TInstrucoesTitulo;
class TNegociacaoTitulo;
class TAbasConsultaTitulo;
class TPaineisMoeda;
class TLucrosPerdasTitulo;
class TObservacoesTitulo;
class TBoletosTitulo;
class TComentariosTitulo;
namespace velta::db {
class Dataset;
class Params;
}  // namespace velta::db
namespace velta::rtl {
class Variant;
}

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Detalhe")
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    // ---- header
    velta::ui::Panel Panel1{this, "Panel1"};
    TOrigemRadioGroup AdrockDBRadioGroup1{this, "AdrockDBRadioGroup1"};
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};  // "Documento"

    // One labelled data edit of the dialog.
    struct TCampo {
        velta::ui::Label rotulo;
        velta::ui::DBEdit edit;
        TCampo(velta::ui::Component* dono, const std::string& nome)
            : rotulo(dono, "Label_" + nome), edit(dono, nome) {}
    };
    TCampo DBEdit30{this, "DBEdit30"};          // company
    TCampo DBEdit11{this, "DBEdit11"};          // local company
    TCampo DBEdit9{this, "DBEdit9"};            // species code
    TCampo DBEdit1{this, "DBEdit1"};            // title number
    TCampo DBEdit2{this, "DBEdit2"};            // client
    TCampo edtCedente{this, "edtCedente"};      // assignor
    TCampo DBEdit3{this, "DBEdit3"};            // budget item
    TCampo DBEdit8{this, "DBEdit8"};            // collection species
    TCampo DBEdit27{this, "DBEdit27"};          // bank
    TCampo DBEdit13{this, "DBEdit13"};          // index
    TCampo DBEdit14{this, "DBEdit14"};          // issuer
    TCampo DBEdit16{this, "DBEdit16"};          // agent
    TCampo DBEdit15{this, "DBEdit15"};          // cost object
    TCampo DBEdit_Conta{this, "DBEdit_Conta"};  // current account number
    TCampo DBEdit_Emissao{this, "DBEdit_Emissao"};
    TCampo DBEdit_VencimentoOriginal{this, "DBEdit_VencimentoOriginal"};
    TCampo DBEdit_Vencimento{this, "DBEdit_Vencimento"};
    TCampo DBEdit4{this, "DBEdit4"};  // value
    TCampo DBEdit5{this, "DBEdit5"};  // fine
    TCampo DBEdit6{this, "DBEdit6"};  // daily interest
    TCampo DBEdit7{this, "DBEdit7"};  // discount
    TCampo DBEdit_DataDesconto{this, "DBEdit_DataDesconto"};
    // The search buttons of the code fields (F3 in the field clicks them).
    velta::ui::SpeedButton B_PesquisaEmpresa{this, "B_PesquisaEmpresa"};
    velta::ui::SpeedButton B_PesquisaEmpresaLocal{this, "B_PesquisaEmpresaLocal"};
    velta::ui::SpeedButton B_PesquisaEspecie{this, "B_PesquisaEspecie"};
    velta::ui::SpeedButton B_PesquisaCliente{this, "B_PesquisaCliente"};
    velta::ui::SpeedButton B_PesquisaCedente{this, "B_PesquisaCedente"};
    velta::ui::SpeedButton B_PesquisaEmitente{this, "B_PesquisaEmitente"};
    velta::ui::SpeedButton B_PesquisaRepresentante{this, "B_PesquisaRepresentante"};
    velta::ui::SpeedButton B_PesquisaEmpenho{this, "B_PesquisaEmpenho"};
    velta::ui::SpeedButton B_PesquisaObjetoCusto{this, "B_PesquisaObjetoCusto"};
    velta::ui::SpeedButton B_PesquisaEspecieCobranca{this, "B_PesquisaEspecieCobranca"};
    velta::ui::SpeedButton B_PesquisaBanco{this, "B_PesquisaBanco"};
    velta::ui::SpeedButton B_PesquisaConta{this, "B_PesquisaConta"};
    velta::ui::SpeedButton B_PesquisaIndice{this, "B_PesquisaIndice"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    // The national currency's symbol beside the value and the interest.
    velta::ui::DBText DBText_CifraValor{this, "DBText_CifraValor"};
    velta::ui::DBText DBText_CifraMora{this, "DBText_CifraMora"};
    // "Cotação Dia": today's rate of a foreign-currency title.
    velta::ui::Panel Panel_CotacaoDia{this, "Panel_CotacaoDia"};
    velta::ui::Label Label_CotacaoDiaTitulo{this, "Label_CotacaoDiaTitulo"};
    velta::ui::Label Label_CotacaoDia{this, "Label_CotacaoDia"};
    // "Documento Origem": the outbound document of a billed title.
    velta::db::Query Q_Documento{"Q_Documento"};
    velta::db::DataSource DS_Documento{nullptr, "DS_Documento"};
    TCampo DBEdit_Documento{this, "DBEdit_Documento"};
    // Below the header: the bank and account a title collected through a
    // correspondent was first given, shown only for such a title.
    velta::ui::Panel Panel8{this, "Panel8"};
    TCampo DBEdit_BancoCorrespondente{this, "DBEdit_BancoCorrespondente"};
    velta::ui::DBEdit DBEdit_NomeBancoCorrespondente{this, "DBEdit_NomeBancoCorrespondente"};
    TCampo DBEdit_ContaCorrespondente{this, "DBEdit_ContaCorrespondente"};
    velta::ui::DBEdit DBEdit_NomeContaCorrespondente{this, "DBEdit_NomeContaCorrespondente"};

    // "Instruções": the title's collection instructions, reopened at every
    // showing.
    std::unique_ptr<TInstrucoesTitulo> Instrucoes;
    // "Negociação": the title's bordero, reopened at every showing.
    std::unique_ptr<TNegociacaoTitulo> Negociacao;
    // "Histórico Recebimento": the settlements and the liquidated totals,
    // reopened at every showing.
    std::unique_ptr<THistoricoRecebimento> Historico;
    // The national, quote and foreign-currency values under the history.
    std::unique_ptr<TPaineisMoeda> Moedas;
    // "Conversão", "Comissão" and "Hist. Cancelamento Baixa".
    std::unique_ptr<TAbasConsultaTitulo> Consultas;
    // "Lucros e Perdas".
    std::unique_ptr<TLucrosPerdasTitulo> LucrosPerdas;
    // "Observações", shown for a cooperative; its rows are written by the
    // title's save.
    std::unique_ptr<TObservacoesTitulo> Observacoes;

    // ---- slips and collection follow-up notes
    // The title's stored slips, newest first (parameter
    // SEQUENCIAL_TITULO_RECEBER), reopened at every showing and after a
    // slip is stored.
    velta::db::Query qryTituloReceberBoleto{"qryTituloReceberBoleto"};
    // The company's sales parameters (CODIGO_EMPRESA): the slip's discount
    // and abatement option.
    velta::db::Query Q_ParametrosVenda{"Q_ParametrosVenda"};
    // The title's follow-up notes (cached updates), newest first; the note
    // dialog edits the current row.
    velta::db::Query Q_Comentario{"Q_Comentario"};
    velta::db::UpdateSQL Upd_Comentario{"Upd_Comentario"};
    velta::db::DataSource Ds_Comentario{nullptr, "Ds_Comentario"};
    // The slip dialog was shown once in this batch; a homologation failure
    // occurred.
    bool vMostrouTelaImpressaoBoleto = false;
    bool vErroHomologacao = false;
    // Reopens the slips, the notes of the title `chave`.
    void ReabreBoletos(const velta::rtl::Variant& chave);
    void ReabreComentarios(const velta::rtl::Variant& chave);

    // 1 after instalments were generated, and after an instruction was added
    // to a title left with nothing to pay; consumed when the screen closes.
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;

    // Interest percentage and fine of a collection species of type "CO".
    velta::rtl::Currency mora;
    velta::rtl::Currency multa;
    // The bank on entering and leaving its field (0 when empty); an account
    // number typed and still to be looked up.
    // 1: the budget-item field holds a ledger account; 1: accounts belong to
    // the company or its branches. Read at every showing.
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    // The ledger account last loaded by verifica_conta_contabil.
    double possui_centro_custo = 0;
    double possui_objeto_custo = 0;
    double codigo_conta_contabil = 0;
    // The bank and account last validated, and the current ones.
    double old_banco = 0;
    double new_banco = 0;
    double old_conta = 0;
    double new_conta = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;
    bool PesquisarConta = false;

    // The exit handlers of the code fields and of the value.
    void ClienteExit(velta::ui::Component* Sender);
    void CedenteExit(velta::ui::Component* Sender);
    void EspecieCobrancaExit(velta::ui::Component* Sender);
    void ValorExit(velta::ui::Component* Sender);
    // The current account of an open title belongs to the title's bank (and,
    // with local companies, to its local company); a bank that works through
    // a correspondent collects on the correspondent's account. A refused
    // account is cleared and the save aborted.
    void ValidaContaCorrente();
    void AceitaContaCorrente();
    // The title's bank and account count as validated.
    void GuardaContaValidada();
    [[noreturn]] void RecusaContaCorrente(const char* mensagem);
    // The ledger account `codigo` of the title's company (or a branch) and
    // its cost object: the single one filled in, or the field locked.
    void verifica_conta_contabil(const velta::rtl::Variant& codigo);
    // The ledger account and cost object of a title being saved (the list's
    // save check), `obrigatorioObjeto` the company's OBRIGATORIO_OBJETO_CUSTO.
    void VerificaContaNoSalvamento(bool inserindo, double obrigatorioObjeto);
    void EmpresaExit(velta::ui::Component* Sender);
    // A new origin chosen: which of client, budget item, issuer, bank and
    // account can be typed, and the origin document shown for billing.
    void AdrockDBRadioGroup1Change(velta::ui::Component* Sender);
    // The active cost objects; under a unified chart those of the title's
    // ledger account when it has several.
    void B_PesquisaObjetoCustoClick(velta::ui::Component* Sender);
    void EmpenhoExit(velta::ui::Component* Sender);
    void BancoExit(velta::ui::Component* Sender);
    void ContaExit(velta::ui::Component* Sender);
    // The current-account search of the title's bank: column `coluna` of
    // the chosen row, Null when cancelled.
    velta::rtl::Variant pesquisaContaCorrente(int coluna);
    void LimpaContaCorrente();

    // Reloads the current title from the database into the list's cached
    // record, writing nothing; the record is left in edit.
    void AtualizaTituloReceber();
    void RecarregaTituloReceber(bool excluindo);

    // ---- collection instructions
    // The title has an instruction that changes the field of `letra`.
    bool ExisteInstrucaoCampo(const std::string& letra);
    // Discount and discount date, and the local company, usable or locked.
    void HabilitaDesconto(bool habilita);
    void HabilitaLocal(bool habilita);
    // The discount date is typed only with a discount (rule 3).
    void ConfiguraDataDesconto();
    void DescontoEnter(velta::ui::Component* Sender);
    void DescontoExit(velta::ui::Component* Sender);
    // A new title (or one split into instalments) falls due on its original
    // due date.
    void VencimentoOriginalExit(velta::ui::Component* Sender);
    // An instruction that changes the discount or the local company locks it.
    void AplicaTravasInstrucao();
    void B_AdicionaInstrucaoClick(velta::ui::Component* Sender);
    void B_ModificaInstrucaoClick(velta::ui::Component* Sender);
    void B_ExcluiInstrucaoClick(velta::ui::Component* Sender);
    void DBGrid_InstrucaoDblClick(velta::ui::Component* Sender);
    // The title record is being edited or inserted.
    bool TituloEmEdicao() const { return Editando(); }

    // ---- the lock rules, applied at every showing
    void AplicaRegrasCampos();
    // true: a new title, every header field usable; false: the lock of a
    // manual title under approval.
    void HabilitaCamposTitulo(bool novo);
    void FocaPrimeiroCampoEditavel();
    // The value of index `indice` on the server's date, 1 without a row.
    double CotacaoIndiceHoje(const velta::rtl::Variant& indice);
    // The symbol of index `indice`.
    std::string CifraIndice(const velta::rtl::Variant& indice);
    // The title's index differs from the national currency.
    bool MoedaEstrangeira();
    // "Cotação Dia" shown for a foreign-currency title (rule 9).
    void MostraCotacaoDia();
    // The national symbol beside the value and the daily interest, shown
    // for a foreign-currency title.
    void MostraCifraNacional();
    // A title with nothing open and something liquidated shows no quote of
    // today (the tab change's last step).
    void ZeraCotacaoQuitado();

    // ---- consultation of collection parameters: only "Sair" stays usable.
    void DesabilitaTodosCampos();
    void AplicaConsultaParametros();
    void FormActivate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender);
    void PageControl1Change(velta::ui::Component* Sender);
    // The issue-date edit is usable exactly for an entered issue date.
    void ConfiguraDataEmissao();
    // The issue date is read-only from now on.
    void BloqueiaDataEmissao();

    // Opened by the invoice editor: "&Novo" hidden; a new title keeps its
    // origin.
    void ModoNotaSaida(bool novo);
    // Links a saved title to the invoiced-notes screen's current invoice,
    // inside the save's transaction.
    void VinculaNotaFaturada(bool excluindo);

    // Inside a goods return the save runs under a savepoint of the return's
    // transaction and never commits it.
    void Grava() override;
    bool ModoDevolucao() const;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;

    // ---- approval of a manual title ("P", "N", "A", "R")
    velta::ui::SpeedButton B_EnviarAprovacao{this, "B_EnviarAprovacao"};
    velta::ui::Panel pnlSituacaoAprovacao{this, "pnlSituacaoAprovacao"};
    velta::ui::Label Label36{this, "Label36"};
    velta::ui::DBText DBText_DESCRICAO_SITUACAO{this, "DBText_DESCRICAO_SITUACAO"};
    // The button and the panel shown for a manual "Diversos" title of a
    // company that requires approval, with the caption of the next step.
    void ConfiguraAprovacao();
    void ExibeSituacaoAprovacao();
    // Sends the title to approval or takes it back to editing.
    void B_EnviarAprovacaoClick(velta::ui::Component* Sender);
    // The list's record takes `valores` as if just read: nothing is written.
    void AssumeValoresLidos(
        const std::vector<std::pair<std::string, velta::rtl::Variant>>& valores);

    // ---- the "Boleto", "Serasa/PEFIN" and "Comentários" tabs
    std::unique_ptr<TBoletosTitulo> Boletos;
    std::unique_ptr<TComentariosTitulo> Comentarios;
    // Set while the list's slip batch drives the screen: refusals become
    // inconsistencies of the title.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The NF-e of the title's invoice is authorised, or there is none; a
    // refusal raises in the batch, outside it shows its box and gives false.
    bool VerificaSituacaoNota(double p_sequencial_titulo_receber);
    // A title authorised at the payment service keeps only "Visualiza" and
    // "Envia".
    void RestringeBotoesBoleto();
    void btnVisualizaBoletoClick(velta::ui::Component* Sender);
    void btnNovoBoletoClick(velta::ui::Component* Sender);
    void btnSubstituirBoletoClick(velta::ui::Component* Sender);
    void btnComplementarClick(velta::ui::Component* Sender);
    void btnEnviaClick(velta::ui::Component* Sender);
    void btnVisualizaBoletoSerasaClick(velta::ui::Component* Sender);
    void btnModificaComentarioClick(velta::ui::Component* Sender);
    void btnExcluiComentarioClick(velta::ui::Component* Sender);
    // "G&erar Parcelas": the title split into instalments.
    velta::ui::SpeedButton B_GerarParcelas{this, "B_GerarParcelas"};
    void B_GerarParcelasClick(velta::ui::Component* Sender);
    // "Atualizar" of the list's batch: the marked titles without a slip.
    void NovoBoletoLote();
    // A column of the company's sales parameters, 0 without a row.
    double ParametroVenda(const char* coluna);

private:
    void ConfiguraBoletos();
    void ConfiguraParcelas();
    void ConfiguraComentarios();
    void ReabreAbasBoleto(const velta::rtl::Variant& chave);
    double ChaveTitulo() const;
    bool PossuiBoleto();
    bool PossuiHistoricoRecebimento();
    bool ValorOriginalModificado();
    double ContaBoleto();
    bool OriginadoDeBoletoSubstituto();
    int PossuiRetiradaBanco();
    std::string InstrucaoCancelamento();
    velta::rtl::Currency ValorAtualizado();
    void AbreBoletoComplementar(const std::string& origem, const std::string& legenda,
                                bool atualizaMesmoComErro);
    void ConfiguraAprovacaoTela();
    void ConfiguraObservacoes();
    void ReabreObservacoes();
    // The slip and note queries; the note dialog made anew at a showing.
    void ConfiguraBoletosComentarios();
    void CriaAcompanhamento();
    // The original due date's exit is moving the focus on.
    bool saindoVencimentoOriginal_ = false;
    void ConfiguraTela();
    void ConfiguraInstrucoes();
    void ConfiguraPesquisas();
    // A ledger account typed: a last-level, active account for finance.
    void VerificaContaUltimoNivel();
    // The search dialog over `sql`: column `resultado` of the chosen row.
    velta::rtl::Variant Pesquisa(const std::string& sql, int resultado, bool palavra,
                                 const velta::db::Params* valores = nullptr);
    // The chosen code into the field, then the field's exit handler.
    void PesquisaCampo(TCampo& campo, const std::string& sql, int resultado, bool palavra,
                       const velta::db::Params* valores = nullptr);
    // A value chosen in a search into the field, then the field's exit
    // handler; nothing when the search was cancelled (Null).
    void RecebePesquisa(TCampo& campo, const velta::rtl::Variant& valor);
    // The name of the field's code into the display column `nome`.
    void NomeDoCodigo(TCampo& campo, const std::string& sql, const char* nome);
    // As NomeDoCodigo, with the entity of the row (second column) active.
    void EntidadeDoCodigo(TCampo& campo, const std::string& sql, const char* nome,
                          const char* mensagem);
    double CodigoBanco() const;
    void PreencheConta(const velta::rtl::Variant& conta);
    // The company condition of an account query, with its parameter.
    std::string FiltroContaEmpresa(velta::db::Params& p);
    // The checks of an instruction row before it is saved and deleted.
    void InstrucaoBeforePost(velta::db::Dataset& d);
    void InstrucaoBeforeDelete(velta::db::Dataset& d);
    void InstrucaoAfterInsert(velta::db::Dataset& d);
    // The edit permissions of the record's state, origin and user.
    void AplicaPermissoes();
    // A billed title: number, agent, client, budget item, dates and index.
    void TravaFaturamento();
    // The company of an existing title under data replication.
    void TravaEmpresa();

public:
    // A column of the company's collection parameters, 0 without a row.
    double ParametroEmpresa(const char* coluna);

private:
    // The list's flags of the opening.
    bool Consulta() const;
    bool ConsultaParametros() const;
    bool LeCliente(const char* codigo, const char* nome, const char* mensagem);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
