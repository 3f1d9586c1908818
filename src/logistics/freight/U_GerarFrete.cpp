// The freight generation dialog of the invoiced notes.

#include "logistics/freight/U_GerarFrete.h"

#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/db/Database.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

// Generates the freight for the notes selected in the invoiced notes grid and then opens the
// freight bill list. FormShow must run first: it collects the notes and their orders, the company
// and the romaneio, and reads the company parameter that picks automatic or typed composition. The
// exit methods turn codes into captions and values, and FormShow calls some of them itself after
// filling a field. b_GerarFreteClick sends the fields and the kept keys to a database procedure in
// one transaction. Key lists travel through VELTA.CLAUSULA_IN, with key 0 for the orders and key 1
// for the notes.
TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

const char* const kInformacao = ".:: Informação ::.";

// Empty or unreadable text becomes 0, which the exit methods treat as no code and the generation
// sends as it is.
double Numero(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    return t.empty() ? 0 : rtl::StrToFloatDef(t, 0);
}

// Weights and quantities use three decimals; any other casas value gives two. The pattern has no
// thousands separator, so Numero can read the text back when the freight is generated.
std::string Texto(double v, int casas) {
    return rtl::FormatFloat(casas == 3 ? "0.000" : "0.00", v);
}

// The gross weight of an order item: its batches' weights and tares, or its
// weight with the packaging and production tare of its quantity; nothing
// added for a product classified "CCO".
const char* const kPesoBruto =
    "CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
    "                   WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
    " THEN (SELECT SUM(NVL(L.PESO, 0) + CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0"
    "                 WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL"
    "                 ELSE NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
    "                      + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0) END)"
    "         FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
    "         LEFT JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"
    "        WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
    " ELSE NVL(I.QUANTIDADE_PESO, 0) + CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0"
    "      ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
    "            + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0)) * NVL(I.QUANTIDADE_FATURAR, 0) END"
    " END";

}  // namespace

