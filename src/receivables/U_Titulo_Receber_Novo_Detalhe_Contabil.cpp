// The ledger account a title is booked against when the chart of accounts
// is unified (its budget-item field then holds the account): the account of
// the title's company or one of its branches, the cost objects it takes,
// and the checks of the field and of the save.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The ledger accounts of the company :EMPRESA or of its branches.
constexpr const char* kEmpresaOuFilial =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN"
    " (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Reads a null or empty column as 0, so the flag tests below need no case for missing values.
double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

}  // namespace

// Loads what the account allows into three members that VerificaContaNoSalvamento reads
// afterwards, then fills, frees or clears the title's cost object to match. The lookup is limited
// to the title's company, so CODIGO_EMPRESA must be set before the call. An account that is not
// found leaves the three members at 0 and is handled like one without a cost center.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const rtl::Variant& codigo) {
    possui_centro_custo = 0;
    possui_objeto_custo = 0;
    codigo_conta_contabil = 0;
    // The members are reset before this test, so a closed table leaves zeros and not the figures
    // of the account checked before.
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Dataset& d = *MainTable;
    db::Params p;
    p.CreateParam("CONTA").SetValue(codigo);
    p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    const auto conta = framework::FirstRow(
        std::string("SELECT /*PRG #4050*/ NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
                    "       (SELECT COUNT(*) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"
                    "         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"
                    "         POSSUI_OBJETO_CUSTO,"
                    "       (SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM"
                    " VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"
                    "         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) OBJETO,"
                    "       C.CODIGO_CONTA_CONTABIL, C.CONTA"
                    "  FROM VELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ") +
            kEmpresaOuFilial,
        p);
    if (conta) {
        possui_centro_custo = Numero(conta->Field("POSSUI_CENTRO_CUSTO"));
        possui_objeto_custo = Numero(conta->Field("POSSUI_OBJETO_CUSTO"));
        codigo_conta_contabil = Numero(conta->Field("CODIGO_CONTA_CONTABIL"));
    }
    // Two of the three branches below write to the record, which a dataset in Browse does not
    // accept. An insert or edit already under way is left as it is.
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    // Locking leaves the edit enabled but read-only and grey, and disables the search button, so
    // the object can be changed neither by typing nor by searching.
    const auto trava = [this](bool travado) {
        B_PesquisaObjetoCusto.SetEnabled(!travado);
        DBEdit15.edit.SetReadOnly(travado);
        DBEdit15.edit.SetColor(travado ? clBtnFace : clWindow);
    };
    // Both flags start at 0 and change only when a row is found, so conta holds a row in this
    // branch. With a count of 1, the MIN in the query is that single object, which is why it can
    // be filled in and locked.
    if (possui_centro_custo == 1 && possui_objeto_custo == 1) {
        // The account's one cost object.
        const rtl::Variant objeto = conta->Field("OBJETO");
        d.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objeto);
        db::Params o;
        o.CreateParam("OBJETO").SetValue(objeto);
        const auto descricao = framework::FirstRow(
            "SELECT DESCRICAO FROM VELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO", o);
        d.FieldByName("DESCRICAO_OBJETO_CUSTO")
            .SetValue(descricao ? descricao->values.at(0) : rtl::Variant::Null());
        trava(true);
    } else if (possui_centro_custo != 0) {
        // Reached, for example, with cost center 1 and 3 listed objects: the choice is the user's,
        // so the field opens and keeps the value it had.
        trava(false);
    } else {
        d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        d.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        trava(true);
    }
}

