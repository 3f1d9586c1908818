// The inbound-invoice header: the CFOP of the tax lines. The search offers
// the entry natures of the invoice's state relation (inside the state,
// outside it, or abroad; every entry nature on a freight invoice); leaving
// the field refuses an unknown code or one of another relation, which also
// marks the invoice as divergent.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// "DE", "FE" or "EI" for the invoice's partner; empty on a freight invoice.
std::string TipoNatureza(const db::Dataset& nota) {
    if (nota.FieldByName("EH_FRETE").AsString() == "1")
        return {};
    const std::string parceiro = nota.FieldByName("UF_CLIENTE_FORNECEDOR").AsString();
    if (parceiro == "EX")
        return "EI";
    return nota.FieldByName("UF_EMPRESA").AsString() == parceiro ? "DE" : "FE";
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(Component*) {
    if (Edit1.CanFocus())
        Edit1.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    p.CreateParam("TIPO").SetAsString(TipoNatureza(Nota()));
    const rtl::Variant escolha = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1754*/ N.NOME \"Descrição\", N.CODIGO_NATUREZA_OPERACAO \"Código\""
        " FROM VELTA_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'E'"
        " AND (:TIPO IS NULL OR N.TIPO_NATUREZA = :TIPO) ORDER BY N.NOME",
        2, 1, 1, pgStyle::pgWordSearch, "", p);
    if (escolha.IsNull())
        return;
    Edit1.SetText(escolha.AsString());
    Edit1Exit(&Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(Component*) {
    const std::string texto = rtl::Trim(Edit1.Text());
    b_gera_tributacao.SetEnabled(texto != "0" && !texto.empty());
    if (texto.empty())
        return;
    const auto recusa = [this](const std::string& mensagem) {
        MessageBox(mensagem, ".:: Erro ::.", MB_OK | MB_ICONERROR);
        encontrouDivergencia = true;
        if (Edit1.CanFocus()) {
            Edit1.SetFocus();
            rtl::Abort();
        }
    };
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(rtl::StrToFloatDef(texto, 0));
    const auto natureza = framework::FirstRow(
        "SELECT /*PRG #1754*/ N.TIPO_NATUREZA, N.NOME FROM VELTA_MAT.NATUREZA_OPERACAO N"
        " WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP",
        p);
    if (!natureza) {
        recusa("CFOP inexistente !");
        return;
    }
    const db::Dataset& nota = Nota();
    const rtl::Variant pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA");
    const std::string relacao = TipoNatureza(nota);
    const std::string tipo = natureza->Field("TIPO_NATUREZA").AsString();
    if (!relacao.empty() && (pais.IsNullOrEmpty() || pais.AsFloat() != 5860) && tipo != relacao) {
        if (relacao == "FE")
            PageControl1.SetActivePage(&TabSheetImpostos);
        recusa(relacao == "DE" ? "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"
               : relacao == "EI" ? "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"
                                 : "Não pode utilizar esta CFOP, pois não é Fora do Estado!");
    }
    lblNomeNatureza.SetCaption(natureza->Field("NOME").AsString());
}

// The generated tax lines made again from the items.
void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(Component*) {
    if (!b_gera_tributacao.Enabled())
        return;
    RefazTributacaoAutomatica();
    atualizaTributacao(&b_gera_tributacao);
}