TF_GerarFrete::TF_GerarFrete(Component* AOwner) : TF_Single_Form(AOwner, "F_GerarFrete") {
    // The global keeps the first instance alive; the destructor clears it only when it points to
    // the form being destroyed, so a second instance cannot wipe the pointer to the first.
    if (F_GerarFrete == nullptr)
        F_GerarFrete = this;
    SetCaption("Gerar Frete");
    SetBounds(0, 0, 520, 584);
    // A caption on the left of its field.
    auto legenda = [this](WinControl& pai, int esquerda, int topoCampo, int largura,
                          const char* texto) {
        Label& l = *Create<Label>(this);
        l.SetParent(&pai);
        // Callers pass the top of the field, not of the caption: a field at 18 gets its caption at
        // 21, level with the description labels placed at 21 in the table below.
        l.SetBounds(esquerda, topoCampo + 3, largura, 13);
        l.SetCaption(texto);
    };
    gb_Remetente.SetParent(this);
    gb_Remetente.SetCaption("Remetente");
    gb_Remetente.SetBounds(8, 40, 496, 50);
    legenda(gb_Remetente, 8, 18, 56, "Entidade");
    edt_Remetente.SetParent(&gb_Remetente);
    edt_Remetente.SetBounds(70, 18, 70, 21);
    lb_NomeRemetente.SetParent(&gb_Remetente);
    lb_NomeRemetente.SetBounds(148, 21, 284, 13);
    lb_UFRemetente.SetParent(&gb_Remetente);
    lb_UFRemetente.SetBounds(440, 21, 30, 13);
    gb_Digitado.SetParent(this);
    gb_Digitado.SetCaption("Composição do Frete");
    gb_Digitado.SetBounds(8, 94, 496, 222);
    struct Campo {
        Control* controle;
        int esquerda, topo, largura;
    };
    for (const Campo& c :
         {Campo{&edt_Preco, 112, 18, 70}, Campo{&lb_Preco, 190, 21, 170},
          Campo{&lb_TipoFrete, 424, 21, 64}, Campo{&edt_ValorTonelada, 112, 44, 90},
          Campo{&edt_NaturezaCarga, 112, 70, 70}, Campo{&lb_NaturezaCarga, 190, 73, 298},
          Campo{&edt_PesoNotas, 112, 96, 90}, Campo{&edt_QtdeItens, 290, 96, 90},
          Campo{&edt_ConsiderarPeso, 112, 122, 90}, Campo{&edt_Transportadora, 112, 148, 70},
          Campo{&lb_Transportadora, 190, 151, 298}, Campo{&rg_QuemPaga, 112, 174, 200}}) {
        c.controle->SetParent(&gb_Digitado);
        // The radio group needs 38 pixels of height for its frame; the edits and labels in the
        // table all take 21.
        c.controle->SetBounds(c.esquerda, c.topo, c.largura, c.controle == &rg_QuemPaga ? 38 : 21);
    }
    struct Legenda {
        int esquerda, topo, largura;
        const char* texto;
    };
    for (const Legenda& l :
         {Legenda{8, 18, 100, "Preço Frete"}, Legenda{366, 18, 56, "Tipo Frete"},
          Legenda{8, 44, 100, "Valor / Tonelada"}, Legenda{8, 70, 100, "Natureza Carga"},
          Legenda{8, 96, 100, "Peso Notas"}, Legenda{210, 96, 76, "Qtde Itens"},
          Legenda{8, 122, 100, "Considerar Peso"}, Legenda{8, 148, 100, "Transportadora"}})
        legenda(gb_Digitado, l.esquerda, l.topo, l.largura, l.texto);
    rg_QuemPaga.SetCaption("");
    // The order of the items is part of the data: the first is sent as quem_paga 0 and the second
    // as 1.
    rg_QuemPaga.Items().Assign({"Pago", "A Pagar"});
    rg_QuemPaga.SetColumns(2);
    // The weight and the item quantity are totals worked out in FormShow. The weight to consider
    // starts from the same total but stays open to correction.
    edt_PesoNotas.SetReadOnly(true);
    edt_PesoNotas.SetColor(clMenu);
    edt_QtdeItens.SetReadOnly(true);
    gb_Automatico.SetParent(this);
    gb_Automatico.SetCaption("Composição do Frete");
    // Both composition groups start at the same corner, 8 by 94, so just one of them may be
    // visible at a time; FormShow chooses which.
    gb_Automatico.SetBounds(8, 94, 496, 90);
    rg_TipoFrete.SetParent(&gb_Automatico);
    rg_TipoFrete.SetCaption("Tipo Frete");
    rg_TipoFrete.SetBounds(8, 16, 300, 38);
    // The position plus one is the freight type sent to the procedure: Carne 1, Farinha 2, Sebo 3,
    // the same codes PrecoExit translates. Reordering the items would change what is stored.
    rg_TipoFrete.Items().Assign({"Carne", "Farinha", "Sebo"});
    rg_TipoFrete.SetColumns(3);
    legenda(gb_Automatico, 8, 60, 100, "Natureza Carga");
    edt_NaturezaCargaAuto.SetParent(&gb_Automatico);
    edt_NaturezaCargaAuto.SetBounds(112, 60, 70, 21);
    lb_NaturezaCargaAuto.SetParent(&gb_Automatico);
    lb_NaturezaCargaAuto.SetBounds(190, 63, 298, 13);
    lb_Observacao.SetParent(this);
    lb_Observacao.SetBounds(8, 322, 100, 13);
    lb_Observacao.SetCaption("Observações");
    mmo_Observacao.SetParent(this);
    mmo_Observacao.SetBounds(8, 338, 496, 60);
    mmo_Observacao.SetMaxLength(200);
    struct Botao {
        Button* botao;
        const char* texto;
        int esquerda, largura;
    };
    for (const Botao& b :
         {Botao{&b_ObservacaoPadrao, "Insere Observação Padrão (F8)", 8, 180},
          Botao{&b_ObservacaoTransporte, "Insere Observação de Transporte", 196, 190},
          Botao{&b_GerarFrete, "Gerar Frete", 394, 110}}) {
        b.botao->SetParent(this);
        b.botao->SetCaption(b.texto);
        b.botao->SetBounds(b.esquerda, 406, b.largura, 25);
    }
    edt_Remetente.OnExit = [this](Component*) { RemetenteExit(); };
    edt_Preco.OnExit = [this](Component*) { PrecoExit(); };
    edt_Transportadora.OnExit = [this](Component*) { TransportadoraExit(); };
    // This handler just shows the description; unlike PrecoExit it does not warn, move the focus
    // or abort.
    edt_NaturezaCarga.OnExit = [this](Component*) {
        lb_NaturezaCarga.SetCaption(rtl::VarToStr(
            RetornaValorCampo("VELTA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "",
                              rtl::Variant(edt_NaturezaCarga.Text()))));
    };
    edt_NaturezaCargaAuto.OnExit = [this](Component*) {
        lb_NaturezaCargaAuto.SetCaption(rtl::VarToStr(
            RetornaValorCampo("VELTA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "",
                              rtl::Variant(edt_NaturezaCargaAuto.Text()))));
    };
    b_ObservacaoPadrao.OnClick = Bind(this, &TF_GerarFrete::b_ObservacaoPadraoClick);
    b_ObservacaoTransporte.OnClick = Bind(this, &TF_GerarFrete::b_ObservacaoTransporteClick);
    b_GerarFrete.OnClick = Bind(this, &TF_GerarFrete::b_GerarFreteClick);
    // The joins repeat an order once per item, so its freight is taken with MAX: an order of 300
    // with four items stays 300, where SUM would give 1200. The weight is summed because it
    // differs by item. Without batches, an item of 100 with 4 units, packaging 0.5 times 2 and
    // E.PESO 1 gives 100 + (1 + 1) * 4 = 108.
    Q_FretePedidos.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5131*/ R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,",
        "       C.RAZAO_SOCIAL, C.CIDADE, C.UF, MAX(NVL(P.VALOR_FRETE, 0)) VALOR_FRETE,",
        std::string("       SUM(") + kPesoBruto + ") PESO_BRUTO",
        "  FROM VELTA_VEN.ROMANEIO R",
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "  JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "  LEFT JOIN VELTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)",
        " GROUP BY R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,",
        "       C.RAZAO_SOCIAL, C.CIDADE, C.UF",
        " ORDER BY P.NUMERO_PEDIDO",
    }));
    OnShow = Bind(this, &TF_GerarFrete::FormShow);
}

