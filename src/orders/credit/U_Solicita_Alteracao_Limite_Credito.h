#pragma once

// Credit-limit change requests: a client, the limit asked for, the reason,
// who asked, when and from where. The credit analysis approves them
// elsewhere; its columns are only shown here.
//
// TF_Solicita_Alteracao_Limite_Credito lists the requests of a period (of
// one client, or of all with 0) and owns the request dataset MainTable; the
// dialog TF_Solicita_Alteracao_Limite_Credito_Detalhe edits its current row
// and shows the client's credit situation. The order detail creates the
// list hidden and asks the dialog for a new request of the order's client
// (DadosCliente with origin "PD").

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/C_EntryGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::orders {
// "Pendente", "Em Avaliação", "Aprovada", "Recusada" for 'P', 'E', 'A', 'C'.
std::string TextoSituacaoSolicitacao(const std::string& situacao);
// "Manual", "Telemarketing", ..., "Perfil Cliente" for 'MA', 'TE', ..., 'FC'.
std::string TextoOrigemSolicitacao(const std::string& origem);
}  // namespace velta::orders

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    VELTA_UI_CLASS("TF_Solicita_Alteracao_Limite_Credito")
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(
        velta::ui::Component* AOwner, std::string name = "F_Solicita_Alteracao_Limite_Credito");
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    velta::ui::Panel pnlFiltro{this, "pnlFiltro"};
    velta::ui::Label lblPeriodo{this, "lblPeriodo"};
    velta::ui::DateEdit edtDataInicial{this, "edtDataInicial"};
    velta::ui::Label lblA{this, "lblA"};
    velta::ui::DateEdit edtDataFinal{this, "edtDataFinal"};
    velta::ui::Label lblClienteFiltro{this, "lblClienteFiltro"};
    velta::ui::Edit edtCliente{this, "edtCliente"};
    velta::ui::SpeedButton B_ClienteSolicitaLimite{this, "B_ClienteSolicitaLimite"};
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::DBGrid cxGridSolicitacao{this, "cxGridSolicitacao"};
    // The sales parameter and the user's permission to ask for credit.
    velta::db::Query Q_ValidaUsuario{"Q_ValidaUsuario"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void B_LocalizaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    void B_ClienteSolicitaLimiteClick(velta::ui::Component* Sender);
    void edtClienteExit(velta::ui::Component* Sender);
    void MainTableAfterInsert(velta::db::Dataset& DataSet);
    void MainTableAfterOpen(velta::db::Dataset& DataSet);
    // The permission of the current company's user; false (after its
    // message, the list closing) when the user may not ask for credit.
    bool validaPermissaoSolicitacao();

private:
    void MontaTela();
    // The list closed with the client filter and the period bound.
    void PreparaPesquisa();
};

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Solicita_Alteracao_Limite_Credito_Detalhe")
public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(
        velta::ui::Component* AOwner,
        std::string name = "F_Solicita_Alteracao_Limite_Credito_Detalhe");
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    velta::ui::Panel pnlSolicitacao{this, "pnlSolicitacao"};
    velta::ui::Label lblCodigo{this, "lblCodigo"};
    velta::ui::DBEdit DBE_Codigo{this, "DBE_Codigo"};
    velta::ui::SpeedButton B_ProcuraCliente{this, "B_ProcuraCliente"};
    velta::ui::Label lblCgc{this, "lblCgc"};
    velta::ui::DBText dbCgc{this, "dbCgc"};
    velta::ui::Label lblRazaoSocial{this, "lblRazaoSocial"};
    velta::ui::DBText dbRazaoSocial{this, "dbRazaoSocial"};
    velta::ui::Label lblNomeFantasia{this, "lblNomeFantasia"};
    velta::ui::DBText dbNomeFantasia{this, "dbNomeFantasia"};
    velta::ui::Label lblLimiteSolicitado{this, "lblLimiteSolicitado"};
    velta::ui::DBEdit DBE_LimiteSolicitado{this, "DBE_LimiteSolicitado"};
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    velta::ui::DBMemo DBM_Motivo{this, "DBM_Motivo"};
    velta::ui::GroupBox gbEstaSolicitacao{this, "gbEstaSolicitacao"};
    velta::ui::Label lblSituacao{this, "lblSituacao"};
    velta::ui::DBText dbSituacao{this, "dbSituacao"};
    velta::ui::Label lblSolicitadoPor{this, "lblSolicitadoPor"};
    velta::ui::DBText dbUsuario{this, "dbUsuario"};
    velta::ui::Label lblAprovadoPor{this, "lblAprovadoPor"};
    velta::ui::DBText dbUsuarioAprovacao{this, "dbUsuarioAprovacao"};
    velta::ui::Label lblOrigem{this, "lblOrigem"};
    velta::ui::DBText dbOrigem{this, "dbOrigem"};
    velta::ui::GroupBox gbSituacaoCliente{this, "gbSituacaoCliente"};
    velta::ui::Label lblColunaCliente{this, "lblColunaCliente"};
    velta::ui::Label lblColunaRede{this, "lblColunaRede"};
    velta::ui::DBText dbSituacaoCliente{this, "dbSituacaoCliente"};
    velta::ui::Label lblLimite{this, "lblLimite"};
    velta::ui::DBText dbLimiteC{this, "dbLimiteC"};
    velta::ui::DBText dbLimiteR{this, "dbLimiteR"};
    velta::ui::Label lblTolerancia{this, "lblTolerancia"};
    velta::ui::DBText dbToleranciaC{this, "dbToleranciaC"};
    velta::ui::DBText dbToleranciaR{this, "dbToleranciaR"};
    velta::ui::Label lblDebito{this, "lblDebito"};
    velta::ui::DBText dbDebitoC{this, "dbDebitoC"};
    velta::ui::DBText dbDebitoR{this, "dbDebitoR"};
    velta::ui::Label lblPendentes{this, "lblPendentes"};
    velta::ui::DBText dbPendentesC{this, "dbPendentesC"};
    velta::ui::DBText dbPendentesR{this, "dbPendentesR"};
    velta::ui::Label lblSaldo{this, "lblSaldo"};
    velta::ui::DBText dbSaldoC{this, "dbSaldoC"};
    velta::ui::DBText dbSaldoR{this, "dbSaldoR"};
    velta::ui::Label lblLimitePedido{this, "lblLimitePedido"};
    velta::ui::DBText dbLimitePedidoC{this, "dbLimitePedidoC"};
    velta::ui::DBText dbLimitePedidoR{this, "dbLimitePedidoR"};
    // The client's credit situation, for the request's client.
    velta::db::Query Q_Situacao_Cliente{"Q_Situacao_Cliente"};
    velta::db::DataSource DS_Situacao_Cliente{&Q_Situacao_Cliente, "DS_Situacao_Cliente"};

    // A new request of `ACodigoCliente` from `AOrigem`, the client fixed,
    // shown modally.
    void DadosCliente(const std::string& AOrigem, double ACodigoCliente);
    void ConfiguraMascaraValorSolicitado();
    void FormShow(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void DBE_CodigoExit(velta::ui::Component* Sender);
    void B_ProcuraClienteClick(velta::ui::Component* Sender);
    // The chain column shows for a client with a head office.
    bool exibeValoresRede() const;

private:
    void MontaTela();
    void configuraTipoPessoa(const std::string& tipo);
    void TravaCliente(bool travado);
    velta::db::Query& Solicitacao();
    TF_Solicita_Alteracao_Limite_Credito* lista_ = nullptr;
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;
extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
