// The inbound-invoice header's tab "Contábil": the invoice's own commitment
// (under the unified chart the number of a last-level ledger account of the
// company or a branch) and cost object, with their searches and checks and
// the account's cost-object rules.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/financial/LinhaPesquisa.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

namespace {

bool Unificado() {
    return Numero(ValorConfiguracao("plano_contas_unificado")) == 1;
}

// The first search dialog on the select, without its word panel; the chosen
// row's second column, Null on cancel.
rtl::Variant PesquisaContabil(const std::string& sql, const db::Params& parametros) {
    if (F_PesquisaGlobal == nullptr)
        F_PesquisaGlobal = App().CreateForm<TF_PesquisaGlobal>();
    db::Query& q = F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(sql);
    q.Params().AssignValues(parametros);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}

[[noreturn]] void AvisoContabil(const std::string& texto, DBEdit& campo) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    if (campo.CanFocus())
        campo.SetFocus();
    rtl::Abort();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::MontaContabil() {
    ColocaLinhasPesquisa({{&L_Empenho, "Empenho", &DBEdit23, "CODIGO_EMPENHO", &b_empenho, &DBText4,
                           "DESCRICAO_EMPENHO", &tbsContabil, 8},
                          {&L_ObjetoCusto, "Código Objeto Custo", &DBEdit24, "CODIGO_OBJETO_CUSTO",
                           &b_objeto_custo, &DBText5, "DESCRICAO_OBJETO_CUSTO", &tbsContabil, 36}},
                         130);
    for (DBEdit* e : {&DBEdit23, &DBEdit24})
        e->SetDataSource(fonte_);
    for (DBText* t : {&DBText4, &DBText5})
        t->SetDataSource(fonte_);
    b_empenho.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick);
    b_objeto_custo.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick);
    DBEdit23.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit);
    DBEdit24.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit);
    DBEdit23.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114 && b_empenho.Enabled())
            b_empenhoClick(&b_empenho);
    };
    DBEdit24.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114 && b_objeto_custo.Enabled())
            b_objeto_custoClick(&b_objeto_custo);
    };
}

