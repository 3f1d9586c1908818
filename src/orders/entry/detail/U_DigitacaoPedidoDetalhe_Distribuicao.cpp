// The chain-store distribution of an order ("Distribuição Rede"): the
// switch, the stores' grid with one quantity column per store of the order
// (its column 1 to 50), the checks of the distributed quantities, and the
// store dialog.
//
// Each distribution row holds one item of the order for one store and the
// store's column; the grid shows them pivoted, one row per item.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Spreads an order's items over chain stores: generated SQL pivots the distribution rows into
// numbered columns, the grid edits them, and a generated update block writes them back. The
// numbered names QUANTIDADE_n, CODIGO_CLIENTE_n and NOME_FANTASIA_n tie query, grid and update
// together, so this limit has to be the same for the three. A row's edit passes through
// BeforePost, which checks the sum and renews the total, and AfterPost, which sends it to the
// database. montaGradeDistribuicaoRede first adds missing rows, then reopens the query and shows
// the columns in use.
constexpr int kColunas = TF_DigitacaoPedidoDetalhesRedeLojas::kMaximoLojas;

// Shared by the check of a single cell and the check before a row is posted, so both refuse with
// the same text.
const char* const kExcedeu =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade "
    "do pedido. Por favor verifique.";

std::string N(int n) {
    return std::to_string(n);
}

// The first `quantos` characters of a UTF-8 text.
std::string Inicio(const std::string& texto, int quantos) {
    // i counts bytes while c counts characters. For "Ação" and 2 characters, i goes 0, 1, 3 and
    // the result is "Aç", never half a letter.
    std::size_t i = 0;
    for (int c = 0; c < quantos && i < texto.size(); ++c) {
        const unsigned char b = static_cast<unsigned char>(texto[i]);
        // The first byte of a UTF-8 sequence tells its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four.
        i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
    // A sequence cut off at the end of the text can push i past the size, hence the min.
    return texto.substr(0, std::min(i, texto.size()));
}

// One row per item: the item's data, its distributed total and quantity per
// store column, and the stores of the columns (the same on every row, read
// once for the order).
std::string TextoItensDistribuicao() {
    // Three lists grow together in the loop: the quantities pivoted per item, the stores pivoted
    // for the whole order, and the outer select list that names both.
    std::string quantidades, lojas, colunas;
    for (int n = 1; n <= kColunas; ++n) {
        const std::string c = N(n);
        // MAX over a CASE turns rows into columns: the row with COLUNA 3 lands in QUANTIDADE_3,
        // and a column without a row stays null.
        quantidades +=
            ", MAX(CASE WHEN D.COLUNA = " + c + " THEN D.QUANTIDADE END) QUANTIDADE_" + c;
        lojas += ", MAX(CASE WHEN L.COLUNA = " + c + " THEN L.CODIGO_CLIENTE END) CODIGO_CLIENTE_" +
                 c + ", MAX(CASE WHEN L.COLUNA = " + c +
                 " THEN CL.NOME_FANTAZIA END) NOME_FANTASIA_" + c;
        colunas += ", S.CODIGO_CLIENTE_" + c + ", S.NOME_FANTASIA_" + c + ", X.QUANTIDADE_" + c;
        // Only columns 1 to 15 get a RAZAO_SOCIAL_n field; from 16 on the result has none to read.
        if (n <= 15) {
            lojas +=
                ", MAX(CASE WHEN L.COLUNA = " + c + " THEN CL.RAZAO_SOCIAL END) RAZAO_SOCIAL_" + c;
            colunas += ", S.RAZAO_SOCIAL_" + c;
        }
    }
    // X is left joined, so an item without distribution rows still appears, with total 0 but also
    // with null store columns, because S joins only where X exists. Weight and units are derived
    // from each other for items not yet shipped: 10 units of 2.5 weigh 25, and 25 by weight gives
    // 10 units, with 1 as the floor. QUANTIDADE stays in the item's own unit and is what the
    // checks compare with.
    return "SELECT /*PRG#270*/ IT.SEQUENCIAL_ITEM_PEDIDO, X.ID_PEDIDO_DISTRIBUICAO_REDE,"
           " PR.CODIGO_PRODUTO, NVL(PR.NOME, PR.DESCRICAO) DESCRICAO, IT.QUANTIDADE,"
           " DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', IT.TIPO_UNIDADE_MEDIDA)"
           "  TIPO_UNIDADE_MEDIDA,"
           " CASE WHEN IT.EXPEDIDO = 1 THEN DECODE(NVL(IT.QUANTIDADE_PESO, 0), 0, IT.QUANTIDADE,"
           "                                       IT.QUANTIDADE_PESO)"
           "      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'"
           "      THEN IT.QUANTIDADE * NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))"
           "      ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,"
           " CASE WHEN IT.EXPEDIDO = 1 THEN DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0,"
           "                                       IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)"
           "      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)"
           "      WHEN NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) > 0"
           "       AND IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) >= 1"
           "      THEN IT.QUANTIDADE / NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)"
           "      ELSE 1 END QUANTIDADE_ITEM,"
           " NVL(X.TOTAL_DISTRIBUIDO, 0) TOTAL_DISTRIBUIDO" +
           colunas +
           "  FROM VELTA_VEN.ITEM_PEDIDO IT"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
           "  LEFT JOIN (SELECT D.SEQUENCIAL_ITEM_PEDIDO,"
           "                    MIN(D.ID_PEDIDO_DISTRIBUICAO_REDE) ID_PEDIDO_DISTRIBUICAO_REDE,"
           "                    SUM(NVL(D.QUANTIDADE, 0)) TOTAL_DISTRIBUIDO" +
           quantidades +
           "               FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D"
           "              WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           "              GROUP BY D.SEQUENCIAL_ITEM_PEDIDO) X"
           "    ON X.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO"
           "  LEFT JOIN (SELECT 1 UM" +
           lojas +
           "               FROM (SELECT DISTINCT COLUNA, CODIGO_CLIENTE"
           "                       FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
           "                      WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) L"
           "               LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = L.CODIGO_CLIENTE) "
           "S"
           "    ON X.SEQUENCIAL_ITEM_PEDIDO IS NOT NULL"
           " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO";
}

