// The item form's warehouse: its search (the company's warehouses holding
// the material actively), the exit that names it through the header's
// check, and the check against the warehouse the product reception of the
// invoice used.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

// Finds, names and checks the warehouse of an invoice item. The search lists the candidates,
// leaving the field has the header form confirm the code and supply its name, and
// ValidaNotaAlmoxarifado compares the code with the one recorded at product reception. All of them
// read the item through Valor and the invoice through NotaValor. Both checks refuse by calling
// Abort, so a caller sees an interrupted action and not a false result.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(Component*) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    // A warehouse without a company passes for every company, and a stock row whose ATIVO is null
    // counts as active; only another company or another ATIVO value rules a row out.
    Pesquisa(DBEdit11,
             "SELECT /*PRG #1757*/ A.DESCRICAO \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\""
             "  FROM VELTA_MAT.V_ALMOXARIFADO A"
             "  JOIN VELTA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
             " WHERE NVL(A.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA AND NVL(E.ATIVO, '1') = '1'"
             "   AND E.CODIGO_MATERIAL = :MATERIAL ORDER BY A.DESCRICAO",
             2, p, {"CODIGO_ALMOXARIFADO"}, false);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaDoItem() const {
    // A row stored from this form carries no company of its own yet.
    const double empresa = Valor("CODIGO_EMPRESA");
    // Zero counts as no company: with 0 on the item and 3 on the invoice the result is 3, while an
    // item that carries 2 keeps 2.
    return empresa != 0 ? empresa : NotaValor("CODIGO_EMPRESA");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(Component*) {
    // The name can be written only while the item is being edited, and the header form is needed
    // for the check below, so without either the exit does nothing.
    if (!DBEdit11.Enabled() || DBEdit11.ReadOnly() || !ItemEditando() || cabecalho_ == nullptr)
        return;
    const double codigo = Valor("CODIGO_ALMOXARIFADO");
    // Leaving the field empty is allowed here; the name is cleared so that it does not go on
    // showing the previous warehouse.
    if (codigo <= 0) {
        Escreve(Item(), "NOME_ALMOXARIFADO", rtl::Variant::Null());
        return;
    }
    // A new row takes the invoice's company without looking at its own; a stored row prefers its
    // own through EmpresaDoItem.
    const double empresa =
        Item().State() == db::DatasetState::Insert ? NotaValor("CODIGO_EMPRESA") : EmpresaDoItem();
    const std::string nome =
        cabecalho_->ValidaAlmoxarifado(codigo, empresa, Valor("CODIGO_MATERIAL"));
    // An empty name means the header refused the code. Abort leaves before the name is written.
    if (nome.empty())
        rtl::Abort();
    Escreve(Item(), "NOME_ALMOXARIFADO", nome);
}

// Returns true when there is nothing to compare or the codes agree; a difference ends in Abort, so
// false is never returned.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado() {
    const double material = Valor("CODIGO_MATERIAL");
    if (material == 0)
        return true;
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
    p.CreateParam("NOTA_ENTRADA").SetAsFloat(NotaValor("NOTA_ENTRADA"));
    p.CreateParam("SERIE").SetAsString(NotaTexto("SERIE"));
    p.CreateParam("ENTIDADE").SetAsFloat(NotaValor("CODIGO_FORNECEDOR"));
    p.CreateParam("MATERIAL").SetAsFloat(material);
    // The reception of the invoice's material (the first one found).
    const auto recepcao = framework::FirstRow(
        "SELECT /*PRG #1757*/ IR.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO, I.CODIGO_MATERIAL,"
        "       A.DESCRICAO NOME_ALMOXARIFADO, N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO"
        "  FROM VELTA_MAT.NOTA_ENTRADA N"
        "  JOIN VELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
        "  JOIN VELTA_VEN.RECEPCAO_PRODUTO R ON R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA"
        "   AND R.SERIE = N.SERIE"
        "  JOIN VELTA_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = "
        "R.ID_RECEPCAO_PRODUTO"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO"
        "   AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        "  LEFT JOIN VELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = IR.CODIGO_ALMOXARIFADO"
        " WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.NOTA_ENTRADA = :NOTA_ENTRADA"
        "   AND N.SERIE = :SERIE AND N.CODIGO_FORNECEDOR = :ENTIDADE"
        "   AND I.CODIGO_MATERIAL = :MATERIAL AND IR.CODIGO_ALMOXARIFADO IS NOT NULL"
        " ORDER BY IR.ID_ITEM_RECEPCAO_PRODUTO",
        p);
    // With 5 at reception, an item in 5 passes and an item in 7 goes on to the message.
    if (!recepcao ||
        recepcao->Field("ALMOXARIFADO_RECEPCAO").AsFloat() == Valor("CODIGO_ALMOXARIFADO"))
        return true;
    // The issue date may be null; the message then leaves its place blank and formats nothing.
    const rtl::Variant& emissao = recepcao->Field("DATA_EMISSAO");
    MessageDlg(
        "O Almoxarifado: " + DBEdit11.Text() + " - " + Texto("NOME_ALMOXARIFADO") +
            " está Divergente do Almoxarifado " +
            rtl::FloatToStr(recepcao->Field("ALMOXARIFADO_RECEPCAO").AsFloat()) + " - " +
            recepcao->Field("NOME_ALMOXARIFADO").AsString() +
            " Informado nos Itens da Nota: " + recepcao->Field("NOTA_ENTRADA").AsString() +
            " Série: " + recepcao->Field("SERIE").AsString() + " Emitida Dia: " +
            (emissao.IsNullOrEmpty() ? std::string()
                                     : rtl::FormatDateTime("dd/mm/yyyy", emissao.AsDateTime())) +
            " Por Favor, Verifique o Almoxarifado!",
        MsgDlgType::mtError, mbOK);
    rtl::Abort();
}
