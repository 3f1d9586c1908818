/*
 * Lets the user tick a customer's open receivable titles and records them as compensations of an
 * entry invoice. The caller sets vSequencialNotaEntrada before Abre, which opens the query and
 * tells whether there is anything to offer. Ticks live in the SELECIONADO field of the dataset,
 * and the marking buttons, the count and the insertion all walk it through PorLinha. OK passes the
 * ticked keys through key list 3 to a single INSERT, and InseriuCompensacao is left true after
 * that insertion.
 */
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_Detalhe_Titulos_Compensacao* F_Nota_Entrada_Detalhe_Titulos_Compensacao = nullptr;

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Titulos_Compensacao") {
    if (F_Nota_Entrada_Detalhe_Titulos_Compensacao == nullptr)
        F_Nota_Entrada_Detalhe_Titulos_Compensacao = this;
    SetCaption("Adicionar Títulos a Receber");
    SetWidth(900);
    SetHeight(400);
    SetPosition(Position::poScreenCenter);
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(33);
    btnAdiciona.SetParent(&Panel1);
    btnAdiciona.SetBounds(4, 4, 80, 25);
    btnAdiciona.SetCaption("&OK");
    btnAdiciona.SetHint("Adiciona à Compensação");
    btnAdiciona.SetTag(1);
    B_Sair.SetCaption("&Cancela");
    B_Sair.SetTag(2);
    btnAdiciona.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick);
    Panel2.SetParent(this);
    Panel2.SetAlign(Align::alBottom);
    Panel2.SetHeight(33);
    struct Botao {
        Button* botao;
        const char* legenda;
        int esquerda;
        void (TF_Nota_Entrada_Detalhe_Titulos_Compensacao::*acao)(Component*);
    };
    // Each entry pairs a button with its handler as a member pointer, so a further marking button
    // needs just one more entry.
    for (const Botao& b :
         {Botao{&b_DesmarcarTodos, "Desmarcar Todos", 4,
                &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick},
          Botao{&b_MarcarTodos, "Selecionar Todos", 132,
                &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick},
          Botao{&b_InverterSelecao, "Inverter Seleção", 260,
                &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick}}) {
        b.botao->SetParent(&Panel2);
        b.botao->SetBounds(b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->OnClick = Bind(this, b.acao);
    }
    Q_Titulo_Compensacao.SetDatabaseName("Data_Base");
    // SELECIONADO starts as a constant 0, so each opening begins with nothing ticked. A null or
    // zero MOEDA or CODIGO_EMPRESA lifts that filter, while a null CODIGO_CLIENTE matches no
    // title. Titles already compensated in this same invoice are left out; a compensation in
    // another invoice does not exclude a title. The outer query exists so that the computed
    // VALOR_ABERTO can be filtered by its alias.
    Q_Titulo_Compensacao.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ 0 SELECIONADO, R.* FROM (",
        "SELECT E.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,",
        "       T.DATA_VENCIMENTO,",
        "       SUBSTR(NVL(C.RAZAO_SOCIAL, G.DESCRICAO), 1, 40) FAVORECIDO,",
        "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) "
        "VALOR_ABERTO,",
        "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA",
        "  FROM VELTA_FIN.TITULO_RECEBER T",
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E",
        "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
        "  LEFT JOIN VELTA_GER.EMPENHO G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO",
        "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
        " WHERE T.DATA_BAIXA IS NULL",
        "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND (NVL(:MOEDA, 0) = 0 OR T.CODIGO_INDICE = :MOEDA)",
        "   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO N",
        "        WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "          AND N.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)",
        ") R WHERE R.VALOR_ABERTO > 0",
        " ORDER BY R.DATA_VENCIMENTO",
    }));
    // SELECIONADO has no table column behind it, so ticking relies on cached updates: a Post stays
    // in the dataset instead of going to the database.
    Q_Titulo_Compensacao.SetCachedUpdates(true);
    Q_Titulo_Compensacao.SetUpdateObject(&Upd_Titulo_Compensacao);
    // The invoice is read at the moment of opening, so changing vSequencialNotaEntrada afterwards
    // has no effect on the list until the query is opened again.
    Q_Titulo_Compensacao.BeforeOpen = [this](db::Dataset&) {
        Q_Titulo_Compensacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(vSequencialNotaEntrada);
    };
    Q_Titulo_Compensacao.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_ABERTO").SetDisplayFormat("###,###,##0.00");
    };
    view_Titulo.SetParent(this);
    view_Titulo.SetAlign(Align::alClient);
    view_Titulo.SetDataSource(&DS_Titulo_Compensacao);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"SELECIONADO", "", 24}, Coluna{"CODIGO_EMPRESA", "Empresa", 50},
          Coluna{"CODIGO_EMPRESA_LOCAL", "Empresa Local", 80},
          Coluna{"CODIGO_ESPECIE", "Espécie", 50}, Coluna{"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
          Coluna{"NUMERO_TITULO", "Título", 90}, Coluna{"DATA_EMISSAO", "Emissão", 80},
          Coluna{"DATA_VENCIMENTO", "Vencimento", 80}, Coluna{"FAVORECIDO", "Favorecido", 200},
          Coluna{"CIFRA", "Moeda", 45}, Coluna{"VALOR_ABERTO", "Valor", 90}}) {
        DBGridColumn& coluna = view_Titulo.AddColumn(c.campo, c.titulo, c.largura);
        // The tick is the one editable column; the rest is data of the title.
        coluna.ReadOnly = std::string(c.campo) != "SELECIONADO";
    }
}

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::~TF_Nota_Entrada_Detalhe_Titulos_Compensacao() {
    if (F_Nota_Entrada_Detalhe_Titulos_Compensacao == this)
        F_Nota_Entrada_Detalhe_Titulos_Compensacao = nullptr;
}

