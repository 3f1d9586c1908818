/*
 * Links an export item to the inbound invoice its goods came from. The invoice is either typed or
 * picked in a search over kNotasComSaldo, and both ways end in DBEditnotaExit, which verifies it
 * against the product and copies its descriptive columns into the record. Product and item come
 * from the item dialog through its global pointer, and the search query receives them through key
 * list rows 41 and 42, which must be written before it opens.
 */
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/KeyLists.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace velta::orders::exportacao {

// Balance is the quantity bought, less what outbound notes in situation 'I' took, less what order
// items took unless their order is in situation 'C' (a null situation counts as 'A'). With 100
// bought, 30 on notes and 20 on orders, Saldo is 50. Each NVL matters: SUM over no rows is null,
// which would make the balance null and drop the invoice. The outer SELECT exists because a column
// alias can't be tested in the WHERE of its own level. TRUNC lets a code with decimals such as
// 1501.02 match 1501.
const char* const kNotasComSaldo =
    "SELECT /*PRG# 271*/ * FROM (SELECT N.SEQUENCIAL_NOTA_ENTRADA \"Código\","
    " N.DATA_ENTRADA \"Data Entrada\", NF.ESPECIE \"Espécie\", N.SERIE \"Série\","
    " N.NOTA_ENTRADA \"Documento\", F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\","
    " I.QUANTIDADE \"Quantidade Compra\", PR.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\","
    " I.QUANTIDADE"
    " - NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM VELTA_MAT.ITEM_NOTA_EXPORTACAO X"
    "          JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA"
    "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "           AND X.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND S.SITUACAO = 'I'), 0)"
    " - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E"
    "          JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = "
    "E.SEQUENCIAL_ITEM_PEDIDO"
    "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
    "         WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "           AND E.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND NVL(P.SITUACAO, 'A') <> 'C'), 0)"
    " \"Saldo\""
    "  FROM VELTA_MAT.NOTA_ENTRADA N"
    "  JOIN VELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
    " WHERE PR.CODIGO_PRODUTO = (SELECT MAX(K.CARACTER) FROM VELTA.CLAUSULA_IN K"
    "                             WHERE K.CHAVE = 41)"
    "   AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)"
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO R"
    "                    WHERE R.SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(K.NUMERO)"
    "                            FROM VELTA.CLAUSULA_IN K WHERE K.CHAVE = 42)"
    "                      AND R.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "                      AND R.CODIGO_MATERIAL = I.CODIGO_MATERIAL)) T"
    " WHERE T.\"Saldo\" > 0";

}  // namespace velta::orders::exportacao

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhe Itens Exportação");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 520, 260);
    B_Novo.SetVisible(false);
    // Taken once at construction; a null source leaves the edits and texts below unbound.
    db::DataSource* fonte = F_DigitacaoPedidoDetalheProduto
                                ? &F_DigitacaoPedidoDetalheProduto->DS_ItemPedidoExportacao
                                : nullptr;
    int topo = 40;
    for (auto [edit, campo] :
         {std::pair{&DBEditRE, "NUMERO_RE"}, std::pair{&DBEditnota, "SEQUENCIAL_NOTA_ENTRADA"},
          std::pair{&DBEditqtd, "QUANTIDADE_EXPORTADA"}}) {
        edit->SetParent(this);
        edit->SetBounds(140, topo, 150, 21);
        edit->SetDataSource(fonte);
        edit->SetDataField(campo);
        // The step is 90, cut to 30 after the first edit: the tops come out as 40, 70 and 160. The
        // gap after the second leaves room for the four invoice texts, and 70 is also the top of
        // the search button.
        topo += 90;
        if (edit == &DBEditRE)
            topo -= 60;
    }
    btnNE.SetParent(this);
    btnNE.SetBounds(294, 70, 24, 22);
    btnNE.SetGlyph("search");
    // Rows fall at 96, 112, 128 and 144, each 15 high, so the last ends just above the quantity
    // edit at 160.
    int linha = 96;
    for (auto [texto, campo] :
         {std::pair{&dbtNota, "NOTA_ENTRADA"}, std::pair{&dbtSerie, "SERIE"},
          std::pair{&dbtDataEntrada, "DATA_ENTRADA"}, std::pair{&dbtFornecedor, "FORNECEDOR"}}) {
        texto->SetParent(this);
        texto->SetBounds(140, linha, 120, 15);
        texto->SetDataSource(fonte);
        texto->SetDataField(campo);
        linha += 16;
    }
    FirstTabField = &DBEditRE;
    DBEditnota.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit);
    btnNE.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick);
    // F3 in the invoice edit does the same as the search button.
    DBEditnota.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_F3)
            btnNEClick(s);
    };
}

