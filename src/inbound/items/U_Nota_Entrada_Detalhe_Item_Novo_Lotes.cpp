// The item form's lot list as an edited list: a lot added from the product
// search of the item's material (stored at once with quantity 0), a lot
// changed in the grid and checked before it is stored, each row stored at
// once, and the lot total kept within the item's stock quantity.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr const char* kColunasLote =
    "SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,"
    " DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA,"
    " DOCUMENTO = :DOCUMENTO, REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2";

double NumeroLote(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::MontaLotes() {
    Upd_LoteValidade.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO,"
        " REFERENCIA, REFERENCIA2) VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA,"
        " :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE, :NUMERO_LOTE_FABRICA, :DOCUMENTO,"
        " :REFERENCIA, :REFERENCIA2)");
    Upd_LoteValidade.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    ConfiguraEdicaoLotes(false);
    Q_LoteValidade.SetUpdateObject(&Upd_LoteValidade);
    Q_LoteValidade.SetCachedUpdates(true);
    Q_LoteValidade.BeforeInsert = [this](db::Dataset& d) { Q_LoteValidadeBeforeInsert(d); };
    Q_LoteValidade.BeforePost = [this](db::Dataset& d) { Q_LoteValidadeBeforePost(d); };
    Q_LoteValidade.AfterPost = [this](db::Dataset& d) { Q_LoteValidadeAfterPost(d); };
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraEdicaoLotes(bool devolucao) {
    Upd_LoteValidade.ModifySQL().SetText(
        std::string("UPDATE VELTA_MAT.LOTE_VALIDADE SET ") +
        (devolucao ? "DATA_VALIDADE = :DATA_VALIDADE" : kColunasLote) +
        " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    for (int i = 0; i < DBGrid2.ColumnCount(); ++i)
        DBGrid2.Columns(i).ReadOnly = devolucao ? i != 5 : i < 4;
}

double TF_Nota_Entrada_Detalhe_Item_Novo::contaProdutosMaterial() {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1757*/ COUNT(PR.SEQUENCIAL_PRODUTO) QUANTIDADE FROM VELTA_MAT.MATERIAL M"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
        "  JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
        "   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1"
        " WHERE M.CODIGO_MATERIAL = :MATERIAL",
        p);
    return linha ? linha->Field("QUANTIDADE").AsFloat() : 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(Component*) {
    if (!b_AdicionaLote.Enabled())
        return;
    ClickAdiciona = true;
    if (!ItemEditando() || !GravaItemEmEdicao())
        return;
    lotesLiberados_ = true;
    // The products of the material; with several, those in another unit
    // than the material's own.
    const bool outrasUnidades = contaProdutosMaterial() > 1;
    if (F_PesquisaGlobal == nullptr)
        F_PesquisaGlobal = App().CreateForm<TF_PesquisaGlobal>();
    db::Query& q = F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(
        std::string("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO ") +
        (outrasUnidades ? "\"Codigo\"" : "\"Código\"") +
        ", P.DESCRICAO \"Descrição\", U.DESCRICAO \"Unidade Medida\" FROM VELTA_VEN.PRODUTO P"
        "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = "
        "P.CODIGO_UNIDADE_MEDIDA" +
        (outrasUnidades
             ? "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
               "   AND NVL(M.CODIGO_UNIDADE_MEDIDA, ' ') <> NVL(P.CODIGO_UNIDADE_MEDIDA, ' ')"
             : "") +
        " WHERE P.CODIGO_MATERIAL = :Material AND P.DESCRICAO LIKE :WordSearch"
        " ORDER BY P.DESCRICAO");
    q.ParamByName("Material").SetAsFloat(Valor("CODIGO_MATERIAL"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.IsNullOrEmpty())
        return;
    db::Params p;
    p.CreateParam("PRODUTO").SetAsString(escolhido.AsString());
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    const auto produto = framework::FirstRow(
        "SELECT /*PRG #1757*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,"
        " U.DESCRICAO \"Unidade Medida\", VELTA_MAT.SQ_LOTE_VALIDADE.NEXTVAL ID_LOTE_VALIDADE"
        "  FROM VELTA_VEN.PRODUTO P"
        "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = "
        "P.CODIGO_UNIDADE_MEDIDA"
        " WHERE P.CODIGO_PRODUTO = :PRODUTO AND P.CODIGO_MATERIAL = :MATERIAL",
        p);
    if (!produto)
        return;
    if (!Q_LoteValidade.Active())
        AbreLotes();
    Q_LoteValidade.Last();
    Q_LoteValidade.Insert();
    const auto escreve = [this](const char* campo, const rtl::Variant& v) {
        Q_LoteValidade.FieldByName(campo).SetValue(v);
    };
    escreve("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(Valor("SEQUENCIAL_ITEM_ENTRADA")));
    escreve("ID_LOTE_VALIDADE", produto->Field("ID_LOTE_VALIDADE"));
    escreve("SEQUENCIAL_PRODUTO", produto->Field("SEQUENCIAL_PRODUTO"));
    escreve("CODIGO_PRODUTO", produto->Field("CODIGO_PRODUTO"));
    escreve("DESCRICAO", produto->Field("DESCRICAO"));
    escreve("DESCRICAO_UNIDADE_MEDIDA", produto->Field("Unidade Medida"));
    escreve("QUANTIDADE", rtl::Variant(0.0));
    Q_LoteValidade.Post();
    AbreLotes();
    Q_LoteValidade.Last();
    if (DBGrid2.CanFocus())
        DBGrid2.SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforeInsert(db::Dataset&) {
    if (!lotesLiberados_)
        rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforePost(db::Dataset& d) {
    LoteValidade lote;
    lote.sequencialItemEntrada = NumeroLote(d, "SEQUENCIAL_ITEM_ENTRADA");
    lote.quantidade = NumeroLote(d, "QUANTIDADE");
    const db::Field& validade = d.FieldByName("DATA_VALIDADE");
    lote.dataValidade = validade.IsNull() ? 0 : validade.AsDateTime();
    lote.numeroLoteFabrica = d.FieldByName("NUMERO_LOTE_FABRICA").AsString();
    const RecusaLote recusa =
        VerificaLote(lote, ClickAdiciona, ClickAdiciona ? 0 : DataHoraServidor());
    if (recusa.texto.empty())
        return;
    MessageDlg(recusa.texto, MsgDlgType::mtError, mbOK);
    if (recusa.coluna >= 0 && recusa.coluna < DBGrid2.ColumnCount())
        DBGrid2.SetSelectedIndex(recusa.coluna);
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterPost(db::Dataset& d) {
    if (d.FieldByName("CODIGO_PRODUTO").AsString().empty()) {
        d.Delete();
        rtl::Abort();
    }
    Q_LoteValidade.ApplyUpdates();
    Q_LoteValidade.CommitUpdates();
    const double quantidade = TotalLoteItem(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    LabelTotalLote.SetCaption("Total do Lote " + rtl::FormatFloat("###,###,##0.000", quantidade) +
                              " " + Texto("CODIGO_UNIDADE_MEDIDA"));
    if (Valor("QUANTIDADE_UND") < quantidade) {
        MessageDlg("Quantidade do Lote não pode ser maior que a Quantidade da Nota !",
                   MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
}
