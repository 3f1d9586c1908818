// Tax payments of the modality dialog: the social-security payment code
// (typed or searched, resolved to the row's link), the GPS codes of the
// Unibanco tax page and the FGTS check boxes.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "payables/CodigosGps.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

constexpr Word kF3 = 114;

// The tabs' payment-code edits with their search buttons.
struct CodigoPagamento {
    const char* edit;
    const char* botao;
    bool hsbc;
};
constexpr CodigoPagamento kCodigos[] = {
    {"DBEdit11", "SpeedButton9", true},
    {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", false},
    {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", false},
    {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", false},
    {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", false},
    {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", false},
};

rtl::Variant Pesquisa(const std::string& sql, int resultado, bool palavra) {
    if (F_PesquisaGlobal == nullptr)
        return rtl::Variant::Null();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

bool EmEdicaoLinha(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaTributos() {
    for (const CodigoPagamento& c : kCodigos) {
        auto& edit = Controle<DBEdit>(c.edit);
        auto& botao = Controle<SpeedButton>(c.botao);
        const bool hsbc = c.hsbc;
        edit.OnExit = [this, hsbc](Component*) { ResolveCodigoPagamento(hsbc); };
        edit.OnKeyDown = [&botao, hsbc](Component*, Word& Key, ShiftState) {
            if (Key == kF3 && (hsbc || (botao.Enabled() && botao.Visible())))
                botao.Click();
        };
        botao.OnClick = [this, c](Component*) { PesquisaCodigoPagamento(c.edit, c.botao, c.hsbc); };
    }
    Controle<SpeedButton>("psqCodPagGPSUnb").OnClick = [this](Component*) {
        PesquisaGpsUnibanco(false);
    };
    Controle<SpeedButton>("psqTipoDocUnb").OnClick = [this](Component*) {
        PesquisaGpsUnibanco(true);
    };
    for (auto [edit, botao] : {std::pair{"dbeCodReceitaUnb", "psqCodPagGPSUnb"},
                               std::pair{"dbeTipoDocUnb", "psqTipoDocUnb"}}) {
        auto& b = Controle<SpeedButton>(botao);
        Controle<DBEdit>(edit).OnKeyDown = [&b](Component*, Word& Key, ShiftState) {
            if (Key == kF3 && b.Visible())
                b.Click();
        };
    }
    for (const char* caixa : {"ckPagFGTSBB", "ckPagFGTSReal"})
        Controle<DBCheckBox>(caixa).OnClick = [this](Component*) { PagamentoFGTSChange(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento(const char* edit,
                                                                 const char* botao, bool hsbc) {
    (void)botao;
    auto& e = Controle<DBEdit>(edit);
    if (e.CanFocus())
        e.SetFocus();
    db::Dataset* q = Linha();
    const rtl::Variant v = Pesquisa(
        framework::SqlLines(
            {"SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\"  ",
             "FROM VELTA_RH.PARAMETRO_PAGAMENTO_INSS WHERE ", "descricao Like :WordSearch"}),
        1, true);
    if (q == nullptr || v.IsNull())
        return;
    if (!EmEdicaoLinha(*q))
        q->Edit();
    q->FieldByName("CODIGO_PARAMETRO_PAG_INSS").SetAsFloat(NumeroDe(v));
    ResolveCodigoPagamento(hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ResolveCodigoPagamento(bool hsbc) {
    db::Dataset* q = Linha();
    if (q == nullptr)
        return;
    const db::Field& codigo = q->FieldByName("CODIGO_PARAMETRO_PAG_INSS");
    const double numero = NumeroDe(codigo.Value());
    if (codigo.IsNull() || static_cast<long long>(numero) == 0)
        return;
    try {
        if (hsbc) {
            // The second form: no message; a code not found empties the
            // description and leaves the link.
            const rtl::Variant chave(static_cast<double>(static_cast<long long>(numero)));
            const rtl::Variant d = RetornaValorCampo("VELTA_RH.PARAMETRO_PAGAMENTO_INSS",
                                                     "DESCRICAO", "CODIGO", "", chave);
            q->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS").SetAsString(rtl::VarToStr(d));
            const std::string id = rtl::VarToStr(
                RetornaValorCampo("VELTA_RH.PARAMETRO_PAGAMENTO_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS", "CODIGO", "", chave));
            q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetAsFloat(rtl::StrToFloat(id));
            return;
        }
        const auto linha = LinhaPagar(
            "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM"
            " VELTA_RH.PARAMETRO_PAGAMENTO_INSS  WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS",
            {{"CODIGO_PARAMETRO_PAG_INSS", rtl::Variant(static_cast<int>(numero))}});
        if (linha) {
            q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").SetValue(linha->values.at(0));
            q->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS").SetValue(linha->values.at(1));
            return;
        }
        MessageBox("Atenção! \rCódigo de Pagamento não localizado!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").Clear();
        q->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS").Clear();
    } catch (const rtl::Exception&) {
        // A failing look-up changes nothing more.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaGpsUnibanco(bool tipoDocumento) {
    auto& e = Controle<DBEdit>(tipoDocumento ? "dbeTipoDocUnb" : "dbeCodReceitaUnb");
    if (e.CanFocus())
        e.SetFocus();
    db::Dataset* q = Linha();
    const rtl::Variant v = Pesquisa(SqlCodigosGps(), tipoDocumento ? 3 : 1, false);
    if (q == nullptr || v.IsNull())
        return;
    if (!EmEdicaoLinha(*q))
        q->Edit();
    q->FieldByName(tipoDocumento ? "TIPO_DOCUMENTO" : "CODIGO_RECEITA_TRIBUTO")
        .SetAsString(v.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSChange() {
    db::Dataset* q = Linha();
    if (q == nullptr || !EmEdicaoLinha(*q))
        return;
    const std::string fgts = q->FieldByName("PAGAMENTO_FGTS").AsString();
    if (fgts == fgtsVisto_)
        return;
    fgtsVisto_ = fgts;
    if (q->State() == db::DatasetState::Insert &&
        NumeroDe(q->FieldByName("PAGAMENTO_FGTS").Value()) == 1)
        q->FieldByName("TIPO_CONTRIBUINTE").SetAsFloat(2);
    AjustaCamposModalidade();
}
