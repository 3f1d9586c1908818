// The payee-bank look-ups of the credit pages of the older banks' tabs
// (the Bradesco PagFor credit, DOC and DDA pages among them) and the
// Citibank branch name.

#include <string>
#include <utility>

#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

enum class RegraCredito {
    Brasil,    // only with a bank; bank 1 empties the clearing house
    Hsbc,      // only with a bank other than 0
    Sempre,    // the name, or cleared without a bank
    Bradesco,  // as Sempre, warning when the name is not found
};
struct BancoCredito {
    const char* edit;
    RegraCredito regra;
};
constexpr BancoCredito kBancosCredito[] = {
    {"dbeCodBancoForn", RegraCredito::Brasil},
    {"DBEdit6", RegraCredito::Hsbc},
    {"dbeCodBancoFornReal", RegraCredito::Sempre},
    {"dbtCodBancoFornUnbCC", RegraCredito::Sempre},
    {"dbtCodBancoFornCtbCC", RegraCredito::Sempre},
    {"dbtCodBancoFornItauCC", RegraCredito::Sempre},
    {"dbeCodBancoFornSantander", RegraCredito::Sempre},
    {"dbtCodBancoFornBradescoCC", RegraCredito::Bradesco},
};

// The Citibank branches, a fixed list.
constexpr const char* kFiliaisCitiBank =
    "select /*PRG #6018 */ '001' \"Código\", 'SÃO PAULO' \"Filial\" from dual union all"
    " select '003', 'RIO DE JANEIRO' from dual union all"
    " select '004', 'CAMPINAS' from dual union all"
    " select '006', 'RECIFE' from dual union all"
    " select '007', 'SALVADOR' from dual union all"
    " select '008', 'BRASILIA' from dual union all"
    " select '009', 'BELO HORIZONTE' from dual union all"
    " select '010', 'CURITUBA' from dual union all"
    " select '011', 'PORTO ALEGRE' from dual union all"
    " select '016', 'RIBEIRÃO PRETO' from dual union all"
    " select '021', 'CAMPO GRANDE' from dual";

void FocaBanco(Control& c) {
    auto* w = dynamic_cast<WinControl*>(&c);
    if (w != nullptr && w->CanFocus())
        w->SetFocus();
}

}  // namespace

const char* TF_Titulo_Pagar_Detalhe_Modalidade::SQL_FilialCitiBank() {
    return kFiliaisCitiBank;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoCredito(const char* edit) {
    db::Dataset* q = Linha();
    if (q == nullptr)
        return;
    RegraCredito regra = RegraCredito::Sempre;
    for (const BancoCredito& b : kBancosCredito)
        if (std::string_view(b.edit) == edit)
            regra = b.regra;
    const db::Field& banco = q->FieldByName("CODIGO_BANCO_FORNECEDOR");
    db::Field& nome = q->FieldByName("BANCO_CREDITO");
    const bool temBanco = !banco.IsNull() && !rtl::Trim(banco.AsString()).empty();
    if (!temBanco) {
        if (regra == RegraCredito::Sempre || regra == RegraCredito::Bradesco)
            nome.Clear();
        return;
    }
    if (regra == RegraCredito::Hsbc && NumeroDe(banco.Value()) == 0)
        return;
    std::string texto;
    try {
        texto = rtl::VarToStr(
            RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco.Value()));
    } catch (const rtl::Exception&) {
        if (regra == RegraCredito::Brasil)
            throw;
        // These pages take an empty name when the look-up fails.
    }
    nome.SetAsString(texto);
    if (regra == RegraCredito::Brasil && NumeroDe(banco.Value()) == 1)
        q->FieldByName("CODIGO_COMPENSACAO").SetAsString("");
    if (regra == RegraCredito::Bradesco && texto.empty()) {
        MessageBox("Banco não encontrado. Verifique!", ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        FocaBanco(ControleBanco(edit));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::NomeBancoCreditoPagFor() {
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active())
        return;
    std::string nome;
    try {
        nome = rtl::VarToStr(RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                               q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value()));
    } catch (const rtl::Exception&) {
        // The PagFor pages take an empty name when the look-up fails.
    }
    q->FieldByName("BANCO_CREDITO").SetAsString(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(Component*) {
    NomeBancoCreditoPagFor();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit115Exit(Component*) {
    NomeBancoCreditoPagFor();
    // The slip details are asked only of another bank's slip.
    const db::Dataset* q = Linha();
    const bool outro = q != nullptr && q->Active() &&
                       !rtl::Trim(q->FieldByName("CODIGO_BANCO_FORNECEDOR").AsString()).empty() &&
                       NumeroDe(q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) != 237;
    Controle<Panel>("Panel14").SetVisible(outro);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(Component*) {
    auto& rotulo = Controle<Label>("lblFilialCitiBank");
    rotulo.SetCaption("");
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active())
        return;
    const std::string filial = rtl::Trim(q->FieldByName("CODIGO_FILIAL").AsString());
    if (filial.empty())
        return;
    const auto linha = LinhaPagar(std::string("select /*PRG #6018 */ * from (") + kFiliaisCitiBank +
                                      ") where \"Código\" = :codigo_filial",
                                  {{"codigo_filial", rtl::Variant(filial)}});
    if (linha)
        rotulo.SetCaption(rtl::VarToStr(linha->values.at(1)));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaBancosCredito() {
    for (const BancoCredito& b : kBancosCredito) {
        const char* edit = b.edit;
        Controle<DBEdit>(edit).OnExit = [this, edit](Component*) { SaidaBancoCredito(edit); };
    }
    Controle<DBEdit>("dbeFilialCitiBank").OnExit =
        Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit);
    // Bradesco PagFor: credit, DOC (whose edit has no exit of its own) and DDA.
    Controle<DBEdit>("DBEdit19").OnExit =
        Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit);
    Controle<DBEdit>("DBEdit115").OnExit =
        Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit115Exit);
    Controle<SpeedButton>("SpeedButton2").OnClick = [this](Component* s) {
        if (EscolheBancoFornecedor("DBEdit19"))
            DBEdit19Exit(s);
    };
    Controle<SpeedButton>("SpeedButton3").OnClick = [this](Component* s) {
        if (EscolheBancoFornecedor("DBEdit26") &&
            !rtl::Trim(Controle<DBEdit>("DBEdit19").Text()).empty())
            DBEdit19Exit(s);
    };
    Controle<SpeedButton>("SpeedButton4").OnClick = [this](Component* s) {
        if (EscolheBancoFornecedor("DBEdit115"))
            DBEdit115Exit(s);
    };
    for (auto [edit, botao] :
         {std::pair{"DBEdit19", "SpeedButton2"}, std::pair{"DBEdit26", "SpeedButton3"},
          std::pair{"DBEdit115", "SpeedButton4"}}) {
        auto& pesquisa = Controle<SpeedButton>(botao);
        Controle<DBEdit>(edit).OnKeyDown = [&pesquisa](Component*, Word& Key, ShiftState) {
            if (Key == 114)
                pesquisa.Click();
        };
    }
}
