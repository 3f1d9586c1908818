// The inbound-invoice record's rules around the checks: the completion of a
// new row, what a post leaves behind, what stops a delete, and the walk of a
// complement chain back to its first invoice.

#include <set>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Null and empty text both read as 0, so callers cannot tell a missing number from a real zero.
double Numero(const db::Field& f) {
    return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}

}  // namespace

// Looks up the company held in codigo_empresa. When no row is found, the company's name and state
// and the series are left alone, and the defaults at the end are still set.
void TF_Nota_Entrada_Novo::CompletaNovaNota(db::Dataset& d) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    const auto empresa = framework::FirstRow(
        "SELECT E.RAZAO_SOCIAL, E.UF, E.CODIGO_PAIS FROM VELTA_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    if (empresa) {
        d.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(empresa->Field("RAZAO_SOCIAL"));
        d.FieldByName("UF_EMPRESA").SetValue(empresa->Field("UF"));
        const rtl::Variant pais = empresa->Field("CODIGO_PAIS");
        // The null test must come first, as it keeps AsFloat away from a country that was not
        // filled in.
        if (!pais.IsNull() && pais.AsFloat() == 598)
            d.FieldByName("SERIE").SetAsString("A");
    }
    d.FieldByName("CONFERIDA").SetAsString("N");
    // Each new row draws its own number, and a row abandoned later leaves a gap, since Oracle
    // sequences do not roll back.
    d.FieldByName("SENHA").SetAsFloat(ProximoValorSequencia("Velta_Mat.SQ_Senha_Nota"));
    d.FieldByName("TRANSFERENCIA").SetAsFloat(0);
    d.FieldByName("CODIGO_INDICE").SetAsFloat(1);
    d.FieldByName("VOUCHER").SetAsFloat(0);
    d.FieldByName("VOUCHER_UTILIZADO").SetAsFloat(0);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::Dataset& d) {
    // A saved invoice keeps its category and company.
    if (TF_Nota_Entrada_Detalhe_Novo* c = F_Nota_Entrada_Detalhe_Novo) {
        if (!d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull()) {
            c->DBEdit28.SetEnabled(false);
            c->DBEdit28.SetColor(clMenu);
        }
        if (!d.FieldByName("CODIGO_EMPRESA").IsNull()) {
            c->DBEdit5.SetEnabled(false);
            c->DBEdit5.SetColor(clMenu);
            c->b_empresa.SetEnabled(false);
        }
    }
    // A closed invoice of a return report marks the report processed.
    const db::Field* boletim = d.FindField("ID_BOLETIM_OCORRENCIA_DEV");
    // FindField gives null for a column the dataset lacks, which is why both pointers are tested
    // before use. A missing report column skips the update, while a missing IMPRIME_NOTA counts as
    // 0 and lets it through.
    const db::Field* imprime = d.FindField("IMPRIME_NOTA");
    if (d.FieldByName("DESCRICAO_SITUACAO").AsString() == "FECHADA" && boletim != nullptr &&
        !boletim->IsNull() && (imprime == nullptr || Numero(*imprime) == 0)) {
        db::Params p;
        p.CreateParam("id_boletim_ocorrencia_dev").SetValue(boletim->Value());
        // Runs again at each later post that meets the condition, setting the same value once
        // more.
        framework::Execute(
            SqlLines({"UPDATE /*PRG #1753*/ velta_ven.boletim_ocorrencia_dev", "SET situacao = 'I'",
                      "WHERE id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev"}),
            p);
    }
}

// A single delivered-order row is enough to refuse. Abort raises its exception before the delete
// is carried out, so the invoice stays.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::Dataset& d) {
    db::Params p;
    p.CreateParam("p_sequencial_nota_entrada")
        .SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (framework::FirstRow(
            SqlLines({"SELECT *  ", "  FROM velta_mat.ordem_compra_entregue ",
                      " WHERE sequencial_nota_entrada = :p_sequencial_nota_entrada "}),
            p)) {
        MessageDlg(
            "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM "
            "DE COMPRA ANTES DE EXCLUIR A NOTA",
            MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
}

// Each turn looks up the invoice that the current one names as its complement and makes it the
// current one, until none is found. If 30 completes 20 and 20 completes 10, the result is 10. When
// the first lookup finds nothing, the argument comes back unchanged.
TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(const TRetornoNFOrigem& nota) {
    TRetornoNFOrigem atual = nota;
    // An invoice already met ends the walk: two invoices naming each other
    // would make it endless.
    std::set<double> visitadas{nota.sequencial_nota_entrada};
    for (;;) {
        db::Query& q = Q_BuscaNFOrigem;
        q.Close();
        q.ParamByName("codigo_empresa").SetAsFloat(atual.codigo_empresa);
        q.ParamByName("nota_complemento").SetAsFloat(atual.Nota_Complemento);
        q.ParamByName("serie_complemento").SetAsString(atual.Serie_Complemento);
        q.ParamByName("cli_for").SetAsFloat(atual.cod_cli_for);
        q.ParamByName("devolucao").SetAsFloat(atual.devolucao);
        q.Open();
        if (q.IsEmpty())
            break;
        const double sequencial = q.FieldByName("sequencial_nota_entrada").AsFloat();
        // insert reports false for a number already in the set, and the test comes before atual
        // changes: were 10 to name 30 again, the walk would end with 10 as its result.
        if (!visitadas.insert(sequencial).second)
            break;
        // These values are read before the next turn closes the query; the complement's number and
        // series, the party and the return flag become the next search.
        atual.sequencial_nota_entrada = sequencial;
        atual.codigo_empresa = Numero(q.FieldByName("codigo_empresa"));
        atual.Nota_Entrada = Numero(q.FieldByName("nota_entrada"));
        atual.Serie = q.FieldByName("serie").AsString();
        atual.Nota_Complemento = Numero(q.FieldByName("nota_complemento"));
        atual.Serie_Complemento = q.FieldByName("serie_complemento").AsString();
        atual.cod_cli_for = Numero(q.FieldByName("cod_cli_for"));
        atual.devolucao = static_cast<int>(Numero(q.FieldByName("devolucao")));
    }
    // Leaving the loop by a break keeps the query open, so it is closed here.
    Q_BuscaNFOrigem.Close();
    return atual;
}
