/*
 * Builds further tabs for a receivable-title enquiry and loads them for a given title: the
 * negotiation tab in TNegociacaoTitulo, and the conversion, commission and settlement-cancellation
 * tabs in TAbasConsultaTitulo. The constructors lay out the controls and set the SQL but open no
 * query. Loading comes later: Reabre and CarregaConversoes take the key as an argument, while the
 * two queries reopened by AbreSeguidores take theirs from the title list's data source. The
 * conversion tab passes its keys to the database through key list 50, which has to be filled
 * before the origin query opens.
 */
#include "receivables/AbasConsultaTitulo.h"

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"

#include <tuple>

using namespace velta;
using namespace velta::ui;

namespace {

// The comma asks for thousands separators; two decimals are always shown.
constexpr const char* kMoeda = ",0.00";
constexpr const char* kBordero = "##,###,##0.00";

// Reads one borderô for the label pairs of the tab. The carteira is an inner join on the title's
// current one, so without a match there is no row and the tab is hidden; grouping by code keeps
// several rows of one carteira from multiplying the result. Bank, account, branch, product and
// factoring are outer joins, as they may be missing. The CASE tests are needed because Oracle
// joins a null as empty text and would leave a lone separator. The EXISTS only requires that the
// title exists.
const char* const kSqlBordero =
    "SELECT /*PRG #4050*/ B.SEQUENCIAL_BORDERO, B.DATA,\n"
    "       CA.CODIGO_CARTEIRA || ' ' || CA.DESCRICAO CARTEIRA,\n"
    "       (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER X\n"
    "         WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QTD_TITULOS,\n"
    "       CASE WHEN B.CODIGO_FACTORING IS NULL THEN NULL\n"
    "            ELSE B.CODIGO_FACTORING || ' ' || F.RAZAO_SOCIAL END FACTORING,\n"
    "       B.TAXA, B.CUSTO_REGISTRO,\n"
    "       CASE WHEN B.CODIGO_BANCO IS NULL THEN NULL\n"
    "            ELSE B.CODIGO_BANCO || ' ' || BC.NOME END NOME_BANCO,\n"
    "       CASE WHEN AG.SEQUENCIAL_AGENCIA IS NULL THEN NULL\n"
    "            ELSE 'Agência: ' || AG.CODIGO_AGENCIA || ' ' || CC.NOME END CONTA_CORRENTE,\n"
    "       CASE WHEN P.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL\n"
    "            ELSE P.ID_PRODUTO_FINANCEIRO || ' - ' || P.DESCRICAO END PRODUTO_FINANCEIRO,\n"
    "       NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, 0 VALOR_TAXA_BANCO, NVL(B.VALOR_JUROS, 0) "
    "VALOR_JUROS,\n"
    "       NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA, NVL(B.RECOMPRA, 0) RECOMPRA,\n"
    "       NVL(B.OUTRAS_TAXAS, 0) OUTRAS_TAXAS, NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,\n"
    "       B.SEQUENCIAL_AGENCIA, B.CODIGO_BANCO, B.CODIGO_EMPRESA_COLIGADA, "
    "B.CODIGO_FACTORING,\n"
    "       B.CODIGO_EMPRESA, B.CODIGO_REPRESENTANTE\n"
    "  FROM VELTA_FIN.BORDERO B\n"
    "  JOIN (SELECT C.CODIGO_CARTEIRA, MAX(C.DESCRICAO) DESCRICAO FROM VELTA_FIN.CARTEIRA C\n"
    "         GROUP BY C.CODIGO_CARTEIRA) CA\n"
    "    ON CA.CODIGO_CARTEIRA = VELTA_FIN.CARTEIRA_ATUAL(:SEQUENCIAL_TITULO_RECEBER)\n"
    "  LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO\n"
    "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
    "    ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = B.SEQUENCIAL_AGENCIA\n"
    "  LEFT JOIN VELTA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = "
    "B.ID_PRODUTO_FINANCEIRO\n"
    "  LEFT JOIN VELTA_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING\n"
    " WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL\n"
    "   AND EXISTS (SELECT 1 FROM VELTA_FIN.TITULO_RECEBER T\n"
    "                WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)";

// One label pair of the negotiation tab; valor marks the amounts that receive the kBordero mask.
struct TCampoBordero {
    const char* legenda;
    const char* campo;
    bool valor;
};

// The position here is the position on the tab: the first nine entries fill the left column and
// the others the right. Each campo must be a column of kSqlBordero, because the AfterOpen handler
// and the labels look it up by name.
constexpr TCampoBordero kCamposBordero[] = {
    {"Borderô", "SEQUENCIAL_BORDERO", false},
    {"Data ", "DATA", false},
    {"Carteira ", "CARTEIRA", false},
    {"Quantidade Títulos ", "QTD_TITULOS", false},
    {"Factoring ", "FACTORING", false},
    {"Taxa ", "TAXA", true},
    {"Custo Registro ", "CUSTO_REGISTRO", true},
    {"Banco ", "NOME_BANCO", false},
    {"Conta Corrente ", "CONTA_CORRENTE", false},
    {"Produto Financeiro ", "PRODUTO_FINANCEIRO", false},
    {"Valor Bruto ", "VALOR_BRUTO", true},
    {"Taxa ", "VALOR_TAXA_BANCO", true},
    {"Juros ", "VALOR_JUROS", true},
    {"Tarifa ", "VALOR_TARIFA", true},
    {"Recompra ", "RECOMPRA", true},
    {"Outras Taxas ", "OUTRAS_TAXAS", true},
    {"Valor Líquido ", "VALOR_LIQUIDO", true},
};

struct TColuna {
    const char* campo;
    const char* titulo;
    int largura;
};

// Adds the columns in the order given. The name is compared as a std::string, since comparing the
// two char pointers would compare addresses. Only a column named exactly VALOR gets the money
// mask.
void Colunas(DBGrid& grade, std::initializer_list<TColuna> colunas) {
    for (const TColuna& c : colunas) {
        DBGridColumn& coluna = grade.AddColumn(c.campo, c.titulo, c.largura);
        if (std::string(c.campo) == "VALOR")
            coluna.DisplayFormat = kMoeda;
    }
}

// Common set-up of the grids, which are for viewing only. The data source is passed by address and
// must live as long as the grid.
void Grade(DBGrid& grade, WinControl& pai, db::DataSource& fonte, Align alinhamento) {
    grade.SetParent(&pai);
    grade.SetAlign(alinhamento);
    grade.SetReadOnly(true);
    grade.SetDataSource(&fonte);
}

// The footer sum of VALOR, in exact decimal.
void Total(db::Query& q, Label& rotulo) {
    // Each value is converted before it is added, so binary fractions do not pile up: 0.10 three
    // times gives 0.30. Nulls are skipped, and an empty query gives a zero total. The query must
    // be open.
    rtl::Currency soma;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName("VALOR").IsNull())
            soma += rtl::Currency::FromDouble(q.FieldByName("VALOR").AsFloat());
    // The loop left the cursor at the end; the grid on the same query should show its first row.
    q.First();
    rotulo.SetCaption(rtl::FormatFloat(kMoeda, soma.ToDouble()));
}

}  // namespace

