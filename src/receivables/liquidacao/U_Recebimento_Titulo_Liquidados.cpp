// The settled list ("Títulos Liquidados"): the settlements of a period, one
// row each (direct settlements, bank movements, post-dated cheques,
// conversions), with the titles behind the current row.

#include <cmath>

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::liquidacao;

namespace {

void Lugar(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

// Reads a key as a number, giving 0 for a missing column as well as for null. Callers take 0 as
// "no key", so a real key must never be 0.
double Chave(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

}  // namespace

// Builds the settled tab and gives each query its statement and events. None of the lists is
// opened here: AbreBaixas does that when the user searches.
void TF_Recebimento_Titulo::ConfiguraLiquidados() {
    WinControl& p = TabSheet2;
    Lugar(Label9, p, 8, 8, 100, 13);
    Label9.SetCaption("Tipo Baixa");
    Lugar(DBLookupComboBox2, p, 8, 24, 250, 21);
    DBLookupComboBox2.SetListSource(&DS_Tipo_Baixa);
    DBLookupComboBox2.SetKeyField("CODIGO_TIPO_BAIXA");
    DBLookupComboBox2.SetListField("DESCRICAO");
    Lugar(Label10, p, 266, 8, 100, 13);
    Label10.SetCaption("Período");
    Lugar(AdrockDateTimeEdit1, p, 266, 24, 90, 21);
    Lugar(AdrockDateTimeEdit2, p, 362, 24, 90, 21);
    Lugar(SpeedButton1, p, 458, 24, 23, 21);
    SpeedButton1.SetHint("Pesquisa");
    SpeedButton1.OnClick = Bind(this, &TF_Recebimento_Titulo::SpeedButton1Click);

    Lugar(DBGrid1, p, 8, 52, 680, 180);
    DBGrid1.SetDataSource(&DS_Baixa);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("DATA", "Data", 75);
    DBGrid1.AddColumn("CODIGO_TIPO_BAIXA", "Tipo", 40);
    DBGrid1.AddColumn("ESPECIE", "Esp.", 50);
    DBGrid1.AddColumn("DOCUMENTO", "Documento", 100);
    DBGrid1.AddColumn("DESCRICAO_HISTORICO", "Histórico", 220);
    DBGrid1.AddColumn("VALOR", "Valor", 90);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { OrdenaGridPorColuna(DBGrid1, c); };
    Lugar(b_cancelar, p, 696, 52, 80, 25);
    b_cancelar.SetCaption("C&ancelar");
    b_cancelar.OnClick = Bind(this, &TF_Recebimento_Titulo::b_cancelarClick);
    Lugar(B_Imprime, p, 696, 84, 80, 25);
    B_Imprime.SetCaption("Im&prime");
    B_Imprime.OnClick = Bind(this, &TF_Recebimento_Titulo::B_ImprimeClick);
    Lugar(Label11, p, 8, 238, 40, 13);
    Label11.SetCaption("Total");
    Lugar(DBText3, p, 52, 238, 120, 13);
    // Total and count are columns of the settlement query, read from its current row; nothing is
    // added up on the screen.
    DBText3.SetDataSource(&DS_Baixa);
    DBText3.SetDataField("VALOR_TOTAL");
    Lugar(DBText4, p, 180, 238, 60, 13);
    DBText4.SetDataSource(&DS_Baixa);
    DBText4.SetDataField("QUANTIDADE_TOTAL");

    Lugar(DBGrid2, p, 8, 258, 680, 190);
    DBGrid2.SetDataSource(&DS_Detalhe);
    DBGrid2.SetReadOnly(true);
    DBGrid2.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid2.AddColumn("NUMERO_TITULO", "Título", 80);
    DBGrid2.AddColumn("CODIGO_CLIENTE", "Cliente", 60);
    DBGrid2.AddColumn("DESCRICAO", "Sacado", 200);
    DBGrid2.AddColumn("VALOR_BRUTO", "Bruto", 70);
    DBGrid2.AddColumn("ACRESCIMOS", "Acrésc.", 60);
    DBGrid2.AddColumn("DESCONTOS", "Desc.", 60);
    DBGrid2.AddColumn("VALOR_LIQUIDO", "Líquido", 70);
    // A double click does the same as the Modifica button, but only while that button is enabled
    // and visible, so the rows for which Q_BaixaAfterScroll disables it stay closed to this way in
    // too.
    DBGrid2.OnDblClick = [this](Component* s) {
        if (b_modifica.Enabled() && b_modifica.Visible())
            b_modificaClick(s);
    };
    DBGrid2.OnTitleClick = [this](DBGridColumn& c) { OrdenaGridPorColuna(DBGrid2, c); };
    Lugar(SpeedButton2, p, 696, 258, 80, 25);
    SpeedButton2.SetCaption("Ca&ncelar");
    SpeedButton2.OnClick = Bind(this, &TF_Recebimento_Titulo::SpeedButton2Click);
    Lugar(b_modifica, p, 696, 290, 80, 25);
    b_modifica.SetCaption("&Modifica");
    b_modifica.OnClick = Bind(this, &TF_Recebimento_Titulo::b_modificaClick);
    // Nothing is listed yet, so the actions start disabled. AbreBaixas and Q_BaixaAfterScroll
    // enable them according to the rows found.
    for (Button* b : {&b_cancelar, &SpeedButton2, &b_modifica})
        b->SetEnabled(false);

    Q_Tipo_Baixa.SQL().SetText(SqlTiposBaixa(true));
    Q_Baixa.SQL().SetText(SqlBaixas());
    Q_Baixa.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat("##,###,##0.00");
    };
    // Each move in the upper grid reloads the lower one through this event.
    Q_Baixa.AfterScroll = [this](db::Dataset& d) { Q_BaixaAfterScroll(d); };
    Q_Recebimento_Fatura.SQL().SetText(SqlDetalheFatura());
    Q_Recebimento.SQL().SetText(SqlDetalheMovimento());
    Q_Recebimento_Titulo_Cheque.SQL().SetText(SqlDetalheCheque());
    Q_Recebimento_Conversao.SQL().SetText(SqlDetalheConversao());
    for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque,
                         &Q_Recebimento_Conversao})
        q->AfterOpen = [](db::Dataset& d) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                if (db::Field* f = d.FindField(c))
                    f->SetDisplayFormat(",0.00");
        };
}