// Closes first so that the new parameters take effect on Open. A false result means no title
// passed the filters, and the query is left open but empty.
bool TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Abre(const rtl::Variant& cliente,
                                                       const rtl::Variant& empresa,
                                                       const rtl::Variant& moeda) {
    db::Query& q = Q_Titulo_Compensacao;
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    q.ParamByName("MOEDA").SetValue(moeda);
    q.Open();
    return !q.IsEmpty();
}

// Clears the result of an earlier showing, so a caller can't read an old true if the form is
// closed without inserting.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    InseriuCompensacao = false;
}

// Calls acao on each row with the controls disabled, so the grid doesn't follow the cursor, then
// returns to the row the user was on. If acao throws, the controls are enabled again before the
// exception goes on, but the cursor stays where it failed. A closed query means no calls at all.
// The action may edit and post the current row but must not move the cursor.
template <typename F>
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::PorLinha(F acao) {
    db::Query& q = Q_Titulo_Compensacao;
    if (!q.Active())
        return;
    const db::Bookmark atual = q.GetBookmark();
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next())
            acao(q);
    } catch (...) {
        q.EnableControls();
        throw;
    }
    if (q.BookmarkValid(atual))
        q.GotoBookmark(atual);
    q.EnableControls();
}

// Rows that already hold the value are skipped, which saves an Edit and Post: with valor 1, a row
// at "1" is untouched and one at "0" is posted as 1.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::marcaSelecao(int valor) {
    PorLinha([valor](db::Query& q) {
        if (q.FieldByName("SELECIONADO").AsString() != std::to_string(valor)) {
            q.Edit();
            q.FieldByName("SELECIONADO").SetAsInteger(valor);
            q.Post();
        }
    });
}

// Whatever is not "1" counts as unticked, a null included, and becomes 1.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::inverteSelecao() {
    PorLinha([](db::Query& q) {
        const bool marcado = q.FieldByName("SELECIONADO").AsString() == "1";
        q.Edit();
        q.FieldByName("SELECIONADO").SetAsInteger(marcado ? 0 : 1);
        q.Post();
    });
}

// Gives 0 for a closed query too, because PorLinha then never calls the counter; btnAdicionaClick
// treats both cases as nothing selected.
int TF_Nota_Entrada_Detalhe_Titulos_Compensacao::quantidadeSelecionados() {
    int quantos = 0;
    PorLinha([&quantos](db::Query& q) {
        if (q.FieldByName("SELECIONADO").AsString() == "1")
            ++quantos;
    });
    return quantos;
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick(Component*) {
    marcaSelecao(1);
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick(Component*) {
    marcaSelecao(0);
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick(Component*) {
    inverteSelecao();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(Component*) {
    if (quantidadeSelecionados() == 0) {
        MessageBox("Não há Títulos selecionados!", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    db::Database& base = framework::DataBase();
    // Opened before the key list is touched, so a failure while filling it or inserting leaves
    // neither the list changes nor the compensations kept.
    db::Database::Savepoint ponto(base);
    // Emptied first, or keys left from an earlier use of list 3 would be inserted as well. The
    // number must match CHAVE = 3 in the statement below.
    LimpaClausulaIn(3);
    PorLinha([](db::Query& q) {
        if (q.FieldByName("SELECIONADO").AsString() == "1")
            InsereClausulaIn(3, q.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    });
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetValue(vSequencialNotaEntrada);
    // The sorted titles sit in an inline view because Oracle rejects NEXTVAL in a SELECT that has
    // its own ORDER BY. Ids are thus drawn by due date: of titles due on 3 and 10 May, the first
    // gets its number first. SEQUENCIAL_TITULO_PAGAR is inserted as null.
    framework::Execute(
        "INSERT /*PRG #1754*/ INTO VELTA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO,"
        " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)"
        " SELECT VELTA_MAT.SQ_NOTA_ENTRADA_COMPENSACAO.NEXTVAL, X.* FROM (SELECT"
        " :SEQUENCIAL_NOTA_ENTRADA, T.SEQUENCIAL_TITULO_RECEBER, NULL"
        " FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN"
        " (SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C WHERE C.CHAVE = 3)"
        " ORDER BY T.DATA_VENCIMENTO) X",
        p);
    ponto.Keep();
    // Set after Keep, so an exception in the insertion leaves it as FormShow set it, false.
    InseriuCompensacao = true;
    Close();
}

// Cancelling reports no insertion; ticks made in the grid are not written to the invoice.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick(Component* Sender) {
    TF_Single_Form::B_SairClick(Sender);
    InseriuCompensacao = false;
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Titulos_Compensacao)