TF_DigitacaoPedidoDetalheProdutoExportacao::~TF_DigitacaoPedidoDetalheProdutoExportacao() {
    if (F_DigitacaoPedidoDetalheProdutoExportacao == this)
        F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(Component* Sender) {
    (void)Sender;
    TF_DigitacaoPedidoDetalheProduto* item = F_DigitacaoPedidoDetalheProduto;
    if (!MainTable || !item || !F_PesquisaGlobal5)
        return;
    // With the focus in the invoice edit, leaving it later runs DBEditnotaExit again on the chosen
    // invoice.
    if (DBEditnota.CanFocus())
        DBEditnota.SetFocus();
    // The product and the item reach the search as rows of the key list,
    // never as text of the query.
    GravaClausulaIn(41, {rtl::Variant(TextoItem(*item, "CODIGO_PRODUTO"))});
    // kNotasComSaldo reads key 41 from the text column CARACTER and key 42 from NUMERO, hence a
    // string for the product and an integer for the item. Changing either key here means changing
    // it in the query too.
    GravaClausulaIn(42,
                    {rtl::Variant(static_cast<int>(NumeroItem(*item, "SEQUENCIAL_ITEM_PEDIDO")))});
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        velta::orders::exportacao::kNotasComSaldo, 1, 1, 1, pgStyle::pgWordSearch, "");
    // Nothing chosen leaves the record as it was.
    if (escolhido.IsNullOrEmpty())
        return;
    MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(escolhido);
    // Called by hand so that a picked invoice gets the same check and the same copied columns as a
    // typed one.
    DBEditnotaExit(&DBEditnota);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(Component* Sender) {
    (void)Sender;
    // A blank invoice is not looked up, so the user can leave the edit without a warning.
    if (!MainTable || MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull())
        return;
    TF_DigitacaoPedidoDetalheProduto* item = F_DigitacaoPedidoDetalheProduto;
    // Tests that the invoice has an item of this product under one of the two operation codes; the
    // balance is computed in kNotasComSaldo alone. Without an item dialog the product parameter is
    // null, which equals nothing in SQL, so the lookup finds no row. The supplier is outer joined,
    // so an invoice lacking one is still found.
    const std::vector<rtl::Variant> nota = Linha(
        "SELECT /*PRG# 271*/ N.NOTA_ENTRADA, N.DATA_ENTRADA, N.SERIE,"
        " F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR"
        "  FROM VELTA_MAT.NOTA_ENTRADA N"
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_ENTRADA I, VELTA_VEN.PRODUTO PR"
        "                WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
        "                  AND PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        "                  AND PR.CODIGO_PRODUTO = :PRODUTO"
        "                  AND TRUNC(I.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501))",
        {{"NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
         {"PRODUTO", item ? CampoItem(*item, "CODIGO_PRODUTO") : rtl::Variant::Null()}});
    if (nota.empty()) {
        Aviso(
            "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste "
            "item! Por favor verifique!");
        // The copy below depends on Abort not returning, since it reads four elements of a vector
        // that is empty here. The exception also leaves btnNEClick when the call came from there.
        rtl::Abort();
    }
    // Same order as the SELECT list above, because values are matched by position: nota[2] is
    // SERIE. Reordering one means reordering the other. Columns absent from the dataset are
    // skipped.
    const char* const colunas[] = {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"};
    for (int i = 0; i < 4; ++i)
        if (db::Field* f = MainTable->FindField(colunas[i]))
            f->SetValue(nota[i]);
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalheProdutoExportacao)
