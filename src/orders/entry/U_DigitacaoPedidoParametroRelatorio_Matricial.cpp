// The dot-matrix layout "Venda (Matricial)" of the order printing dialog:
// 80 columns, one order on a 33-line page or two on a 66-line page (the
// second from line 35); items from line L+10, an order that does not fit
// goes on on a new page after "**Continua**".

#include <string>

#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

namespace {

std::string Texto(db::Query& q, const char* campo) {
    return q.FieldByName(campo).AsString();
}

}  // namespace

// Places the orders on pages through L and vQtdePedidos. With two a page, the first order prints
// at L = 1 and the count goes to 2; the second prints at L = 35, after which the count restarts at
// 1 and L returns to 1, so the third opens a page. With one a page, L stays 1 and every order
// after the first opens a page.
void TF_DigitacaoPedidoParametroRelatorio::ImprimeMatricial(bool visualiza) {
    const int formato = RadioGroup2.ItemIndex();
    RDprint1.TamanhoQteLinhas = formato == UmPorPagina ? 33 : 66;
    RDprint1.TitulodoRelatorio = "Impressão de Pedidos";
    RDprint1.OpcoesPreview.CaptionPreview = "Impressão de Pedidos";
    RDprint1.OpcoesPreview.Preview = visualiza;
    RDprint1.Abrir();
    int L = 1;
    vQtdePedidos = 1;
    bool primeiro = true;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        // The page is opened just before an order needs it, so no empty page follows the last
        // order.
        if (!primeiro && L == 1)
            RDprint1.Novapagina();
        primeiro = false;
        imprimePedidoMatricial(L);
        if (formato == UmPorPagina) {
            L = 1;
        } else if (vQtdePedidos <= 1) {
            L = 35;  // the second order goes to the lower half of the page
        } else {
            vQtdePedidos = 0;
            L = 1;
        }
        ++vQtdePedidos;
    }
    // The job is closed before the orders are marked, so an exception while printing leaves them
    // unmarked.
    RDprint1.Fechar();
    if (!visualiza)
        MarcaImpressos();
}

void TF_DigitacaoPedidoParametroRelatorio::imprimePedidoMatricial(int L) {
    db::Query& p = Q_Pedidos;
    AbreItens(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
    RDprint1.Imp(L + 1, 2, "PEDIDO " + Texto(p, "NUMERO_PEDIDO"));
    RDprint1.ImpD(
        L + 1, 80,
        "DATA " + rtl::FormatDateTime("dd/mm/yyyy", p.FieldByName("DATA_EMISSAO").AsDateTime()));
    RDprint1.LinhaH(L + 2, 1, 80);
    // The caption counts towards the limit: "CLIENTE" and its padding take 11 of the 49 places,
    // leaving 38 for code, dash and name.
    RDprint1.Imp(
        L + 3, 2,
        rtl::Copy("CLIENTE    " + Texto(p, "CODIGO_CLIENTE") + " - " + Texto(p, "NOME_CLIENTE"), 1,
                  49));
    RDprint1.Imp(L + 3, 50,
                 rtl::Copy("VENDEDOR " + Texto(p, "NOME_FANTASIA_REPRESENTANTE"), 1, 40));
    RDprint1.Imp(L + 4, 2, "ENDERECO   " + Texto(p, "CLIENTE_ENDERECO_NUMERO"));
    RDprint1.Imp(L + 4, 50, "BAIRRO   " + Texto(p, "CLIENTE_BAIRRO"));
    RDprint1.Imp(L + 5, 2,
                 "CIDADE     " + Texto(p, "CLIENTE_CIDADE") + "-" + Texto(p, "CLIENTE_UF"));
    RDprint1.Imp(L + 5, 50, "FONE     " + Texto(p, "FONE_CLIENTE"));
    RDprint1.Imp(L + 6, 2,
                 "COND PAGTO " + Texto(p, "DESCRICAO_CONDICAO_PAGAMENTO") + " - " +
                     Texto(p, "ESPECIE_COBRANCA"));
    RDprint1.LinhaH(L + 7, 1, 80);
    RDprint1.Imp(L + 8, 2, "PRODUTO");
    RDprint1.Imp(L + 8, 10, "DESCRIÇÃO");
    RDprint1.Imp(L + 8, 52, "UNID.");
    RDprint1.Imp(L + 8, 60, "QTDE");
    RDprint1.ImpD(L + 8, 80, "UNITÁRIO");
    RDprint1.LinhaH(L + 9, 1, 80);

    db::Query& i = Q_ItemPedido;
    // Decided once, from the first row that AbreItens left current, so all prices of the order
    // share one format. The IsEmpty test comes first because an order without items has no row to
    // read.
    const bool quatroCasas = !i.IsEmpty() && i.FieldByName("QTDE_DECIMAL").AsFloat() >= 3;
    int linha = L + 10;
    for (i.First(); !i.Eof(); i.Next()) {
        // An item that would come on line L+29 goes on on a new page.
        if (linha >= L + 29) {
            RDprint1.ImpD(27, 80, "**Continua**");
            RDprint1.Novapagina();
            linha = L + 11;
        }
        RDprint1.Imp(linha, 2, Texto(i, "CODIGO_PRODUTO"));
        // Starting in column 10, 40 characters end in column 49, clear of the unit in column 52.
        RDprint1.Imp(linha, 10, rtl::Copy(Texto(i, "NOME"), 1, 40));
        RDprint1.Imp(linha, 52, Texto(i, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
        RDprint1.Imp(linha, 60, rtl::FormatFloat(",0.00#", i.FieldByName("QUANTIDADE").AsFloat()));
        RDprint1.ImpD(linha, 80,
                      rtl::FormatFloat(quatroCasas ? ",0.0000#" : ",0.00#",
                                       i.FieldByName("VALOR_UNITARIO").AsFloat()));
        ++linha;
    }
    RDprint1.Imp(L + 28, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    RDprint1.Imp(L + 29, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}