// Creates the label pairs from kCamposBordero, bound to Q_Bordero, and the indicators below them.
// The AfterOpen handler captures this, so the object must stay at its address while the query can
// be opened.
TNegociacaoTitulo::TNegociacaoTitulo(Component* dono, PageControl& paginas)
    : TabSheet4(dono, "TabSheet4"),
      RadioButton_Banco(dono, "RadioButton_Banco"),
      RadioButton_Factoring(dono, "RadioButton_Factoring"),
      CheckBox_Retornado(dono, "CheckBox_Retornado") {
    TabSheet4.SetPageControl(&paginas);
    TabSheet4.SetCaption("Negociação");
    Q_Bordero.SQL().SetText(kSqlBordero);
    DS_Bordero.SetDataSet(&Q_Bordero);
    int i = 0;
    for (const TCampoBordero& c : kCamposBordero) {
        auto valor = std::make_unique<TValor>(dono, std::string(c.campo) + std::to_string(i));
        // Nine rows of 20 to a column: entry 8 lies at left 8 and top 168, entry 9 starts the
        // right column at left 380 and top 8. Entry 16, the last, is at top 148, clear of the
        // radio buttons at 172; an entry more would reach 168 and run into them.
        const int esquerda = i < 9 ? 8 : 380;
        const int topo = 8 + (i < 9 ? i : i - 9) * 20;
        valor->rotulo.SetParent(&TabSheet4);
        valor->rotulo.SetCaption(c.legenda);
        valor->rotulo.SetBounds(esquerda, topo, 120, 13);
        valor->valor.SetParent(&TabSheet4);
        valor->valor.SetBounds(esquerda + 124, topo, 230, 13);
        valor->valor.SetDataSource(&DS_Bordero);
        valor->valor.SetDataField(c.campo);
        // The pair is held through a pointer, so its labels keep their address when the vector
        // grows, as the tab and the labels refer to each other.
        Valores.push_back(std::move(valor));
        ++i;
    }
    RadioButton_Banco.SetParent(&TabSheet4);
    RadioButton_Banco.SetCaption("Banco");
    RadioButton_Banco.SetBounds(380, 172, 80, 17);
    RadioButton_Factoring.SetParent(&TabSheet4);
    RadioButton_Factoring.SetCaption("Factoring");
    RadioButton_Factoring.SetBounds(468, 172, 90, 17);
    // Indicators only: the AfterOpen handler checks them and the user cannot.
    for (RadioButton* r : {&RadioButton_Banco, &RadioButton_Factoring})
        r->SetEnabled(false);
    CheckBox_Retornado.SetParent(&TabSheet4);
    CheckBox_Retornado.SetCaption("Título retornado para a Carteira de Cobrança");
    CheckBox_Retornado.SetBounds(8, 196, 300, 17);
    CheckBox_Retornado.SetEnabled(false);
    // Runs on every opening, when the fields of the result exist and can take their mask.
    Q_Bordero.AfterOpen = [this](db::Dataset& d) {
        for (const TCampoBordero& c : kCamposBordero)
            if (c.valor)
                d.FieldByName(c.campo).SetDisplayFormat(kBordero);
        // Both are cleared first, so that the choice of the title shown before does not remain
        // when neither case below applies.
        RadioButton_Banco.SetChecked(false);
        RadioButton_Factoring.SetChecked(false);
        // No row, or a borderô with an affiliated company, leaves both buttons unchecked.
        if (d.IsEmpty() || !d.FieldByName("CODIGO_EMPRESA_COLIGADA").IsNull())
            return;
        // The bank is tested first, so a borderô with both codes shows as a bank one.
        if (!d.FieldByName("CODIGO_BANCO").IsNull())
            RadioButton_Banco.SetChecked(true);
        else if (!d.FieldByName("CODIGO_FACTORING").IsNull())
            RadioButton_Factoring.SetChecked(true);
    };
}