// The 50 quantities of a row written back, each on its store's row.
std::string TextoGravaQuantidades() {
    // One PL/SQL block carries an update per column. Columns without a store match no row, which
    // is not an error there, so the block need not know which columns are in use. The OLD_
    // parameter takes the row's key as it was read.
    std::string texto = "BEGIN";
    for (int n = 1; n <= kColunas; ++n)
        texto +=
            " UPDATE /*PRG#270*/ VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE = "
            ":QUANTIDADE_" +
            N(n) +
            " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO AND COLUNA = " + N(n) +
            ";";
    return texto + " END;";
}

}  // namespace

// Runs once to wire the query, its update block, the events and the grid; it opens nothing. The
// column names come from the same numbers as the SQL, so montaGradeDistribuicaoRede can find them
// by field name.
void TF_DigitacaoPedidoDetalhe::MontaDistribuicaoRede() {
    Q_ItemDistribuicaoRede.SQL().Clear();
    Q_ItemDistribuicaoRede.SQL().Add(TextoItensDistribuicao());
    // The pivoted result is not a table that can be updated directly. Posted rows wait in the
    // cache until the AfterPost handler applies them through the update object's block.
    Q_ItemDistribuicaoRede.SetCachedUpdates(true);
    Q_ItemDistribuicaoRede.SetUpdateObject(&UPD_ItemDistribuicaoRede);
    UPD_ItemDistribuicaoRede.ModifySQL().Add(TextoGravaQuantidades());
    // The formats are set after opening, when the fields of the result are there to be found.
    Q_ItemDistribuicaoRede.AfterOpen = [this](db::Dataset& d) {
        for (const char* campo : {"TOTAL_DISTRIBUIDO", "PESO_ITEM"})
            if (db::Field* f = d.FindField(campo))
                f->SetDisplayFormat("###,###0.000");
        if (db::Field* f = d.FindField("QUANTIDADE_ITEM"))
            f->SetDisplayFormat("###,##0.#");
    };
    Q_ItemDistribuicaoRede.BeforePost = [this](db::Dataset& d) {
        Q_ItemDistribuicaoRedeBeforePost(d);
    };
    Q_ItemDistribuicaoRede.AfterPost = [this](db::Dataset& d) {
        Q_ItemDistribuicaoRedeAfterPost(d);
    };

    btnDestinos.SetParent(&tabDistribuicaoRede);
    btnDestinos.SetBounds(8, 4, 90, 24);
    btnDestinos.SetCaption("Destinos");
    btnDestinos.SetHint("Adicionar Clientes Distribuição");
    btnDestinos.SetShowHint(true);
    btnDestinos.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::btnDestinosClick);
    cxGridDistribuicaoRede.SetParent(&tabDistribuicaoRede);
    cxGridDistribuicaoRede.SetBounds(0, 32, 1170, 200);
    cxGridDistribuicaoRede.SetAlign(Align::alBottom);
    cxGridDistribuicaoRede.OnExit =
        Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit);
    auto& grade = cxGridDistribuicaoRedeDBBTV;
    grade.SetDataSource(&DS_ItemDistribuicaoRede);
    grade.SetKeyFieldNames("SEQUENCIAL_ITEM_PEDIDO");
    grade.SetEditing(true);
    // The second band starts hidden with width 0; it is sized once the number of stores is known.
    grade.Bands() = {{"", 531}, {"Distribuição", 0, false}};
    struct Coluna {
        const char* campo;
        const char* legenda;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 70}, Coluna{"DESCRICAO", "Descrição", 200},
          Coluna{"QUANTIDADE_ITEM", "Qtde", 60}, Coluna{"PESO_ITEM", "Peso", 70},
          Coluna{"TIPO_UNIDADE_MEDIDA", "Und.", 40},
          Coluna{"TOTAL_DISTRIBUIDO", "Total   Distribuido", 108}}) {
        GridColumn& coluna =
            grade.CreateColumn(std::string("cxGridDistribuicaoRedeDBBTV") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetWidth(c.largura);
        coluna.SetBandIndex(0);
        coluna.SetEditing(false);
    }
    // Every possible store column is created up front and hidden, so switching orders only changes
    // visibility and captions.
    for (int n = 1; n <= kColunas; ++n) {
        GridColumn& coluna = grade.CreateColumn("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n));
        coluna.SetFieldName("QUANTIDADE_" + N(n));
        coluna.SetBandIndex(1);
        coluna.SetWidth(100);
        coluna.SetDisplayFormat(",0.000");
        coluna.SetVisible(false);
        coluna.SetEditing(true);
    }
    cxGridDistribuicaoRede.CreateLevel(&grade, "cxGridDistribuicaoRedeLevel1");
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(Component* Sender) {
    (void)Sender;
    // A click event on the disabled box must neither change the order nor reopen the query.
    if (!ckbDistribuicaoRede.Enabled())
        return;
    const bool marcado = ckbDistribuicaoRede.Checked();
    // The flag is stored only while the order is being edited; the tab and the query follow the
    // box in either case.
    if (PedidoEmEdicao())
        Pedido().FieldByName("DISTRIBUICAO_REDE").SetAsFloat(marcado ? 1 : 0);
    tabDistribuicaoRede.SetTabVisible(marcado);
    Q_ItemDistribuicaoRede.Close();
    if (marcado) {
        Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO")
            .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_ItemDistribuicaoRede.Open();
    }
}

// Adds up the current row's quantities, with novoValor standing in for the one stored in coluna,
// so a value can be judged before it reaches the field. With 10, 20 and 5 stored and 30 proposed
// for column 2, the result is 45. Without an open, filled query it returns 0.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const rtl::Variant& novoValor,
                                                          int coluna) {
    if (!Q_ItemDistribuicaoRede.Active() || Q_ItemDistribuicaoRede.IsEmpty())
        return 0;
    double quantidade = 0;
    for (int n = 1; n <= kColunas; ++n)
        quantidade +=
            n == coluna
                ? oi::Numero(novoValor)
                : oi::Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_" + N(n)).Value());
    return quantidade;
}

bool TF_DigitacaoPedidoDetalhe::ValidaQuantidadeDistribuida(int coluna, const rtl::Variant& valor) {
    const double quantidade = calculaTotalDistribuido(valor, coluna);
    // Rounding the excess to six decimals absorbs binary noise: 0.1 + 0.2 against 0.3 leaves a
    // tiny positive rest that must not count as too much. Distributing exactly the ordered
    // quantity, or less, passes.
    if (rtl::RoundTo(
            quantidade - oi::Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE").Value()), -6) >
        0) {
        MessageBox(kExcedeu, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Repeats the limit check on the whole row, so a post is covered even if no cell check ran before
// it.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(db::Dataset& DataSet) {
    double quantidade = 0;
    for (int n = 1; n <= kColunas; ++n)
        quantidade += oi::Numero(DataSet.FieldByName("QUANTIDADE_" + N(n)).Value());
    if (rtl::RoundTo(quantidade - oi::Numero(DataSet.FieldByName("QUANTIDADE").Value()), -6) > 0) {
        MessageBox(kExcedeu, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        // Abort raises the silent exception: the post stops here, AfterPost does not run and the
        // user sees only the message above.
        rtl::Abort();
    }
    // The total is an aggregate of the query and would stay old until the next opening. It is set
    // here so that it goes in with the same post; the update block does not write it.
    DataSet.FieldByName("TOTAL_DISTRIBUIDO").SetAsFloat(quantidade);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // Apply first, then commit: ApplyUpdates sends the block to the database and CommitUpdates
    // empties the cache. If the first throws, the change is still in the cache.
    Q_ItemDistribuicaoRede.ApplyUpdates();
    Q_ItemDistribuicaoRede.CommitUpdates();
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(Component* Sender) {
    (void)Sender;
    // Without this, the last edited row would stay unposted when focus leaves the grid. The state
    // test spares rows nobody touched.
    if (Q_ItemDistribuicaoRede.State() == db::DatasetState::Edit)
        Q_ItemDistribuicaoRede.Post();
}

// Items typed after the stores were chosen get the stores' columns (empty
// quantities); one transaction.
void TF_DigitacaoPedidoDetalhe::completaDistribuicaoRede() {
    // Orders in situation C get no new distribution rows.
    if (Pedido().FieldByName("SITUACAO").AsString() == "C")
        return;
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
    // Pairs every item with every store already used by the order and inserts the pairs that are
    // missing. With two stores and a third item just typed, two rows are added; a second run adds
    // none. MIN(COLUNA) gives a store a single column, and an order without any store gets
    // nothing.
    velta::framework::DataBase().ExecSQL(
        "INSERT /*PRG#270*/ INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, COLUNA)"
        " SELECT VELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO,"
        "        S.CODIGO_CLIENTE, S.COLUNA"
        "   FROM VELTA_VEN.ITEM_PEDIDO IT,"
        "        (SELECT CODIGO_CLIENTE, MIN(COLUNA) COLUNA FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
        "          WHERE SEQUENCIAL_PEDIDO = :PEDIDO GROUP BY CODIGO_CLIENTE) S"
        "  WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO"
        "    AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE X"
        "                     WHERE X.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO"
        "                       AND X.CODIGO_CLIENTE = S.CODIGO_CLIENTE)",
        params);
}

// The missing rows have to be added before the query opens, since the captions are taken from its
// first row and an item without distribution rows carries no store codes.
void TF_DigitacaoPedidoDetalhe::montaGradeDistribuicaoRede() {
    completaDistribuicaoRede();
    Q_ItemDistribuicaoRede.Close();
    Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO")
        .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_ItemDistribuicaoRede.Open();
    auto& grade = cxGridDistribuicaoRedeDBBTV;
    // Hiding everything first removes columns left over from another order or from a store since
    // taken out.
    for (int n = 1; n <= kColunas; ++n)
        grade.ColumnByFieldName("QUANTIDADE_" + N(n))->SetVisible(false);
    grade.Bands()[0].Width = 531;
    grade.Bands()[1].Visible = false;
    int visiveis = 0;
    if (!Q_ItemDistribuicaoRede.IsEmpty()) {
        Q_ItemDistribuicaoRede.First();
        for (int n = 1; n <= kColunas; ++n) {
            const rtl::Variant loja =
                Q_ItemDistribuicaoRede.FieldByName("CODIGO_CLIENTE_" + N(n)).Value();
            // Gaps are allowed: stores in columns 1 and 3 show just these two.
            if (loja.IsNullOrEmpty())
                continue;
            GridColumn* coluna = grade.ColumnByFieldName("QUANTIDADE_" + N(n));
            // The caption has the store's code on one line and up to 11 characters of its trade
            // name on the next.
            coluna->SetCaption(
                rtl::VarToStr(loja) + "\r" +
                Inicio(Q_ItemDistribuicaoRede.FieldByName("NOME_FANTASIA_" + N(n)).AsString(), 11));
            coluna->SetVisible(true);
            ++visiveis;
        }
    }
    if (visiveis > 0) {
        grade.Bands()[1].Visible = true;
        // The band grows with the stores: three of them give 240.
        grade.Bands()[1].Width = 80 * visiveis;
    }
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(Component* Sender) {
    (void)Sender;
    // Pending edits are saved before the dialog opens, and the order is put back into editing so
    // the user can carry on afterwards.
    if (PedidoEmEdicao()) {
        Grava();
        EditaPedido();
    }
    F_DigitacaoPedidoDetalhesRedeLojas = Create<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
    try {
        F_DigitacaoPedidoDetalhesRedeLojas->ShowModal();
    } catch (...) {
        // The dialog is freed and the grid rebuilt on failure too, because distribution rows may
        // have changed before the exception; it then goes on to the caller.
        Free(F_DigitacaoPedidoDetalhesRedeLojas);
        montaGradeDistribuicaoRede();
        throw;
    }
    Free(F_DigitacaoPedidoDetalhesRedeLojas);
    montaGradeDistribuicaoRede();
}
