/*
 * Lists the collection instructions of one title and holds the statements that write them.
 * Q_Instrucao reads the rows for the key given to Reabre, and its changes stay cached until they
 * are applied through Upd_Instrucao. The constructor lays out grid, buttons and popup menu; the
 * menu items only press the buttons, so both ways run the same code. HabilitaBotoes is tied to no
 * event here, so its caller runs it after a reload or a change of row.
 */
#include "receivables/InstrucoesTitulo.h"

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The inner join leaves out an instruction whose code is not in the catalogue. The left joins keep
// rows without a remittance or a return and give null in those columns, which HabilitaBotoes
// relies on. In the subqueries TIPO 'V' feeds the sighting columns and 'A' the approval ones; MAX
// holds each of them to one value when several entries match and gives null when none does.
const char* const kSqlInstrucao =
    "SELECT /*PRG #4050*/ I.SEQUENCIAL_INSTRUCAO_RECEBER, I.SEQUENCIAL_TITULO_RECEBER,\n"
    "       I.CODIGO_INSTRUCAO_COBRANCA, I.DATA, I.DATA_CRIACAO, I.USUARIO,\n"
    "       I.USUARIO_CRIACAO USERNAME, I.COMPLEMENTO, I.OBSERVACAO,\n"
    "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, I.SITUACAO_APROVACAO,\n"
    "       I.ID_BOLETIM_OCORRENCIA_DEV, C.DESCRICAO, C.NECESSITA_APROVACAO,\n"
    "       C.CAMPO_MODIFICACAO, R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.SEQUENCIAL_RETORNO,\n"
    "       RT.DATA DATA_RETORNO,\n"
    "       (SELECT MAX(A.USUARIO) FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER\n"
    "           AND A.TIPO = 'V') USUARIO_VISTO,\n"
    "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS')\n"
    "          FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER\n"
    "           AND A.TIPO = 'V') DATA_VISTO,\n"
    "       (SELECT MAX(A.USUARIO) FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER\n"
    "           AND A.TIPO = 'A') USUARIO_APROVACAO,\n"
    "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS')\n"
    "          FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A\n"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER\n"
    "           AND A.TIPO = 'A') DATA_APROVACAO\n"
    "  FROM VELTA_FIN.INSTRUCAO_TITULO I\n"
    "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA C\n"
    "    ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
    "  LEFT JOIN VELTA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
    "  LEFT JOIN VELTA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
    " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
    " ORDER BY I.DATA_CRIACAO, I.SEQUENCIAL_INSTRUCAO_RECEBER";

// The row key is also the key the slip engine's readers join by; the
// catalogue entry is found by its code. The database applies to the title
// what a title-updating instruction changes, in the same statement.
const char* const kInsereInstrucao =
    "BEGIN"
    " INSERT /*PRG #4050*/ INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
    " SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,"
    " SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO,"
    " USUARIO_CRIACAO)"
    " VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :SEQUENCIAL_INSTRUCAO_RECEBER,"
    " :CODIGO_INSTRUCAO_COBRANCA, (SELECT MIN(C.ID_INSTRUCAO_COBRANCA)"
    " FROM VELTA_FIN.INSTRUCAO_COBRANCA C"
    " WHERE C.CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA),"
    " :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO,"
    " USER);"
    " VELTA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO(:SEQUENCIAL_INSTRUCAO_RECEBER);"
    "END;";

// A deleted instruction first gives the title back what it changed there.
const char* const kExcluiInstrucao =
    "BEGIN"
    " VELTA_FIN.PKG_INSTRUCAO_COBRANCA.DESFAZ_ATUALIZACAO_TITULO("
    ":OLD_SEQUENCIAL_INSTRUCAO_RECEBER);"
    " DELETE /*PRG #4050*/ FROM VELTA_FIN.INSTRUCAO_TITULO"
    "  WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER;"
    "END;";

struct TColuna {
    const char* campo;
    const char* titulo;
    int largura;
};

// "Usuário" shows USERNAME, the alias of USUARIO_CRIACAO, and not the field USUARIO. "Observação"
// shows only the first 250 characters, while the full text stays in the dataset as OBSERVACAO.
constexpr TColuna kColunas[] = {
    {"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60},
    {"DATA", "Data", 110},
    {"USERNAME", "Usuário", 80},
    {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 64},
    {"DESCRICAO", "Descrição", 180},
    {"COMPLEMENTO", "Complemento", 90},
    {"OBSERVACAO_MOSTRAR", "Observação", 200},
    {"NUMERO_REMESSA", "Remessa", 64},
    {"SEQUENCIAL_RETORNO", "Retorno", 64},
    {"DATA_REMESSA", "Data Remessa", 90},
    {"DATA_RETORNO", "Data Retorno", 90},
    {"USUARIO_VISTO", "Usuário Visto", 90},
    {"DATA_VISTO", "Data Visto", 120},
    {"USUARIO_APROVACAO", "Usuário Aprovação", 110},
    {"DATA_APROVACAO", "Data Aprovação", 120},
    {"DATA_CRIACAO", "Data Criação", 110},
};

}  // namespace