void TF_Nota_Entrada_Detalhe_Novo::configuraAbaContabil() {
    tbsContabil.SetTabVisible(Numero(ValorConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA")) == 1);
}

void TF_Nota_Entrada_Detalhe_Novo::configuraPlanoContasUnificado() {
    plano_contas_unificado = Unificado() ? 1 : 0;
    const bool unificado = plano_contas_unificado == 1;
    pnDistribuicaoFinanceiraTopo.SetVisible(unificado && !TabSheetItens.TabVisible());
    L_Empenho.SetCaption(unificado ? "Conta Contábil" : "Empenho");
    view_DistribuicaoCusto.Columns(1).TitleCaption = unificado ? "Conta Contábil" : "Empenho";
    view_DistribuicaoCusto.Columns(4).Visible = !unificado;
    view_DistribuicaoCusto.Columns(5).Visible = !unificado;
    if (unificado && Editando())
        verifica_conta_contabil(Numero(Nota().FieldByName("CODIGO_EMPENHO").Value()));
}

double TF_Nota_Entrada_Detalhe_Novo::referenciada() {
    db::Query& q = Q_VerificaNotasReferenciadas;
    if (!q.Active() || q.IsEmpty())
        return 0;
    const int tipo = static_cast<int>(Numero(q.FieldByName("REFERENCIADA").Value()));
    return tipo == 1 || tipo == 2 ? tipo : 0;
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(double codigo_empenho) {
    db::Dataset& nota = Nota();
    if (!Editando())
        nota.Edit();
    const ContaEmpenho conta = ::verifica_conta_contabil(
        codigo_empenho, Numero(nota.FieldByName("CODIGO_EMPRESA").Value()));
    switch (RegraObjetoCustoConta(conta)) {
        case RegraObjetoCusto::Fixo:
            nota.FieldByName("CODIGO_OBJETO_CUSTO")
                .SetValue(conta.codigoObjetoCusto ? rtl::Variant(*conta.codigoObjetoCusto)
                                                  : rtl::Variant::Null());
            if (db::Field* d = nota.FindField("DESCRICAO_OBJETO_CUSTO"))
                d->SetAsString(conta.descricaoObjetoCusto);
            b_objeto_custo.SetEnabled(false);
            DBEdit24.SetReadOnly(true);
            break;
        case RegraObjetoCusto::Livre: {
            const bool aberta = Situacao() != "F";
            b_objeto_custo.SetEnabled(aberta);
            DBEdit24.SetReadOnly(!aberta);
            break;
        }
        case RegraObjetoCusto::Limpo:
            nota.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
            if (db::Field* d = nota.FindField("DESCRICAO_OBJETO_CUSTO"))
                d->Clear();
            b_objeto_custo.SetEnabled(false);
            DBEdit24.SetReadOnly(true);
            break;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_empenhoClick(Component*) {
    if (DBEdit23.CanFocus())
        DBEdit23.SetFocus();
    db::Params p;
    std::string sql =
        "SELECT /*PRG #1754*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
        "  FROM VELTA_GER.EMPENHO E WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
    if (Unificado()) {
        sql +=
            " AND EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA ="
            " E.CODIGO_EMPENHO AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN"
            " (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL ="
            " :EMPRESA)) AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"
            " = 0)";
        p.CreateParam("EMPRESA").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    }
    const rtl::Variant escolhido = PesquisaContabil(sql + " ORDER BY E.DESCRICAO", p);
    if (escolhido.IsNullOrEmpty())
        return;
    if (!Editando())
        Nota().Edit();
    Nota().FieldByName("CODIGO_EMPENHO").SetValue(escolhido);
    DBEdit23Exit(&DBEdit23);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit23Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant codigo = nota.FieldByName("CODIGO_EMPENHO").Value();
    const auto empenho = codigo.IsNullOrEmpty()
                             ? std::nullopt
                             : LinhaNota(
                                   "SELECT /*PRG #1754*/ E.DESCRICAO, NVL(E.ATIVO, 0) ATIVO,"
                                   " NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) TIPO_EMPENHO_FINANCEIRO"
                                   " FROM VELTA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :EMPENHO",
                                   {{"EMPENHO", codigo}});
    if (db::Field* d = nota.FindField("DESCRICAO_EMPENHO"))
        d->SetValue(empenho ? empenho->Field("DESCRICAO") : rtl::Variant::Null());
    if (codigo.IsNullOrEmpty())
        return;
    const bool unificado = Unificado();
    if (unificado)
        verifica_conta_contabil(Numero(codigo));
    if (!empenho)
        return;
    if (Numero(empenho->Field("ATIVO")) == 0)
        AvisoContabil(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", DBEdit23);
    if (Numero(empenho->Field("TIPO_EMPENHO_FINANCEIRO")) != 1)
        AvisoContabil(unificado ? "Conta Contábil não ativada para Financeiro!!"
                                : "Empenho não ativado para Financeiro!!",
                      DBEdit23);
}

void TF_Nota_Entrada_Detalhe_Novo::b_objeto_custoClick(Component*) {
    if (DBEdit24.CanFocus())
        DBEdit24.SetFocus();
    db::Dataset& nota = Nota();
    const double empenho = Numero(nota.FieldByName("CODIGO_EMPENHO").Value());
    db::Params p;
    std::string sql =
        "SELECT /*PRG #1754*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
        "  FROM VELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1";
    if (Unificado()) {
        verifica_conta_contabil(empenho);
        const ContaEmpenho conta =
            ::verifica_conta_contabil(empenho, Numero(nota.FieldByName("CODIGO_EMPRESA").Value()));
        if (conta.possuiObjetoCusto > 1) {
            sql +=
                " AND EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C"
                " WHERE C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
                " AND C.CODIGO_CONTA_CONTABIL = :CONTA)";
            p.CreateParam("CONTA").SetAsFloat(conta.codigoContaContabil);
        }
    }
    if (!b_objeto_custo.Enabled())
        return;
    const rtl::Variant escolhido = PesquisaContabil(sql + " ORDER BY O.DESCRICAO", p);
    if (escolhido.IsNullOrEmpty())
        return;
    if (!Editando())
        nota.Edit();
    nota.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(escolhido);
    DBEdit24Exit(&DBEdit24);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit24Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant codigo = nota.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    const auto objeto =
        codigo.IsNullOrEmpty()
            ? std::nullopt
            : LinhaNota(
                  "SELECT /*PRG #1754*/ O.DESCRICAO, NVL(O.ATIVO, 0) ATIVO"
                  " FROM VELTA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO",
                  {{"OBJETO", codigo}});
    if (db::Field* d = nota.FindField("DESCRICAO_OBJETO_CUSTO"))
        d->SetValue(objeto ? objeto->Field("DESCRICAO") : rtl::Variant::Null());
    if (!codigo.IsNullOrEmpty() && (!objeto || Numero(objeto->Field("ATIVO")) == 0))
        AvisoContabil("Objeto de Custo não esta Ativo!!", DBEdit24);
}