// Tells the kind of the current settlement from which of its keys is filled. The order of the
// tests decides when several are: a row with MOVIMENTO_BANCARIO 900 and CHEQUE_PRE 50 is a
// Movimento. Detail query, buttons and printing all depend on this answer.
TF_Recebimento_Titulo::TipoLinha TF_Recebimento_Titulo::TipoBaixaCorrente() const {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty())
        return TipoLinha::Nenhum;
    if (Chave(Q_Baixa, "MOVIMENTO_BANCARIO") != 0)
        return TipoLinha::Movimento;
    if (Chave(Q_Baixa, "CHEQUE_PRE") != 0)
        return TipoLinha::Cheque;
    // This column serves two kinds, told apart by TITULO. With key 70 and TITULO 12 the row is a
    // Fatura; with key 70 and TITULO null or 0 it is a Conversao, and the 70 is then used as the
    // conversion's key.
    if (Chave(Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA") != 0)
        return Chave(Q_Baixa, "TITULO") != 0 ? TipoLinha::Fatura : TipoLinha::Conversao;
    return TipoLinha::Nenhum;
}

// Runs the search with the filters on the screen, then brings the lower grid and the buttons into
// line with the result. Both dates are bound without their time of day: the 31st at 15:30 goes in
// as the 31st at 00:00.
void TF_Recebimento_Titulo::AbreBaixas() {
    Q_Baixa.Close();
    Q_Baixa.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(AdrockDateTimeEdit1.Date()));
    Q_Baixa.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(AdrockDateTimeEdit2.Date()));
    Q_Baixa.ParamByName("EMPRESA").SetAsFloat(EmpresaFiltro());
    Q_Baixa.ParamByName("LOCAL").SetAsFloat(EmpresaLocal());
    // An empty lookup is sent as type 0.
    const rtl::Variant& tipo = DBLookupComboBox2.KeyValue();
    Q_Baixa.ParamByName("TIPO_BAIXA").SetAsFloat(tipo.IsNullOrEmpty() ? 0 : tipo.AsFloat());
    Q_Baixa.Open();
    // With no settlement found there is no row to act on, so the detail queries are closed and the
    // lower grid is detached. Otherwise it would go on showing the titles of the previous search.
    if (Q_Baixa.IsEmpty()) {
        b_cancelar.SetEnabled(false);
        b_modifica.SetEnabled(false);
        SpeedButton2.SetEnabled(false);
        for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque,
                             &Q_Recebimento_Conversao})
            q->Close();
        DS_Detalhe.SetDataSet(nullptr);
        return;
    }
    // Cancelling needs permite_cancelar to be 1. This button is decided here for the whole list,
    // as Q_BaixaAfterScroll does not touch it.
    b_cancelar.SetEnabled(permite_cancelar == 1);
    b_modifica.SetEnabled(true);
    // Called by hand so that the details match the first row. It has to follow the line that
    // enables b_modifica, because it disables that button again for a conversion or a row of no
    // known kind.
    Q_BaixaAfterScroll(Q_Baixa);
}

