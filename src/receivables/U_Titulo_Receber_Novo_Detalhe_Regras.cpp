// Which fields of the title detail can be changed: by the record's state,
// its origin and how it was produced, the user's right to alter titles,
// the approval of a manual title and the configuration. A rule sets only
// the controls it names; the instance is reused for every title, so every
// other control keeps what an earlier showing gave it.

#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/HistoricoRecebimento.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

// The invoice editor, when open.
class TF_Faturamento_Nota_Saida;
extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;

namespace {

bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

std::string Configuracao(const char* coluna) {
    return rtl::Trim(rtl::VarToStr(ValorConfiguracao(coluna)));
}

// An edit typed into or locked: read-only with the button-face colour.
void Editavel(DBEdit& edit, bool editavel) {
    edit.SetReadOnly(!editavel);
    edit.SetColor(editavel ? clWindow : clBtnFace);
}

void Usavel(Control& controle, bool usavel) {
    controle.SetEnabled(usavel);
}

}  // namespace

double TF_Titulo_Receber_Novo_Detalhe::ParametroEmpresa(const char* coluna) {
    if (MainTable == nullptr || !MainTable->Active())
        return 0;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    const auto linha =
        framework::FirstRow(std::string("SELECT /*PRG #4050*/ ") + coluna +
                                " FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                            p);
    return linha && !linha->values.at(0).IsNullOrEmpty() ? linha->values.at(0).AsFloat() : 0;
}

void TF_Titulo_Receber_Novo_Detalhe::TravaEmpresa() {
    const bool replica = Configuracao("UTILIZA_REPLICACAO_DADOS") == "1";
    Editavel(DBEdit30.edit, !replica);
    Usavel(B_PesquisaEmpresa, !replica);
}

void TF_Titulo_Receber_Novo_Detalhe::TravaFaturamento() {
    db::Dataset& d = *MainTable;
    for (DBEdit* e :
         {&DBEdit1.edit, &DBEdit16.edit, &DBEdit2.edit, &DBEdit3.edit, &DBEdit15.edit,
          &DBEdit_Emissao.edit, &DBEdit_VencimentoOriginal.edit, &DBEdit_Vencimento.edit})
        Editavel(*e, false);
    Usavel(DBEdit13.edit, false);
    Editavel(DBEdit27.edit, true);
    for (SpeedButton* b : {&B_PesquisaRepresentante, &B_PesquisaCliente, &B_PesquisaEmpenho,
                           &B_PesquisaIndice, &B_PesquisaObjetoCusto})
        Usavel(*b, false);
    TravaEmpresa();
    // A billed title's value changes only while the invoice editor is open.
    Editavel(DBEdit4.edit, F_Faturamento_Nota_Saida != nullptr);
    if (ParametroEmpresa("CODIGO_ESPECIE_COBRANCA") != 0)
        return;
    Editavel(DBEdit6.edit, false);
    Editavel(DBEdit8.edit, false);
    if (d.FieldByName("ORIGEM").AsString() == "F" && !Vazio(d.FieldByName("DATA_INTEGRACAO")) &&
        !Vazio(d.FieldByName("NUMERO_RECNO_DATAFLEX"))) {
        for (DBEdit* e : {&DBEdit2.edit, &DBEdit16.edit, &DBEdit8.edit, &DBEdit6.edit})
            Editavel(*e, true);
        for (SpeedButton* b :
             {&B_PesquisaCliente, &B_PesquisaRepresentante, &B_PesquisaEspecieCobranca})
            Usavel(*b, true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool novo) {
    if (MainTable == nullptr)
        return;
    db::Dataset& d = *MainTable;
    if (novo) {
        for (SpeedButton* b : {&B_PesquisaBanco, &B_PesquisaEspecieCobranca, &B_PesquisaEmpresa,
                               &B_PesquisaEspecie, &B_PesquisaRepresentante, &B_PesquisaEmpenho,
                               &B_PesquisaIndice, &B_PesquisaObjetoCusto})
            Usavel(*b, true);
        for (TCampo* c : {&DBEdit8, &DBEdit27, &DBEdit5, &DBEdit6, &DBEdit7, &DBEdit30, &DBEdit9,
                          &DBEdit1, &DBEdit16, &DBEdit3, &DBEdit15, &DBEdit4, &DBEdit13,
                          &DBEdit_Emissao, &DBEdit_VencimentoOriginal, &DBEdit_Vencimento}) {
            Editavel(c->edit, true);
            Usavel(c->edit, true);
        }
        const bool adiantamento = F_Titulo_Receber_Novo != nullptr &&
                                  F_Titulo_Receber_Novo->AdiantamentoFornecedorDetalhe;
        Editavel(DBEdit2.edit, !adiantamento);
        Usavel(DBEdit2.edit, true);
        Usavel(B_PesquisaCliente, !adiantamento);
        return;
    }
    // The approval lock of a manual title.
    for (DBEdit* e :
         {&DBEdit1.edit, &DBEdit16.edit, &DBEdit2.edit, &DBEdit15.edit, &DBEdit_Emissao.edit,
          &DBEdit_VencimentoOriginal.edit, &DBEdit_Vencimento.edit})
        Editavel(*e, false);
    Editavel(DBEdit27.edit, true);
    Usavel(DBEdit13.edit, false);
    for (SpeedButton* b : {&B_PesquisaRepresentante, &B_PesquisaCliente, &B_PesquisaIndice})
        Usavel(*b, false);
    const bool contaLivre = d.FieldByName("ORIGEM").AsString() == "D" &&
                            ParametroEmpresa("OBRIG_APROV_RECEBER_MANUAIS") == 0;
    Editavel(DBEdit3.edit, contaLivre);
    Editavel(DBEdit15.edit, contaLivre);
    Usavel(B_PesquisaEmpenho, contaLivre);
    Usavel(B_PesquisaObjetoCusto, contaLivre);
    TravaEmpresa();
    Editavel(DBEdit4.edit, F_Faturamento_Nota_Saida != nullptr);
    if (ParametroEmpresa("CODIGO_ESPECIE_COBRANCA") == 0) {
        Editavel(DBEdit6.edit, false);
        Editavel(DBEdit8.edit, false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaPermissoes() {
    db::Dataset& d = *MainTable;
    if (d.State() == db::DatasetState::Insert) {
        HabilitaCamposTitulo(true);
        return;
    }
    if (Consulta())
        return;
    const std::string origem = d.FieldByName("ORIGEM").AsString();
    if (origem == "F" || origem == "M") {
        TravaFaturamento();
        return;
    }
    bool altera = origem == "P";
    if (!altera) {
        const auto linha = framework::FirstRow(
            "SELECT /*PRG #4050*/ ALTERAR_TITULO FROM VELTA_RH.FUNCIONARIO"
            " WHERE USERNAME = TRIM(USER)");
        altera = linha && rtl::VarToStr(linha->values.at(0)) == "1";
        if (!altera) {
            for (DBEdit* e :
                 {&DBEdit1.edit, &DBEdit16.edit, &DBEdit2.edit, &DBEdit3.edit, &DBEdit15.edit,
                  &DBEdit13.edit, &DBEdit4.edit, &DBEdit6.edit, &DBEdit8.edit, &DBEdit_Emissao.edit,
                  &DBEdit_VencimentoOriginal.edit, &DBEdit_Vencimento.edit})
                Editavel(*e, false);
            for (SpeedButton* b :
                 {&B_PesquisaEspecieCobranca, &B_PesquisaRepresentante, &B_PesquisaCliente,
                  &B_PesquisaEmpenho, &B_PesquisaIndice, &B_PesquisaObjetoCusto})
                Usavel(*b, false);
            TravaEmpresa();
            return;
        }
    }
    for (DBEdit* e :
         {&DBEdit9.edit, &DBEdit1.edit, &DBEdit16.edit, &DBEdit3.edit, &DBEdit15.edit,
          &DBEdit13.edit, &DBEdit4.edit, &DBEdit6.edit, &DBEdit8.edit, &DBEdit_Emissao.edit,
          &DBEdit_VencimentoOriginal.edit, &DBEdit_Vencimento.edit}) {
        Editavel(*e, true);
        Usavel(*e, true);
    }
    for (SpeedButton* b : {&B_PesquisaEspecie, &B_PesquisaEspecieCobranca, &B_PesquisaRepresentante,
                           &B_PesquisaEmpenho, &B_PesquisaIndice, &B_PesquisaObjetoCusto})
        Usavel(*b, true);
    // A forecast never changes its client.
    const bool cliente = origem != "P";
    Editavel(DBEdit2.edit, cliente);
    Usavel(B_PesquisaCliente, cliente);
    TravaEmpresa();
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegrasCampos() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Dataset& d = *MainTable;
    const bool consulta = Consulta();
    const std::string origem = d.FieldByName("ORIGEM").AsString();
    // Rule 1: the issue date of a company without collection species is the
    // movement date.
    DBEdit_Emissao.rotulo.SetCaption(ParametroEmpresa("CODIGO_ESPECIE_COBRANCA") == 0 ? "Movimento"
                                                                                      : "Emissão");
    AplicaTravasInstrucao();
    ConfiguraDataDesconto();
    AplicaPermissoes();
    // Rule 5: a collection species of type "CO" fixes the bank.
    if (origem == "D" && !d.FieldByName("ID_ESPECIE_COBRANCA").IsNull()) {
        db::Params p;
        p.CreateParam("ESPECIE").SetValue(d.FieldByName("ID_ESPECIE_COBRANCA").Value());
        const auto especie = framework::FirstRow(
            "SELECT /*PRG #4050*/ TIPO FROM VELTA_FIN.ESPECIE_COBRANCA"
            " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
            p);
        const bool travado = especie && rtl::VarToStr(especie->values.at(0)) == "CO" &&
                             d.FieldByName("BANCO_CORRESPONDENTE").IsNull();
        if (travado || !consulta) {
            Usavel(DBEdit27.edit, !travado);
            Usavel(B_PesquisaBanco, !travado);
        }
    }
    // Rule 6: the number of a title integrated from outside stays typeable.
    if (Configuracao("CALCULO_FATURAMENTO") == "METODO_C" && !consulta &&
        d.State() != db::DatasetState::Insert) {
        db::Params p;
        p.CreateParam("CHAVE").SetValue(d.FieldByName("CHAVE").Value());
        const auto gravado = framework::FirstRow(
            "SELECT /*PRG #4050*/ NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM"
            "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
            p);
        if (gravado && (!gravado->values.at(0).IsNullOrEmpty() ||
                        (!gravado->values.at(1).IsNullOrEmpty() &&
                         rtl::VarToStr(gravado->values.at(2)) == "F"))) {
            Usavel(DBEdit1.edit, true);
            Editavel(DBEdit1.edit, true);
        }
    }
    // Rule 7: the issuer of a "Diversos" title.
    if (origem == "D") {
        const bool emitente = Configuracao("UTILIZA_EMITENTE_TITULO") != "0" &&
                              !Configuracao("UTILIZA_EMITENTE_TITULO").empty();
        if (!emitente || !consulta) {
            Usavel(DBEdit14.edit, emitente);
            Usavel(B_PesquisaEmitente, emitente);
        }
    }
    // Rule 8: the current-account field follows the configuration.
    const bool conta = Configuracao("CONTA_CORRENTE_TITULO_RECEBER") == "1";
    const std::vector<Control*> campoConta = {&DBEdit_Conta.edit, &DBEdit_Conta.rotulo,
                                              &B_PesquisaConta};
    for (Control* c : campoConta)
        c->SetVisible(conta);
    // Rule 9.
    MostraCotacaoDia();
    // Rule 10: a title with settlements keeps its index.
    if (B_PesquisaIndice.Enabled()) {
        const bool baixas = Historico->Q_Baixa.Active() && !Historico->Q_Baixa.IsEmpty();
        if (baixas || !consulta) {
            Usavel(DBEdit13.edit, !baixas);
            Usavel(B_PesquisaIndice, !baixas);
        }
    }
    // Rule 11: a supplier advance's refund keeps its client.
    if (d.State() == db::DatasetState::Edit) {
        db::Params p;
        p.CreateParam("CHAVE").SetValue(d.FieldByName("CHAVE").Value());
        if (framework::FirstRow("SELECT /*PRG #4050*/ 1 FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO"
                                " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                                p)) {
            Editavel(DBEdit2.edit, false);
            Usavel(B_PesquisaCliente, false);
        }
    }
    GuardaContaValidada();
    // Rule 12: a new title that does not come from billing is entered as
    // "Diversos" or "Previsões"; no other origin is ever chosen here.
    const bool escolheOrigem = d.State() == db::DatasetState::Insert && origem != "F";
    for (int i = 0; i < AdrockDBRadioGroup1.Items().Count(); ++i)
        AdrockDBRadioGroup1.SetItemEnabled(i, escolheOrigem && i < 2);
    // Rule 15: a title produced from a load keeps its client and companies.
    const db::Field& romaneio = d.FieldByName("SEQUENCIAL_ROMANEIO");
    if (!romaneio.IsNull() && romaneio.AsFloat() != 0) {
        const std::vector<Control*> carga = {
            &AdrockDBRadioGroup1,    &DBEdit2.edit,  &B_PesquisaCliente, &DBEdit11.edit,
            &B_PesquisaEmpresaLocal, &DBEdit30.edit, &B_PesquisaEmpresa};
        for (Control* c : carga)
            Usavel(*c, false);
    }
    // Rule 16: an issue date typed only for a new hand-entered title.
    ConfiguraDataEmissao();
    // Rule 17: a manual title sent for approval, approved or rejected.
    if (d.FieldByName("MANUAL").AsString() == "1" && origem == "D" &&
        d.FieldByName("SITUACAO_APROVACAO").AsString() != "P" &&
        d.State() != db::DatasetState::Insert)
        HabilitaCamposTitulo(false);
    else
        AplicaConsultaParametros();
}

void TF_Titulo_Receber_Novo_Detalhe::GuardaContaValidada() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    const auto numero = [](const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); };
    old_banco = numero(MainTable->FieldByName("CODIGO_BANCO"));
    old_conta = numero(MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampoEditavel() {
    for (TCampo* c :
         {&DBEdit11, &DBEdit30, &DBEdit9, &DBEdit1, &DBEdit2, &DBEdit14, &DBEdit16, &DBEdit3,
          &DBEdit15, &DBEdit8, &DBEdit27, &DBEdit_Conta, &DBEdit13, &DBEdit4, &DBEdit5, &DBEdit6})
        if (c->edit.CanFocus() && !c->edit.ReadOnly()) {
            c->edit.SetFocus();
            return;
        }
}