// Loads the borderô for one title and shows the tab only if a row was found. A null borderô
// matches nothing in SQL, so a title without one hides the tab. The buttons are already set when
// Open returns, through AfterOpen.
void TNegociacaoTitulo::Reabre(const rtl::Variant& bordero, const rtl::Variant& chave) {
    Q_Bordero.Close();
    Q_Bordero.ParamByName("SEQUENCIAL").SetValue(bordero);
    Q_Bordero.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(chave);
    Q_Bordero.Open();
    TabSheet4.SetTabVisible(!Q_Bordero.IsEmpty());
}

// Builds three tabs in the order conversion, commission, cancellation history. titulos is the
// list's data source; it is not owned here and the two follower queries keep using it.
TAbasConsultaTitulo::TAbasConsultaTitulo(Component* dono, PageControl& paginas,
                                         db::DataSource* titulos)
    : TabConversao(dono, "TabConversao"),
      GroupBox_Origem(dono, "GroupBox_Origem"),
      DBGrid_Origem(dono, "DBGrid_Origem"),
      Label_TotalOrigem(dono, "Label_TotalOrigem"),
      GroupBox_Destino(dono, "GroupBox_Destino"),
      DBGrid_Destino(dono, "DBGrid_Destino"),
      Label_TotalDestino(dono, "Label_TotalDestino"),
      TabSheet8(dono, "TabSheet8"),
      DBGrid_Comissao(dono, "DBGrid_Comissao"),
      Panel_ComissaoTransferida(dono, "Panel_ComissaoTransferida"),
      Memo_ComissaoTransferida(dono, "Memo_ComissaoTransferida"),
      TabSheet9(dono, "TabSheet9"),
      DBGrid_HistCancelamentoBaixa(dono, "DBGrid_HistCancelamentoBaixa") {
    TabConversao.SetPageControl(&paginas);
    TabConversao.SetCaption("Conversão");
    // A title may be the origin in one conversion and the destination in another; the two halves
    // find both. UNION drops repeated keys, and the ascending order makes the last row the highest
    // key, on which CarregaConversoes relies.
    Q_Conversao.SQL().SetText(
        "SELECT /*PRG #4050*/ I.SEQUENCIAL_CONVERSAO FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE"
        " UNION SELECT D.SEQUENCIAL_CONVERSAO FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER D"
        " WHERE D.SEQUENCIAL_TITULO_DESTINO = :CHAVE ORDER BY 1");
    // Takes its conversions from key list 50 instead of a parameter, so it can cover several at
    // once. CarregaConversoes must fill the list before this opens.
    Q_Origem.SQL().SetText(
        "SELECT /*PRG #4050*/ I.*, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO, T.CODIGO_EMPENHO,"
        "       T.CODIGO_INDICE, T.CODIGO_EMPRESA, T.CODIGO_REPRESENTANTE,"
        "       T.CODIGO_REPRESENTANTE_BAIXA, T.ID_ESPECIE_COBRANCA, T.CODIGO_BANCO,"
        "       ET.CODIGO_ESPECIE, IX.MASCARA, IX.DESCRICAO DESCRICAO_INDICE"
        "  FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
        "  JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "I.SEQUENCIAL_TITULO_ORIGEM"
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C"
        "                                   WHERE C.CHAVE = 50)"
        " ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM");
    // Unlike the origin query, this one covers a single conversion, given by its parameter.
    Q_Destino.SQL().SetText(
        "SELECT /*PRG #4050*/ I.SEQUENCIAL_CONVERSAO, V.*, ET.CODIGO_ESPECIE, IX.MASCARA"
        "  FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
        "  JOIN VELTA_FIN.V_TITULO_RECEBER V"
        "    ON V.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO"
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = V.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = V.CODIGO_INDICE"
        " WHERE I.SEQUENCIAL_CONVERSAO = :sequencial_conversao"
        " ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
    DS_Origem.SetDataSet(&Q_Origem);
    DS_Destino.SetDataSet(&Q_Destino);
    // Both groups get the same build. The origin group is fixed at the top with a height of 150
    // and the destination takes the space left, so there the height has no lasting effect. The
    // total sits at the bottom of its group and the grid fills the rest.
    for (auto [grupo, legenda, grade, total, fonte, alinhamento] :
         {std::tuple{&GroupBox_Origem, "Origem", &DBGrid_Origem, &Label_TotalOrigem, &DS_Origem,
                     Align::alTop},
          std::tuple{&GroupBox_Destino, "Destino", &DBGrid_Destino, &Label_TotalDestino,
                     &DS_Destino, Align::alClient}}) {
        grupo->SetParent(&TabConversao);
        grupo->SetAlign(alinhamento);
        grupo->SetHeight(150);
        grupo->SetCaption(legenda);
        total->SetParent(grupo);
        total->SetAlign(Align::alBottom);
        total->SetHeight(16);
        total->SetAlignment(Alignment::taRightJustify);
        total->SetCaption("");
        Grade(*grade, *grupo, *fonte, Align::alClient);
    }
    Colunas(DBGrid_Origem, {{"CODIGO_EMPRESA", "Empresa", 60},
                            {"SEQUENCIAL_TITULO_ORIGEM", "Chave", 70},
                            {"CODIGO_INDICE", "Índice", 50},
                            {"CODIGO_ESPECIE", "Espécie", 60},
                            {"NUMERO_TITULO", "Número Título", 100},
                            {"DATA_VENCIMENTO", "Vencimento", 80},
                            {"VALOR", "Valor", 90}});
    Colunas(DBGrid_Destino, {{"CODIGO_EMPRESA_LOCAL", "Local", 50},
                             {"CODIGO_EMPRESA", "Empresa", 60},
                             {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
                             {"CODIGO_INDICE", "Índice", 50},
                             {"CODIGO_ESPECIE", "Espécie", 60},
                             {"NUMERO_TITULO", "Número Título", 100},
                             {"DATA_VENCIMENTO", "Vencimento", 80},
                             {"VALOR", "Valor", 90}});

    TabSheet8.SetPageControl(&paginas);
    TabSheet8.SetCaption("Comissão");
    // The quoted aliases are the field names of the result and serve as the grid's headings, as no
    // columns are added for this grid. The AfterOpen handler below finds two of them by that text,
    // so an alias changed here must be changed there too.
    Q_Comissao.SQL().SetText(
        "SELECT /*PRG #4050*/ V.ID_CONTA_CORRENTE_AGENTE \"Conta Corrente Agente\","
        "       V.CODIGO_EMPRESA \"Empresa\", V.DATA_CRIACAO \"Criação\","
        "       V.DATA_LIBERACAO \"Liberação\", V.STATUS \"Status\","
        "       V.CODIGO_REPRESENTANTE \"Agente\", R.NOME \"Razão Social\","
        "       V.ID_ESPECIE_COMISSAO \"Cód. Especie Comissão\","
        "       V.DESCRICAO_ESPECIE_COMISSAO \"Descrição Espec. Comissão\","
        "       V.DOCUMENTO \"Documento\", V.VALOR_BASE \"Valor Base\","
        "       V.ALIQUOTA_COMISSAO \"Aliquota\", V.VALOR_COMISSAO \"Comissão\","
        "       V.ID_TIPO_COMISSAO \"Tipo Comissão\","
        "       V.DESCRICAO_TIPO_COMISSAO \"Descrição Tipo Comissão\", V.OPERACAO \"Operação\","
        "       V.SEQUENCIAL_PEDIDO \"Pedido\", V.CODIGO_INSTRUCAO_COBRANCA \"Cód. Instrução\","
        "       V.DESCRICAO_INSTRUCAO \"Descrição Instrução\", V.TITULO_PAGAR \"Titulo Pagar\","
        "       V.EMISSAO_TITULO_PAGAR \"Emissão Titulo Pagar\","
        "       V.VENCIMENTO_TITULO_PAGAR \"Vencimento Titulo Pagar\""
        "  FROM VELTA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY 1");
    Q_Comissao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"Valor Base", "Comissão"})
            d.FieldByName(c).SetDisplayFormat(kMoeda);
    };
    // Finds the conversions in which the title was an origin and its settlement type has
    // GERAR_ESTORNO_COMISSAO = 2, then lists their destination titles. The title itself is left
    // out, and DISTINCT keeps a title reached through two conversions from appearing twice.
    Q_Comissao_Transferida.SQL().SetText(
        "SELECT /*PRG #4050*/ DISTINCT V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER"
        "  FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER D"
        "  JOIN VELTA_FIN.V_TITULO_RECEBER V"
        "    ON V.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO"
        " WHERE D.SEQUENCIAL_CONVERSAO IN (SELECT O.SEQUENCIAL_CONVERSAO"
        "         FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER O"
        "         JOIN VELTA_FIN.TITULO_RECEBER T"
        "           ON T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM"
        "         JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA"
        "        WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem"
        "          AND TB.GERAR_ESTORNO_COMISSAO = 2)"
        "   AND D.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem"
        " ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
    DS_Comissao.SetDataSet(&Q_Comissao);
    Panel_ComissaoTransferida.SetParent(&TabSheet8);
    Panel_ComissaoTransferida.SetCaption("Comissão transferida para o(s) Título(s)");
    Memo_ComissaoTransferida.SetParent(&Panel_ComissaoTransferida);
    Memo_ComissaoTransferida.SetAlign(Align::alClient);
    Memo_ComissaoTransferida.SetReadOnly(true);
    Grade(DBGrid_Comissao, TabSheet8, DS_Comissao, Align::alClient);
    // The tab starts with the grid in view and the panel folded away.
    RecolheComissaoTransferida();

    TabSheet9.SetPageControl(&paginas);
    TabSheet9.SetCaption("Hist. Cancelamento Baixa");
    Q_HistCancelamentoBaixa.SQL().SetText(
        "SELECT /*PRG #4050*/ NUMERO_TITULO \"Título\", DATA_CANCELAMENTO \"Cancelamento\","
        "       USUARIO \"Usuário\", DATA_BAIXA \"Baixa\", VALOR \"Valor\""
        "  FROM VELTA_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
        " ORDER BY DATA_CANCELAMENTO");
    // The alias "Valor" of the statement above is the name looked up, so the two must agree.
    Q_HistCancelamentoBaixa.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("Valor").SetDisplayFormat(kMoeda);
    };
    DS_HistCancelamentoBaixa.SetDataSet(&Q_HistCancelamentoBaixa);
    Grade(DBGrid_HistCancelamentoBaixa, TabSheet9, DS_HistCancelamentoBaixa, Align::alClient);
    // Both follow the list's current title.
    Q_Comissao.SetDataSource(titulos);
    Q_HistCancelamentoBaixa.SetDataSource(titulos);
}