TInstrucoesTitulo::TInstrucoesTitulo(Component* dono, PageControl& paginas)
    : TabSheet5(dono, "TabSheet5"),
      Panel_Botoes(dono, "Panel_Botoes_Instrucao"),
      B_Exclui(dono, "B_ExcluiInstrucao"),
      B_Adiciona(dono, "B_AdicionaInstrucao"),
      B_Modifica(dono, "B_ModificaInstrucao"),
      DBGrid_Instrucao(dono, "DBGrid_Instrucao"),
      PopupMenu_Instrucao(dono, "PopupMenu_Instrucao"),
      Adiciona2(dono, "Adiciona2"),
      Exclui2(dono, "Exclui2") {
    TabSheet5.SetPageControl(&paginas);
    TabSheet5.SetCaption("Instruções");

    Q_Instrucao.SQL().SetText(kSqlInstrucao);
    Upd_Instrucao.InsertSQL().SetText(kInsereInstrucao);
    // A change writes OBSERVACAO alone; an edit to another field would not reach the table. The
    // OLD_ parameter carries the key as it was read, not as it may have been edited since.
    Upd_Instrucao.ModifySQL().SetText(
        "UPDATE /*PRG #4050*/ VELTA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
    Upd_Instrucao.DeleteSQL().SetText(kExcluiInstrucao);
    Q_Instrucao.SetUpdateObject(&Upd_Instrucao);
    // With cached updates a Post stays in memory, and the three statements above run only at
    // ApplyUpdates.
    Q_Instrucao.SetCachedUpdates(true);
    DS_Instrucao.SetDataSet(&Q_Instrucao);
    // Without AutoEdit a bound control cannot put the row into edit by itself; that takes an
    // explicit Edit or Insert.
    DS_Instrucao.SetAutoEdit(false);

    Panel_Botoes.SetParent(&TabSheet5);
    Panel_Botoes.SetAlign(Align::alRight);
    Panel_Botoes.SetWidth(96);
    Panel_Botoes.SetCaption("");
    int topo = 8;
    // The pairs hold pointers, so the loop reaches the real buttons although it copies each pair.
    // With a step of 32 the buttons start at 8, 40 and 72, which leaves 7 between them.
    for (auto [botao, legenda] :
         {std::pair{&B_Exclui, "Exclui"}, std::pair{&B_Adiciona, "Adiciona"},
          std::pair{&B_Modifica, "Modifica"}}) {
        botao->SetParent(&Panel_Botoes);
        botao->SetCaption(legenda);
        botao->SetBounds(8, topo, 80, 25);
        topo += 32;
    }

    DBGrid_Instrucao.SetParent(&TabSheet5);
    DBGrid_Instrucao.SetAlign(Align::alClient);
    DBGrid_Instrucao.SetReadOnly(true);
    DBGrid_Instrucao.SetDataSource(&DS_Instrucao);
    DBGrid_Instrucao.SetHint("Duplo clique para mostrar a observação");
    DBGrid_Instrucao.SetShowHint(true);
    for (const TColuna& c : kColunas)
        DBGrid_Instrucao.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid_Instrucao.OnTitleClick = [this](DBGridColumn& coluna) {
        OrdenaGridPorColuna(DBGrid_Instrucao, coluna);
    };
    Adiciona2.SetCaption("Adiciona");
    // Insert alone adds, but deleting takes Ctrl+Delete, so the plain Delete key does not trigger
    // it.
    Adiciona2.SetShortCut(ShortCut(VK_INSERT, 0));
    Exclui2.SetCaption("Exclui");
    Exclui2.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    PopupMenu_Instrucao.Add(&Adiciona2);
    PopupMenu_Instrucao.Add(&Exclui2);
    DBGrid_Instrucao.SetPopupMenu(&PopupMenu_Instrucao);
    // HabilitaBotoes never touches Adiciona2, so this test is what makes the item and its shortcut
    // obey the button's state.
    Adiciona2.OnClick = [this](Component*) {
        if (B_Adiciona.Enabled())
            B_Adiciona.Click();
    };
    Exclui2.OnClick = [this](Component*) {
        if (B_Exclui.Enabled())
            B_Exclui.Click();
    };
    // In this kind of mask nn stands for the minutes, because mm is the month.
    Q_Instrucao.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("DATA").SetDisplayFormat("dd/mm/yyyy hh:nn");
    };
}

// The Close is needed because Open on a query that is already open would keep the rows of the
// previous title.
void TInstrucoesTitulo::Reabre(const rtl::Variant& chave) {
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName("SEQUENCIAL").SetValue(chave);
    Q_Instrucao.Open();
}

// An instruction can be deleted only while it has neither a bank return nor a remittance number
// and the list is not in consultation. The parameter consulta affects "Exclui" alone; "Modifica"
// depends on the row and on the approval setting.
void TInstrucoesTitulo::HabilitaBotoes(bool consulta) {
    // Active comes first, since the later tests need an open dataset and && stops at the first
    // false. A row still being inserted does not count as a current row.
    const bool linha = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty() &&
                       Q_Instrucao.State() != db::DatasetState::Insert;
    // Testing linha first keeps the fields from being read when there is no row.
    const bool exclui = linha && Q_Instrucao.FieldByName("SEQUENCIAL_RETORNO").IsNull() &&
                        Q_Instrucao.FieldByName("NUMERO_REMESSA").IsNull() && !consulta;
    B_Exclui.SetEnabled(exclui);
    Exclui2.SetEnabled(exclui);
    bool modifica = linha;
    if (linha) {
        // A null, empty or zero setting means that approval is not in use, and each current row
        // can be changed. Otherwise one combination turns the button off: NECESSITA_APROVACAO "1"
        // together with SITUACAO_APROVACAO "A". With "1" and a blank situation, or with "0" and
        // "A", it stays on.
        const rtl::Variant aprovacao = ValorConfiguracao("APROVACAO_PAGAMENTO");
        if (!aprovacao.IsNullOrEmpty() && aprovacao.AsFloat() != 0)
            modifica = Q_Instrucao.FieldByName("NECESSITA_APROVACAO").AsString() != "1" ||
                       Q_Instrucao.FieldByName("SITUACAO_APROVACAO").AsString() != "A";
    }
    B_Modifica.SetEnabled(modifica);
}
