/*
 * Declares three modal-style dialogs built on TF_DetailGrid5: one for a freight payment and two
 * smaller ones for a row of its child lists. Each has a data source that starts without a dataset
 * for the row being edited, while lookup and child lists have their own query and source from
 * construction. In the payment dialog, the click handlers come in threes per child list, matching
 * the three values of Operacao that Componente and Parcela take. Member order matters here,
 * because sources are built with the address of a query declared above them.
 */
#pragma once

// TF_Faturamento_Detalhe_RomaneioPagamentoFrete ("Detalhes Pagamento de
// Frete"): one freight payment of a load (the detail form's
// Q_PagamentoFrete) with its components and term instalments, each edited in
// its own small dialog (TF_Faturamento_Detalhe_RomaneioCompPagFrete,
// TF_Faturamento_Detalhe_RomaneioInfoPagPrazo). The dialog closes only when
// the stored components add up to the contract and, for a term payment, the
// instalments and the advance do too.
//
// ExcluiPagamento deletes the current payment with its components and
// instalments in one transaction.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
    // The class name is passed as a string as well, so renaming the class means changing this
    // literal by hand; the compiler does not compare the two.
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_RomaneioPagamentoFrete")
public:
    // The default name equals that of the global pointer below. A caller that creates a second
    // instance can pass another name.
    explicit TF_Faturamento_Detalhe_RomaneioPagamentoFrete(
        velta::ui::Component* AOwner,
        std::string name = "F_Faturamento_Detalhe_RomaneioPagamentoFrete");
    ~TF_Faturamento_Detalhe_RomaneioPagamentoFrete() override;

    // The payment row (MainTable while an operation runs).
    velta::db::DataSource DS_PagamentoFrete{nullptr, "DS_PagamentoFrete"};

    // These initialisers pass only the dialog and a name. Parent, caption, data source and field
    // are not given here, so a control added to this list also needs them set in code before it
    // can show anything.
    velta::ui::Label lblResponsavel{this, "lblResponsavel"};
    velta::ui::DBEdit DBEResponsavel{this, "DBEResponsavel"};
    velta::ui::SpeedButton B_Entidade{this, "B_Entidade"};
    velta::ui::DBEdit DBEFantasia{this, "DBEFantasia"};
    velta::ui::Label lblTipoPagamento{this, "lblTipoPagamento"};
    velta::ui::DBLookupComboBox DBLK_TipoPagamento{this, "DBLK_TipoPagamento"};
    velta::ui::Label lblValorTotal{this, "lblValorTotal"};
    velta::ui::DBEdit DBEValorTotal{this, "DBEValorTotal"};
    velta::ui::Label lblValorContrato{this, "lblValorContrato"};
    velta::ui::DBEdit DBEValorContrato{this, "DBEValorContrato"};
    velta::ui::Label lblValorAdiantamento{this, "lblValorAdiantamento"};
    velta::ui::DBEdit DBEVALORADIANTAMENTO{this, "DBEVALORADIANTAMENTO"};
    velta::ui::Label lblCNPJ{this, "lblCNPJ"};
    velta::ui::DBEdit DBECNPJ{this, "DBECNPJ"};
    velta::ui::Label lblBanco{this, "lblBanco"};
    velta::ui::DBEdit DBEBanco{this, "DBEBanco"};
    velta::ui::SpeedButton B_Banco{this, "B_Banco"};
    velta::ui::DBEdit DBENomeBanco{this, "DBENomeBanco"};
    velta::ui::Label lblAgencia{this, "lblAgencia"};
    velta::ui::DBEdit DBEAgencia{this, "DBEAgencia"};
    velta::ui::DBEdit DBEDigito{this, "DBEDigito"};
    velta::ui::Label lblPix{this, "lblPix"};
    velta::ui::DBEdit DBEChavePix{this, "DBEChavePix"};
    velta::ui::DBCheckBox DBCkB_AltoDesempenho{this, "DBCkB_AltoDesempenho"};
    velta::ui::DBCheckBox DBCkB_AntecipaAdiantamento{this, "DBCkB_AntecipaAdiantamento"};
    velta::ui::Label lblAntecipacaoParcela{this, "lblAntecipacaoParcela"};
    velta::ui::DBLookupComboBox DBLK_AntecipacaoParcela{this, "DBLK_AntecipacaoParcela"};

    // One page per child list, each with its add, change and delete buttons and a grid.
    velta::ui::PageControl PGC_Informacoes{this, "PGC_Informacoes"};
    velta::ui::TabSheet TBS_Componentes{this, "TBS_Componentes"};
    velta::ui::Button B_AddCompPag{this, "B_AddCompPag"};
    velta::ui::Button B_ModPagFrete{this, "B_ModPagFrete"};
    velta::ui::Button B_ExcluiPagFrete{this, "B_ExcluiPagFrete"};
    velta::ui::DBGrid GridComponentes{this, "GridComponentes"};
    velta::ui::TabSheet TBS_PagamentoPrazo{this, "TBS_PagamentoPrazo"};
    velta::ui::Button B_AddInfoPrazo{this, "B_AddInfoPrazo"};
    velta::ui::Button B_ModPagPrazo{this, "B_ModPagPrazo"};
    velta::ui::Button B_ExcluiPagPrazo{this, "B_ExcluiPagPrazo"};
    velta::ui::DBGrid GridPrazo{this, "GridPrazo"};

    // Each query stands above the source that takes its address. Members are built in declaration
    // order and destroyed in reverse, so the source never outlives its query; swapping a pair
    // would hand the source a query not yet constructed.
    velta::db::Query Q_TipoPagamento{"Q_TipoPagamento"};
    velta::db::DataSource DS_TipoPagamento{&Q_TipoPagamento, "DS_TipoPagamento"};
    velta::db::Query Q_AntecipacaoParcela{"Q_AntecipacaoParcela"};
    velta::db::DataSource DS_AntecipacaoParcela{&Q_AntecipacaoParcela, "DS_AntecipacaoParcela"};
    // Declared ahead of its query, and therefore destroyed after it. The instalment trio below
    // follows the same order: update object, query, source.
    velta::db::UpdateSQL UPD_ComponentesPagFrete{"UPD_ComponentesPagFrete"};
    velta::db::Query Q_ComponentesPagFrete{"Q_ComponentesPagFrete"};
    velta::db::DataSource DS_ComponentesPagFrete{&Q_ComponentesPagFrete, "DS_ComponentesPagFrete"};
    velta::db::UpdateSQL UPD_InformacoesPagPrazo{"UPD_InformacoesPagPrazo"};
    velta::db::Query Q_InformacoesPagPrazo{"Q_InformacoesPagPrazo"};
    velta::db::DataSource DS_InformacoesPagPrazo{&Q_InformacoesPagPrazo, "DS_InformacoesPagPrazo"};

    void FormShow(velta::ui::Component* Sender) override;
    // Action is a reference, so what this override writes to it reaches the caller. That is how
    // the dialog can refuse to close while the totals disagree.
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    // Handlers from here on are not marked override, unlike the two above: they belong to this
    // dialog and must be attached to their controls. All take the same Sender parameter, so they
    // share one event signature.
    void DBLK_TipoPagamentoCloseUp(velta::ui::Component* Sender);
    void DBEVALORADIANTAMENTOExit(velta::ui::Component* Sender);
    void DBEBancoExit(velta::ui::Component* Sender);
    void DBEAgenciaExit(velta::ui::Component* Sender);
    void DBECNPJExit(velta::ui::Component* Sender);
    void DBEResponsavelExit(velta::ui::Component* Sender);
    // Add, change and delete for components, then the same three for instalments.
    void B_AddCompPagClick(velta::ui::Component* Sender);
    void B_ModPagFreteClick(velta::ui::Component* Sender);
    void B_ExcluiPagFreteClick(velta::ui::Component* Sender);
    void B_AddInfoPrazoClick(velta::ui::Component* Sender);
    void B_ModPagPrazoClick(velta::ui::Component* Sender);
    void B_ExcluiPagPrazoClick(velta::ui::Component* Sender);

    // Deletes the current row of `pagamentos` with its children, after the
    // dialog's own question, in one transaction.
    void ExcluiPagamento(velta::db::Query& pagamentos);