TF_GerarFrete::~TF_GerarFrete() {
    if (F_GerarFrete == this)
        F_GerarFrete = nullptr;
}

void TF_GerarFrete::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // The dialog may be shown more than once, and notes left from the last opening would be
    // generated again.
    notas.clear();
    std::vector<double> pedidos;
    if (F_Nota_Faturada != nullptr) {
        db::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        // The loop moves the cursor of the query behind the grid, so the current row is kept and
        // restored afterwards if its bookmark is still valid.
        const db::Bookmark atual = q.GetBookmark();
        for (const db::Bookmark& b : F_Nota_Faturada->DBGrid1.SelectedRows()) {
            q.GotoBookmark(b);
            // Each selected row adds a note and its order. Two notes of one order put the order in
            // the list twice, which does not double its weight because the query tests it with IN.
            notas.push_back(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
            pedidos.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        }
        if (q.BookmarkValid(atual))
            q.GotoBookmark(atual);
        // Read after the cursor has returned, so the company is that of the grid's current row,
        // and one company serves the whole selection.
        if (!q.IsEmpty())
            empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    }
    std::string frete;
    // Without an open, filled romaneio query the freight letter stays empty, which selects A Pagar
    // further down.
    if (F_Faturamento != nullptr && F_Faturamento->Q_Romaneio.Active() &&
        !F_Faturamento->Q_Romaneio.IsEmpty()) {
        romaneio = F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        frete = F_Faturamento->Q_Romaneio.FieldByName("FRETE").AsString();
    }
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto par = FirstRow(
        SqlLines({"SELECT /*PRG# 5131*/ NVL(CALCULA_FRETE_AUTOMATICO, 0)",
                  "  FROM VELTA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    // A company without a parameter row falls back to typed composition, as does a null or 0
    // parameter.
    automatico = par && par->values[0].AsFloat() != 0;
    // Even when this group is hidden its index is sent as tipo_frete, so it is set in both modes;
    // index 0 gives type 1.
    rg_TipoFrete.SetItemIndex(0);

    double qtde = 0, peso = 0;
    for (double nota : notas) {
        db::Params n;
        n.CreateParam("NOTA").SetAsFloat(nota);
        // An aggregate without GROUP BY returns one row even when nothing matches, and NVL turns
        // its null sums into 0. A note with SITUACAO C or R therefore adds nothing, while a null
        // SITUACAO is read as G and counts.
        const auto row = FirstRow(
            SqlLines({"SELECT /*PRG# 5131*/ NVL(SUM(I.PESO), 0) PESO_NOTA,",
                      "       NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS",
                      "  FROM VELTA_MAT.NOTA_SAIDA N", "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                      "    ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
                      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                      "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"}),
            n);
        if (row) {
            peso += row->values[0].AsFloat();
            qtde += row->values[1].AsFloat();
        }
    }
    // The item quantity comes from the notes in both modes; the weight summed beside it is used
    // only in typed composition.
    edt_QtdeItens.SetText(Texto(qtde, 3));
    if (automatico) {
        std::vector<rtl::Variant> chaves;
        for (double pedido : pedidos)
            chaves.emplace_back(pedido);
        // The order keys must be written before the query opens, since its IN condition reads them
        // from the table. Closing it first makes Open run again with the new keys and romaneio.
        GravaClausulaIn(0, chaves);
        Q_FretePedidos.Close();
        Q_FretePedidos.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        Q_FretePedidos.Open();
        double pesoBruto = 0;
        // Currency is a fixed-point type, so adding many freight values does not gather binary
        // rounding errors as a double would.
        rtl::Currency valorFrete;
        for (Q_FretePedidos.First(); !Q_FretePedidos.Eof(); Q_FretePedidos.Next()) {
            pesoBruto += Q_FretePedidos.FieldByName("PESO_BRUTO").AsFloat();
            valorFrete += rtl::CurrencyOf(Q_FretePedidos.FieldByName("VALOR_FRETE").Value());
        }
        edt_PesoNotas.SetText(Texto(pesoBruto, 3));
        edt_ConsiderarPeso.SetText(Texto(pesoBruto, 3));
        // In automatic mode this field holds the total freight of the orders, not a value per
        // tonne. It is hidden then, but the generation still reads it as valor_frete.
        edt_ValorTonelada.SetText(Texto(valorFrete.ToDouble(), 2));
        // The loop left the query at its end. Any row would do for the carrier, because the query
        // is limited to one romaneio and the carrier belongs to it.
        Q_FretePedidos.First();
        if (!Q_FretePedidos.IsEmpty())
            edt_Transportadora.SetText(
                Q_FretePedidos.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString());
        // Called directly because filling the field from code does not trigger its exit.
        TransportadoraExit();
        gb_Digitado.SetVisible(false);
        gb_Automatico.SetVisible(true);
        // The form loses the height of the hidden group: 584 - 222 = 362 here, and 584 - 90 = 494
        // in typed composition.
        SetHeight(584 - gb_Digitado.Height());
    } else {
        edt_PesoNotas.SetText(Texto(peso, 3));
        edt_ConsiderarPeso.SetText(Texto(peso, 3));
        gb_Digitado.SetVisible(true);
        gb_Automatico.SetVisible(false);
        SetHeight(584 - gb_Automatico.Height());
    }
    // Only the letter E selects Pago; every other value, the empty one included, selects A Pagar.
    rg_QuemPaga.SetItemIndex(frete == "E" ? 0 : 1);
    // The observations and buttons under the group shown.
    const int topo = (automatico ? gb_Automatico : gb_Digitado).Top() +
                     (automatico ? gb_Automatico : gb_Digitado).Height() + 6;
    // In automatic mode topo is 94 + 90 + 6 = 190, which puts the memo at 206 and the buttons at
    // 274. In typed mode it is 322, giving the constructor's own positions, 338 and 406.
    lb_Observacao.SetTop(topo);
    mmo_Observacao.SetTop(topo + 16);
    for (Button* b : {&b_ObservacaoPadrao, &b_ObservacaoTransporte, &b_GerarFrete})
        b->SetTop(topo + 84);

    db::Params e;
    e.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    // The sender is the entity whose CPF_CNPJ equals the company's CGC; if several match, the
    // lowest ID_ENTIDADE is taken so the choice does not vary.
    const auto remetente =
        FirstRow(SqlLines({"SELECT /*PRG# 5131*/ N.ID_ENTIDADE FROM VELTA_VEN.ENTIDADE N",
                           "  JOIN VELTA_FIS.EMPRESA E ON E.CGC = N.CPF_CNPJ",
                           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY N.ID_ENTIDADE"}),
                 e);
    if (remetente) {
        edt_Remetente.SetText(rtl::VarToStr(remetente->values[0]));
        RemetenteExit();
        // A sender found this way is locked. With no match the field is left as it is, so one can
        // be typed.
        edt_Remetente.SetEnabled(false);
        edt_Remetente.SetColor(clMenu);
    }
}

// The left joins keep the name when the entity has no client or city row, and only the UF stays
// empty. An unknown code clears both captions without a warning.
void TF_GerarFrete::RemetenteExit() {
    const double id = Numero(edt_Remetente.Text());
    if (id == 0) {
        lb_NomeRemetente.SetCaption("");
        lb_UFRemetente.SetCaption("");
        return;
    }
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG# 5131*/ N.NOME, CI.UF", "  FROM VELTA_VEN.ENTIDADE N",
                           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = "
                           "N.ID_ENTIDADE",
                           "  LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO = C.CEP",
                           " WHERE N.ID_ENTIDADE = :ID"}),
                 p);
    lb_NomeRemetente.SetCaption(row ? rtl::VarToStr(row->values[0]) : "");
    lb_UFRemetente.SetCaption(row ? rtl::VarToStr(row->values[1]) : "");
}

// No code is accepted and resets the value to 0.00; a wrong one stops the exit; a valid one fills
// the type and the value.
void TF_GerarFrete::PrecoExit() {
    const double id = Numero(edt_Preco.Text());
    if (id == 0) {
        lb_Preco.SetCaption("");
        lb_TipoFrete.SetCaption("");
        edt_ValorTonelada.SetText(Texto(0, 2));
        return;
    }
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG# 5131*/ COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE",
                           "  FROM VELTA_PEC.PRECO_FRETE",
                           " WHERE ID_PRECO_FRETE = :ID AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                 p);
    // The company is part of the condition, so another company's price is refused like a missing
    // one. A price with a blank COMPLEMENTO_CIDADE is refused too.
    if (!row || rtl::Trim(rtl::VarToStr(row->values[0])).empty()) {
        MessageBox("Código preço frete inválido!", ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        if (edt_Preco.CanFocus())
            edt_Preco.SetFocus();
        // The silent exception ends the exit here, so the captions and value of the last accepted
        // price are not replaced.
        rtl::Abort();
    }
    lb_Preco.SetCaption(rtl::VarToStr(row->values[0]));
    const int tipo = static_cast<int>(row->values[1].IsNull() ? 0 : row->values[1].AsFloat());
    lb_TipoFrete.SetCaption(tipo == 1 ? "CARNE" : tipo == 2 ? "FARINHA" : tipo == 3 ? "SEBO" : "");
    // The value is rewritten on every exit with a valid price, so an amount typed by hand lasts
    // only until the price field is left again.
    edt_ValorTonelada.SetText(Texto(row->values[2].IsNull() ? 0 : row->values[2].AsFloat(), 2));
}

void TF_GerarFrete::TransportadoraExit() {
    const std::string codigo = rtl::Trim(edt_Transportadora.Text());
    // The code is compared as text, so it need not be a number here; the conversion happens when
    // the freight is generated.
    if (codigo.empty() || codigo == "0") {
        lb_Transportadora.SetCaption("");
        return;
    }
    lb_Transportadora.SetCaption(
        rtl::VarToStr(RetornaValorCampo("VELTA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL",
                                        "SEQUENCIAL_TRANSPORTADORA", "", rtl::Variant(codigo))));
}

void TF_GerarFrete::b_ObservacaoPadraoClick(Component*) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG# 5131*/ OBSERVACAO_CTRC", "  FROM VELTA_VEN.PARAMETROS",
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                 p);
    const std::string texto = row ? rtl::VarToStr(row->values[0]) : std::string();
    // A missing parameter row and an empty observation give the same message, and the memo keeps
    // its text.
    if (texto.empty()) {
        MessageBox("Observação não cadastrada", ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        return;
    }
    // This replaces the whole memo, while the transport observation is added at the end. To have
    // both, the standard one must be inserted first.
    mmo_Observacao.SetText(texto);
}

void TF_GerarFrete::b_ObservacaoTransporteClick(Component*) {
    const std::string codigo = rtl::Trim(edt_Transportadora.Text());
    if (codigo.empty() || codigo == "0") {
        MessageBox("Informe a Transportadora!", ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        if (edt_Transportadora.CanFocus())
            edt_Transportadora.SetFocus();
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(codigo);
    p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    // The romaneio condition sits in the left join, so the carrier is still found when no romaneio
    // matches; the vehicle columns are then null.
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG# 5131*/ T.RAZAO_SOCIAL, NVL(T.ACEITA_OBS_SUBCONTRATO, 0),",
                           "       R.MARCA_VEICULO, R.PLACA_VEICULO, R.UF_PLACA",
                           "  FROM VELTA_VEN.TRANSPORTADORA T",
                           "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = :ROMANEIO",
                           " WHERE T.SEQUENCIAL_TRANSPORTADORA = :CODIGO"}),
                 p);
    // The carrier must exist and have ACEITA_OBS_SUBCONTRATO set. The row is tested first because
    // the second test reads from it, and NVL in the query spares a null check.
    if (!row || row->values[1].AsFloat() == 0) {
        MessageBox("Observação não permitida para esta Transportadora! ", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        if (edt_Transportadora.CanFocus())
            edt_Transportadora.SetFocus();
        return;
    }
    mmo_Observacao.SetText(mmo_Observacao.Text() + "TRANSPORTE SUBCONTRATADO COM " +
                           rtl::VarToStr(row->values[0]) + ", PROPRIETARIA DO VEICULO MARCA " +
                           rtl::VarToStr(row->values[2]) + ", PLACA " +
                           rtl::VarToStr(row->values[3]) + ", UF " + rtl::VarToStr(row->values[4]));
}

// Everything is written in one transaction that ends before the list opens, so the list can show
// the committed freight and no transaction begun here is held while the user works in it.
void TF_GerarFrete::b_GerarFreteClick(Component*) {
    // The carrier code read as a number (an empty field included) before anything is written.
    const double transportadora = rtl::StrToFloat(rtl::Trim(edt_Transportadora.Text()));
    db::Database& base = framework::DataBase();
    // When a transaction is already open this work joins it, and commit or rollback is left to
    // whoever began it.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        std::vector<rtl::Variant> chaves;
        for (double nota : notas)
            chaves.emplace_back(nota);
        // The notes are not a parameter of the procedure. They are written under key 1, apart from
        // the orders under key 0, in the same transaction as the call.
        GravaClausulaIn(1, chaves);
        db::Params b;
        b.CreateParam("sequencial_romaneio").SetAsFloat(romaneio);
        b.CreateParam("id_entidade_remetente").SetAsFloat(Numero(edt_Remetente.Text()));
        // Automatic composition has no price code and sends 0; the cargo nature is read from the
        // group that is visible.
        b.CreateParam("id_preco_frete").SetAsFloat(automatico ? 0 : Numero(edt_Preco.Text()));
        b.CreateParam("id_natureza_carga")
            .SetAsFloat(
                Numero(automatico ? edt_NaturezaCargaAuto.Text() : edt_NaturezaCarga.Text()));
        b.CreateParam("quem_paga").SetAsFloat(rg_QuemPaga.ItemIndex() == 0 ? 0 : 1);
        b.CreateParam("observacao").SetAsString(mmo_Observacao.Text());
        b.CreateParam("sequencial_transportadora").SetAsFloat(transportadora);
        b.CreateParam("considerar_peso").SetAsFloat(Numero(edt_ConsiderarPeso.Text()));
        // The meaning follows the mode: the value per tonne in typed composition, the summed
        // freight of the orders in automatic.
        b.CreateParam("valor_frete").SetAsFloat(Numero(edt_ValorTonelada.Text()));
        b.CreateParam("peso_nota").SetAsFloat(Numero(edt_PesoNotas.Text()));
        b.CreateParam("tipo_frete").SetAsFloat(rg_TipoFrete.ItemIndex() + 1);
        framework::Execute(
            "BEGIN velta_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, "
            ":id_entidade_remetente, :id_preco_frete, :id_natureza_carga, :quem_paga, "
            ":observacao, :sequencial_transportadora, :considerar_peso, :valor_frete, "
            ":peso_nota, :tipo_frete); END;",
            b);
        // The commit is inside the try, so if it fails the rollback below still gets its chance.
        if (propria)
            base.Commit();
    } catch (...) {
        // The transaction is checked again because the failure may already have ended it, and a
        // rollback without one could hide the first error.
        if (propria && base.InTransaction())
            base.Rollback();
        // Rethrowing skips the list and Close, so the dialog stays open with the typed data and
        // the caller sees the original error.
        throw;
    }
    {
        // The inner block limits the list's life: ShowModal returns when the user closes it, and
        // the form is destroyed before this dialog closes.
        Owned<TF_Fretes_CTRC> lista(Create<TF_Fretes_CTRC>(this));
        F_Fretes_CTRC = lista.get();
        lista->ShowModal();
    }
    Close();
}

VELTA_REGISTER_FORM(TF_GerarFrete)
