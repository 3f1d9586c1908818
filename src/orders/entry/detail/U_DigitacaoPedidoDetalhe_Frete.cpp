// The freight tab of the order detail: the modality chosen and whether the
// freight is charged to the client (only modalities 0 and 3 allow it).

#include <string>
#include <vector>

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Writes a number into the order only when it holds another one (an empty
// column counts as 0), so that showing a stored order leaves it unchanged.
void GravaNumero(db::Field& campo, double numero) {
    if (campo.IsNull() ? numero != 0 : oi::Numero(campo.Value()) != numero)
        campo.SetAsFloat(numero);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    // The combo's items begin with the modality's code.
    const std::string texto = dblkModalidadeFrete.Text();
    if (!texto.empty() && PedidoEmEdicao()) {
        const std::string codigo = rtl::Trim(texto.substr(0, texto.find(' ')));
        db::Field& modalidade = p.FieldByName("CODIGO_MODALIDADE_FRETE");
        const double escolhida = rtl::StrToFloatDef(codigo, 0);
        if (modalidade.IsNull() || oi::Numero(modalidade.Value()) != escolhida)
            modalidade.SetAsFloat(escolhida);
    }
    const double modalidade = oi::Numero(p.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    sincronizandoFrete_ = true;
    if (modalidade != 0 && modalidade != 3) {
        chkCobrarFrete.SetChecked(false);
        if (PedidoEmEdicao())
            GravaNumero(p.FieldByName("COBRAR_FRETE_VENDA"), 0);
        chkCobrarFrete.SetEnabled(false);
    } else {
        // The box shows the order's column.
        chkCobrarFrete.SetChecked(oi::Numero(p.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1);
        if (oi::Numero(p.FieldByName("FECHADO").Value()) == 0)
            chkCobrarFrete.SetEnabled(true);
    }
    sincronizandoFrete_ = false;
    cxDBCheckBox1PropertiesChange(&chkCobrarFrete);
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    if (sincronizandoFrete_)
        return;
    if (PedidoEmEdicao() && chkCobrarFrete.Enabled())
        GravaNumero(p.FieldByName("COBRAR_FRETE_VENDA"), chkCobrarFrete.Checked() ? 1 : 0);
    const bool cobra = oi::Numero(p.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1;
    if (!cobra) {
        edtValorFrete.SetReadOnly(true);
        edtValorFrete.SetColor(clBtnFace);
        if (PedidoEmEdicao() && oi::Numero(p.FieldByName("VALOR_FRETE").Value()) > 0)
            p.FieldByName("VALOR_FRETE").SetAsFloat(0);
    } else if (oi::Numero(p.FieldByName("FECHADO").Value()) == 0) {
        edtValorFrete.SetReadOnly(false);
        edtValorFrete.SetColor(clWhite);
    }
}

// The modalities offered: every modality of the NF-e table, the client's
// own one as the default with the client's charge, else the company's
// default; modalities 3 and 4 only from NF-e layout 4 on.
void TF_DigitacaoPedidoDetalhe::carregaModalidadeFretePadrao() {
    db::Query& p = Pedido();
    if (Q_ModalidadePadrao.SQL().Count() == 0)
        Q_ModalidadePadrao.SQL().Add(
            "SELECT /*PRG#270*/ X.CODIGO_MODALIDADE_FRETE, X.DESC_MODALIDADE, X.PADRAO,"
            "       X.COBRAR_FRETE_VENDA FROM ("
            " SELECT M.CODIGO_MODALIDADE_FRETE,"
            "        SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) "
            "DESC_MODALIDADE,"
            "        CASE WHEN M.CODIGO_MODALIDADE_FRETE = (SELECT P.FRETE_PADRAO"
            "               FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
            "             THEN 1 ELSE 0 END PADRAO, 0 COBRAR_FRETE_VENDA"
            "   FROM VELTA_FIS.MODALIDADE_FRETE_NFE M"
            "  WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE C"
            "                     WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
            "                       AND C.CODIGO_MODALIDADE_FRETE = M.CODIGO_MODALIDADE_FRETE)"
            " UNION ALL"
            " SELECT M.CODIGO_MODALIDADE_FRETE,"
            "        SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120),"
            "        1, NVL(C.COBRAR_FRETE_VENDA, 0)"
            "   FROM VELTA_FIS.MODALIDADE_FRETE_NFE M"
            "   JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_MODALIDADE_FRETE = M.CODIGO_MODALIDADE_FRETE"
            "  WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"
            " WHERE X.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)"
            "    OR SUBSTR(NVL((SELECT P.VERSAO_XML_NFE FROM VELTA_VEN.PARAMETROS P"
            "                    WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA), '0'), 1, 1) >= '4'"
            " ORDER BY X.PADRAO DESC, X.CODIGO_MODALIDADE_FRETE");
    Q_ModalidadePadrao.Close();
    Q_ModalidadePadrao.ParamByName("CODIGO_EMPRESA")
        .SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
    Q_ModalidadePadrao.ParamByName("CODIGO_CLIENTE")
        .SetValue(p.FieldByName("CODIGO_CLIENTE").Value());
    Q_ModalidadePadrao.Open();
    if (Q_ModalidadePadrao.IsEmpty())
        return;
    std::vector<std::string> itens;
    for (Q_ModalidadePadrao.First(); !Q_ModalidadePadrao.Eof(); Q_ModalidadePadrao.Next())
        itens.push_back(Q_ModalidadePadrao.FieldByName("DESC_MODALIDADE").AsString());
    Q_ModalidadePadrao.First();
    const std::string atual = dblkModalidadeFrete.Text();
    dblkModalidadeFrete.Items().Assign(itens);
    if (p.State() != db::DatasetState::Insert) {
        if (dblkModalidadeFrete.Items().IndexOf(atual) >= 0)
            dblkModalidadeFrete.Select(atual);
        return;
    }
    dblkModalidadeFrete.Select(0);
    GravaNumero(p.FieldByName("CODIGO_MODALIDADE_FRETE"),
                oi::Numero(Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").Value()));
    dblkModalidadeFreteCloseUp(&dblkModalidadeFrete);
    // A modality that forbids the charge has disabled the box.
    if (chkCobrarFrete.Enabled()) {
        chkCobrarFrete.SetChecked(
            oi::Numero(Q_ModalidadePadrao.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1);
        cxDBCheckBox1PropertiesChange(&chkCobrarFrete);
    }
}