// Runs both queries again for the list's current title. Their CHAVE parameter is not set in this
// class: it comes from the data source given in the constructor, which must have a field of that
// name.
void TAbasConsultaTitulo::AbreSeguidores() {
    for (db::Query* q : {&Q_Comissao, &Q_HistCancelamentoBaixa}) {
        q->Close();
        q->Open();
    }
}

// Finds the conversions of the title, hands their keys to the origin query through key list 50 and
// shows the destinations of the last one. For conversions 12 and 15, the origin grid lists the
// titles of both and the destination grid only those of 15.
void TAbasConsultaTitulo::CarregaConversoes(const rtl::Variant& chave) {
    Q_Conversao.Close();
    Q_Conversao.ParamByName("CHAVE").SetValue(chave);
    Q_Conversao.Open();
    // Emptied first, or the keys of the title shown before would stay in the origin grid.
    LimpaClausulaIn(50);
    // Stays 0 when the title has no conversion; the destination query then still gets a value to
    // open with.
    rtl::Variant ultima(0);
    for (Q_Conversao.First(); !Q_Conversao.Eof(); Q_Conversao.Next()) {
        ultima = Q_Conversao.FieldByName("SEQUENCIAL_CONVERSAO").Value();
        InsereClausulaIn(50, ultima);
    }
    // Opened only after the list is complete, because the statement reads it at that moment.
    Q_Origem.Close();
    Q_Origem.Open();
    Q_Destino.Close();
    Q_Destino.ParamByName("sequencial_conversao").SetValue(ultima);
    Q_Destino.Open();
    // Both queries must be open here, since Total walks through them and puts them back on the
    // first row.
    Total(Q_Origem, Label_TotalOrigem);
    Total(Q_Destino, Label_TotalDestino);
}