private:
    void AbreFilhos();
    void AtualizaBotoesFilhos();
    // One flag covers both directions here and in EstadoBanco: a caller passes false to undo an
    // earlier true.
    void EstadoCNPJ(bool habilitado);
    void EstadoBanco(bool habilitado);
    // Kept per instance and false at construction, so two open dialogs do not affect each other's
    // state.
    bool ExecutandoTipo_ = false;
    // Must stay above Componente and Parcela, whose declarations name it. A new value has to be
    // handled in both, since each takes the whole enum.
    enum class Operacao { Novo, Altera, Exclui };
    void Componente(Operacao op);
    void Parcela(Operacao op);
};

// Declaration only: exactly one source file has to define the pointer, or linking fails.
extern TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete;

// "Detalhes Componentes do Pagamento do Frete": one component.
class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_RomaneioCompPagFrete")
public:
    explicit TF_Faturamento_Detalhe_RomaneioCompPagFrete(
        velta::ui::Component* AOwner,
        std::string name = "F_Faturamento_Detalhe_RomaneioCompPagFrete");
    ~TF_Faturamento_Detalhe_RomaneioCompPagFrete() override;

    // Has no dataset at construction, so the controls have no row to show until one is assigned.
    // DS_TipoComponente below is a separate source: it supplies the choices, not the edited row.
    velta::db::DataSource DS_Componente{nullptr, "DS_Componente"};
    velta::ui::Label lblTipo{this, "lblTipo"};
    velta::ui::DBLookupComboBox DBLK_Tipo{this, "DBLK_Tipo"};
    velta::ui::Label lblValor{this, "lblValor"};
    velta::ui::DBEdit DBEValor{this, "DBEValor"};
    velta::ui::Label lblDescricao{this, "lblDescricao"};
    velta::ui::DBEdit DBEDescricao{this, "DBEDescricao"};
    // Declared before DS_TipoComponente, which takes its address.
    velta::db::Query Q_TipoComponente{"Q_TipoComponente"};
    velta::db::DataSource DS_TipoComponente{&Q_TipoComponente, "DS_TipoComponente"};

    void FormShow(velta::ui::Component* Sender) override;
    void DBLK_TipoCloseUp(velta::ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete;

// "Detalhes Informações do Pagamento a Prazo": one instalment.
class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo")
public:
    explicit TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(
        velta::ui::Component* AOwner,
        std::string name = "F_Faturamento_Detalhe_RomaneioInfoPagPrazo");
    ~TF_Faturamento_Detalhe_RomaneioInfoPagPrazo() override;

    // The sole source in this dialog: an instalment has no lookup list, just a date and a value,
    // so there is no query to open either.
    velta::db::DataSource DS_Parcela{nullptr, "DS_Parcela"};
    velta::ui::Label lblVencimento{this, "lblVencimento"};
    velta::ui::DBDateEdit DBDVencimento{this, "DBDVencimento"};
    velta::ui::Label lblValorParcela{this, "lblValorParcela"};
    velta::ui::DBEdit DBEValorParcela{this, "DBEValorParcela"};

    void FormShow(velta::ui::Component* Sender) override;
};

extern TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo;