// Stops at the first rule the account breaks, in the order last level, active, enabled for the
// financial module. MainTable must be set before the call.
void TF_Titulo_Receber_Novo_Detalhe::VerificaContaUltimoNivel() {
    db::Dataset& d = *MainTable;
    const rtl::Variant codigo = d.FieldByName("CODIGO_EMPENHO").Value();
    // Comes before the checks, so the cost object fields already match the new account even when
    // it is refused below.
    verifica_conta_contabil(codigo);
    db::Params p;
    p.CreateParam("CONTA").SetValue(codigo);
    p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    const auto linha = framework::FirstRow(
        std::string("SELECT VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL),"
                    "       E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO"
                    "  FROM VELTA_GER.EMPENHO E JOIN VELTA_FIS.CONTA_CONTABIL C"
                    "    ON C.CONTA = E.CODIGO_EMPENHO"
                    " WHERE E.CODIGO_EMPENHO = :CONTA AND ") +
            kEmpresaOuFilial,
        p);
    // An account outside the company reads as inactive.
    const double filhos = linha ? Numero(linha->values.at(0)) : 0;
    const double ativo = linha ? Numero(linha->values.at(1)) : 0;
    const double financeiro = linha ? Numero(linha->values.at(2)) : 0;
    // Abort does not return, so a refusal ends the method and the later tests do not show a second
    // message.
    const auto recusa = [this](const std::string& texto) {
        MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        if (DBEdit3.edit.CanFocus())
            DBEdit3.edit.SetFocus();
        rtl::Abort();
    };
    if (filhos == 1)
        recusa("Não pode haver lançamentos para conta " + rtl::VarToStr(codigo) +
               " porque ela não é do Ultimo Nível");
    if (ativo == 0)
        recusa("Conta Contábil Desativada!!");
    if (financeiro == 0)
        recusa("Conta Contábil não ativada para Financeiro!!");
}

// Applies the save rules in order and refuses by exception. A value of 1 in obrigatorioObjeto
// makes the cost object mandatory for a title being inserted; a title being changed is not stopped
// by that rule.
void TF_Titulo_Receber_Novo_Detalhe::VerificaContaNoSalvamento(bool inserindo,
                                                               double obrigatorioObjeto) {
    db::Dataset& d = *MainTable;
    const bool semObjeto = d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull();
    // Without the unified chart CODIGO_EMPENHO holds no account, so the ledger lookups do not
    // apply and the mandatory cost object is the one rule left.
    if (plano_contas_unificado != 1) {
        if (inserindo && obrigatorioObjeto == 1 && semObjeto)
            throw rtl::Exception("Objeto de Custo Obrigatório");
        return;
    }
    // a.
    verifica_conta_contabil(d.FieldByName("CODIGO_EMPENHO").Value());
    // b.
    if (possui_objeto_custo >= 1) {
        if (inserindo && obrigatorioObjeto == 1 && semObjeto)
            throw rtl::Exception("Objeto de Custo Obrigatório");
        db::Params p;
        p.CreateParam("OBJETO").SetValue(d.FieldByName("CODIGO_OBJETO_CUSTO").Value());
        // This is the account key stored by verifica_conta_contabil, not the code typed in the
        // title, so step a has to run before this query.
        p.CreateParam("CONTA").SetAsFloat(codigo_conta_contabil);
        if (d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull() ||
            !framework::FirstRow("SELECT 1 FROM VELTA_GER.OBJETO_CUSTO G"
                                 "  JOIN VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"
                                 "    ON O.CODIGO_OBJETO_CUSTO = G.CODIGO_OBJETO_CUSTO"
                                 " WHERE G.CODIGO_OBJETO_CUSTO = :OBJETO AND G.ATIVO = 1"
                                 "   AND O.CODIGO_CONTA_CONTABIL = :CONTA",
                                 p))
            throw rtl::Exception(
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                "Rateio! ");
    }
    // c.
    if (possui_centro_custo == 0)
        d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    // d.
    if (d.FieldByName("CODIGO_EMPENHO").IsNull())
        return;
    db::Params p;
    p.CreateParam("CONTA").SetValue(d.FieldByName("CODIGO_EMPENHO").Value());
    p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    // Tests in one query the rules that VerificaContaUltimoNivel checks one by one. A row comes
    // back only for an active, financial account without children that belongs to the company or a
    // branch, and the one message covers each failure. A title without an account has already
    // returned above.
    if (!framework::FirstRow(
            std::string("SELECT 1 FROM VELTA_GER.EMPENHO E JOIN VELTA_FIS.CONTA_CONTABIL C"
                        "    ON C.CONTA = E.CODIGO_EMPENHO"
                        " WHERE E.CODIGO_EMPENHO = :CONTA AND E.ATIVO = 1"
                        "   AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                        "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                        "C.CODIGO_CONTA_CONTABIL) = 0 AND ") +
                kEmpresaOuFilial,
            p))
        throw rtl::Exception(
            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
            "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
}