// The promissory notes of the current conversion: every destination title.
void TF_Recebimento_Titulo::B_ImprimeClick(Component*) {
    // Only a conversion has destination titles. The button is hidden for other rows, and this test
    // also covers a call made before any search.
    if (TipoBaixaCorrente() != TipoLinha::Conversao)
        return;
    db::Query destinos;
    destinos.SetDatabaseName("Data_Base");
    destinos.SQL().SetText(
        "SELECT /*PRG#4327*/ SEQUENCIAL_TITULO_DESTINO FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER"
        " WHERE SEQUENCIAL_CONVERSAO = :conversao AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
        " ORDER BY SEQUENCIAL_TITULO_DESTINO");
    destinos.ParamByName("conversao").SetAsFloat(Chave(Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
    destinos.Open();
    // Key list 0 is emptied before it is filled, so keys left there by an earlier use do not mix
    // with this conversion's titles. It must be complete before the report is shown.
    LimpaClausulaIn(0);
    for (destinos.First(); !destinos.Eof(); destinos.Next())
        InsereClausulaIn(0, destinos.FieldByName("SEQUENCIAL_TITULO_DESTINO").Value());
    TF_RRelatorioNotaPromissoria notas(this);
    // The shared pointer refers to a local object, so it is valid only during Visualiza and is
    // cleared before that object is destroyed.
    F_RRelatorioNotaPromissoria = &notas;
    notas.Visualiza();
    F_RRelatorioNotaPromissoria = nullptr;
}

void TF_Recebimento_Titulo::SpeedButton1Click(Component*) {
    AbreBaixas();
}

// Chooses the one detail query that fits the current row, binds its key, and closes the others. It
// runs on each scroll and is also called directly by AbreBaixas.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll(db::Dataset&) {
    const TipoLinha tipo = TipoBaixaCorrente();
    db::Query* detalhe = nullptr;
    switch (tipo) {
        case TipoLinha::Fatura:
            detalhe = &Q_Recebimento_Fatura;
            detalhe->ParamByName("SEQUENCIAL_RECEBIMENTO_FATURA")
                .SetAsFloat(Chave(Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
            break;
        case TipoLinha::Movimento:
            detalhe = &Q_Recebimento;
            detalhe->ParamByName("MOVIMENTO_BANCARIO")
                .SetAsFloat(Chave(Q_Baixa, "MOVIMENTO_BANCARIO"));
            break;
        case TipoLinha::Cheque:
            detalhe = &Q_Recebimento_Titulo_Cheque;
            detalhe->ParamByName("CHEQUE_PRE").SetAsFloat(Chave(Q_Baixa, "CHEQUE_PRE"));
            break;
        case TipoLinha::Conversao:
            detalhe = &Q_Recebimento_Conversao;
            detalhe->ParamByName("SEQUENCIAL_CONVERSAO")
                .SetAsFloat(Chave(Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA"));
            break;
        case TipoLinha::Nenhum:
            break;
    }
    for (db::Query* q : {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque,
                         &Q_Recebimento_Conversao})
        if (q != detalhe)
            q->Close();
    if (detalhe != nullptr) {
        // Close and reopen makes the query run again with the new key; two neighbouring rows of
        // the same kind use the same query object.
        detalhe->Close();
        detalhe->Open();
    }
    // For a row of no known kind the pointer is null, which leaves the lower grid empty.
    DS_Detalhe.SetDataSet(detalhe);
    b_modifica.SetEnabled(tipo != TipoLinha::Conversao && tipo != TipoLinha::Nenhum);
    // A title can be cancelled from the lower grid only under a bank movement, and with the same
    // permission as the settlement itself.
    SpeedButton2.SetEnabled(tipo == TipoLinha::Movimento && permite_cancelar == 1);
    B_Imprime.SetVisible(tipo == TipoLinha::Conversao);
}