// Drops the alignment before setting the height, because a panel aligned to fill its parent takes
// its size from the parent and would not keep 0. The grid comes back into view.
void TAbasConsultaTitulo::RecolheComissaoTransferida() {
    Panel_ComissaoTransferida.SetAlign(Align::alNone);
    Panel_ComissaoTransferida.SetHeight(0);
    Panel_ComissaoTransferida.SetVisible(false);
    DBGrid_Comissao.SetVisible(true);
}

// Replaces the commission grid by the list of titles that received the commission, one line each,
// such as "1234, chave 98765".
void TAbasConsultaTitulo::MostraComissaoTransferida(const rtl::Variant& chave) {
    Q_Comissao_Transferida.Close();
    Q_Comissao_Transferida.ParamByName("p_sequencial_titulo_origem").SetValue(chave);
    Q_Comissao_Transferida.Open();
    // With nothing transferred the tab is left as it stands. A panel opened for an earlier title
    // is not folded here; that is the work of RecolheComissaoTransferida.
    if (Q_Comissao_Transferida.IsEmpty())
        return;
    std::vector<std::string> linhas;
    for (Q_Comissao_Transferida.First(); !Q_Comissao_Transferida.Eof();
         Q_Comissao_Transferida.Next())
        linhas.push_back(
            Q_Comissao_Transferida.FieldByName("NUMERO_TITULO").AsString() + ", chave " +
            Q_Comissao_Transferida.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString());
    Memo_ComissaoTransferida.SetLines(linhas);
    // The panel fills the tab.
    DBGrid_Comissao.SetVisible(false);
    // Made visible before it is aligned to fill the tab, which also undoes the height of 0 left by
    // RecolheComissaoTransferida.
    Panel_ComissaoTransferida.SetVisible(true);
    Panel_ComissaoTransferida.SetAlign(Align::alClient);
}
