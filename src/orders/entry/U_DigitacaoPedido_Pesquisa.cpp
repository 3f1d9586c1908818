// The order list's search: the period, the search field and text, the
// situation and production boxes, the price-release box; the items of the
// listed orders; the row ticks and the situation colours.

#include <memory>
#include <string>
#include <vector>

#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "framework/global/Text.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

// Turns an entry of the period list into first and last day, both included and without time. For
// entries outside 0 to 5 it returns false and leaves inicio and fim untouched; Pesquisa then takes
// the two typed dates.
bool PeriodoPedido(int item, rtl::TDateTime hoje, rtl::TDateTime& inicio, rtl::TDateTime& fim) {
    const rtl::TDateTime d = rtl::Int(hoje);
    // DayOfWeek: 1 Sunday ... 7 Saturday; weeks here start on Monday.
    const int desdeSegunda = (rtl::DayOfWeek(d) + 5) % 7;
    // On a Wednesday DayOfWeek is 4 and (4 + 5) % 7 = 2, so Monday is two days back. A Sunday
    // gives 6 and still belongs to the week that began the Monday before; a Monday gives 0.
    const rtl::TDateTime segunda = d - desdeSegunda;
    switch (item) {
        case 0:
            inicio = fim = d;
            return true;
        case 1:
            inicio = fim = d - 1;
            return true;
        case 2:
            inicio = segunda;
            fim = d;
            return true;
        case 3:
            // The whole week before this one: on Wednesday the 10th segunda is the 8th, and the
            // period runs from the 1st to the 7th.
            inicio = segunda - 7;
            fim = segunda - 1;
            return true;
        case 4:
            inicio = rtl::StartOfTheMonth(d);
            fim = d;
            return true;
        case 5:
            // fim comes first because inicio is derived from it. The day before the month's start
            // is the last day of the previous month whatever its length, and in January this leads
            // to December of the year before.
            fim = rtl::StartOfTheMonth(d) - 1;
            inicio = rtl::StartOfTheMonth(fim);
            return true;
        default:
            return false;
    }
}

// The order of the texts is a contract: Pesquisa pairs entry i with box i of its own array. The
// texts are also compared with SITUACAO_PED and matched in CorSituacaoPedido, so a change here has
// to be made there too.
const std::vector<std::string>& TextosSituacaoPedido() {
    static const std::vector<std::string> textos = {"Incompleto",   "Pendente", "Expedido",
                                                    "Em Expedição", "Aprovado", "Cancelado",
                                                    "Faturado",     "Reprovado"};
    return textos;
}

// The match is exact, accents and case included. Any text outside the eight situations, an empty
// one among them, is drawn in black.
Color CorSituacaoPedido(const std::string& situacao) {
    if (situacao == "Pendente")
        return static_cast<velta::ui::Color>(16748574);
    if (situacao == "Incompleto")
        return clRed;
    if (situacao == "Em Expedição")
        return static_cast<velta::ui::Color>(8453888);
    if (situacao == "Expedido")
        return clGreen;
    if (situacao == "Aprovado")
        return clBlue;
    if (situacao == "Cancelado")
        return static_cast<velta::ui::Color>(9175180);
    if (situacao == "Faturado")
        return clGray;
    if (situacao == "Reprovado")
        return static_cast<velta::ui::Color>(2650111);
    return clBlack;
}

namespace {

// The field "Número Pedido" or "Romaneio" with a text: the period and the
// situations do not apply.
bool PesquisaDireta(const std::string& campo, const std::string& texto) {
    // Text of blanks alone does not count, so the period and the situations then still apply.
    return (campo == "Número Pedido" || campo == "Romaneio") && !rtl::Trim(texto).empty();
}

}  // namespace

void TF_DigitacaoPedido::HabilitaFiltros() {
    // Pesquisa decides with the same test, so the controls are disabled exactly when the period
    // and situation filters are left out of the query.
    const bool filtros = !PesquisaDireta(ComboCampo.Text(), Word_Search.Text());
    for (Control* c : std::initializer_list<Control*>{&ComboPeriodo, &ComboTipoData, &pnlPeriodo,
                                                      &gbSituacoes, &pnlLiberacaoPreco})
        c->SetEnabled(filtros);
}

void TF_DigitacaoPedido::ComboCampoCloseUp(Component* Sender) {
    (void)Sender;
    // A code typed for the previous field means nothing for the new one. The text is emptied
    // before HabilitaFiltros reads it, which therefore enables the filters again.
    Word_Search.SetEditValue(rtl::Variant::Null());
    for (Label* l : {&lblNomeCliente, &lblNomeEquipe, &lblNomeRegiao})
        l->SetCaption("");
    const std::string campo = ComboCampo.Text();
    b_Cliente.SetVisible(campo == "Cliente");
    b_EquipeVenda.SetVisible(campo == "Equipe de Venda");
    b_RegiaoVenda.SetVisible(campo == "Região de Venda");
    HabilitaFiltros();
    ComboOperador.SetItemIndex(3);
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp(Component* Sender) {
    (void)Sender;
    // Entry 6 is the free period. PeriodoPedido has no case for it, so the search reads Data and
    // DataFinal, the panel shown here.
    const bool personalizado = ComboPeriodo.ItemIndex() == 6;
    pnlPeriodo.SetVisible(personalizado);
    if (personalizado && Data.CanFocus())
        Data.SetFocus();
}

void TF_DigitacaoPedido::Word_SearchChange(Component* Sender) {
    (void)Sender;
    // Runs on each change of the text, so the filters switch as soon as the first non-blank
    // character is typed or the last one removed.
    HabilitaFiltros();
}

// Looks up the name behind the typed code and shows it. The captions are more than decoration:
// MainTableAfterInsert copies the team's and the region's name from them into a new order. Each
// label is emptied first, so cleared text leaves no old name behind.
void TF_DigitacaoPedido::Word_SearchExit(Component* Sender) {
    (void)Sender;
    const std::string campo = ComboCampo.Text();
    const std::string texto = rtl::Trim(Word_Search.Text());
    // Text that is not a number becomes -1 instead of raising an error, so the lookup simply runs
    // with that code.
    auto numero = [](const std::string& t) { return rtl::Variant(rtl::StrToFloatDef(t, -1)); };
    if (campo == "Cliente") {
        lblNomeCliente.SetCaption("");
        if (texto.empty())
            return;
        // The company decides which name is shown: "R" picks RAZAO_SOCIAL, and anything else, or
        // no company row, picks NOME_FANTAZIA.
        const bool razao = Q_Empresa.Active() && !Q_Empresa.IsEmpty() &&
                           Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
        lblNomeCliente.SetCaption(rtl::VarToStr(
            RetornaValorCampo("VELTA_FIN.CLIENTE", razao ? "RAZAO_SOCIAL" : "NOME_FANTAZIA",
                              "CODIGO_CLIENTE", "", numero(texto))));
    } else if (campo == "Equipe de Venda") {
        BuscaPermissaoUsuario();
        lblNomeEquipe.SetCaption("");
        if (texto.empty())
            return;
        // The EXISTS keeps the lookup to teams the current user is assigned to. The text is
        // reduced with SomenteNumeros just as in Pesquisa, so the name shown belongs to the code
        // searched.
        lblNomeEquipe.SetCaption(rtl::VarToStr(RetornaValorCampo(
            "VELTA_VEN.EQUIPE_VENDA EQ", "EQ.DESCRICAO", "EQ.CODIGO_EQUIPE_VENDA",
            "EXISTS (SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_USUARIO EVU"
            " WHERE EVU.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA AND EVU.USERNAME = USER)",
            numero(SomenteNumeros(texto)))));
    } else if (campo == "Região de Venda") {
        BuscaPermissaoUsuario();
        lblNomeRegiao.SetCaption("");
        if (texto.empty())
            return;
        // The permission query is refreshed above and then read. A user without a row in it, or
        // with VISUALIZAR_PEDIDOS at 0, gets names only for regions assigned to him.
        const bool todas = !Q_VerificaPermissao.IsEmpty() &&
                           Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsFloat() != 0;
        lblNomeRegiao.SetCaption(rtl::VarToStr(RetornaValorCampo(
            "VELTA_FIN.REGIAO_VENDA RV", "RV.NOME", "RV.ID_REGIAO_VENDA",
            todas ? ""
                  : "EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO RU"
                    " WHERE RU.ID_REGIAO_VENDA = RV.ID_REGIAO_VENDA AND RU.USERNAME = USER)",
            numero(texto))));
    }
}

void TF_DigitacaoPedido::Word_SearchKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key != VK_RETURN && Key != VK_TAB)
        return;
    if (rtl::Trim(Word_Search.Text()).empty())
        return;
    // The key arrives while the field still has the focus, so the name lookup is called by hand
    // before the search.
    Word_SearchExit(&Word_Search);
    Pesquisa();
    // Only an exact search by number that finds one order goes on to editing it. Key is set to 0
    // first, so that the keystroke is used up and not handled again.
    if (!ChamadaTelaDetalhe && ComboCampo.Text() == "Número Pedido" &&
        ComboOperador.Text() == "=" && MainTable.Active() && MainTable.RecordCount() == 1) {
        Key = 0;
        B_AlteraClick(&B_Altera);
    }
}

// ---- situation and production boxes -------------------------------------------

void TF_DigitacaoPedido::cbTodasSituacoesClick(Component* Sender) {
    (void)Sender;
    // While the flag is set cbSituacaoClick returns at once. Otherwise it could recompute the
    // "all" box from half-set boxes, and the rest of the loop would copy the changed value.
    ajustandoSituacoes_ = true;
    for (KitCheckBox* c : {&cbIncompletos, &cbPendentes, &cbAprovados, &cbEmExpedicao, &cbFaturados,
                           &cbCancelados, &cbReprovados, &cbExpedidos})
        c->SetChecked(cbTodasSituacoes.Checked());
    ajustandoSituacoes_ = false;
}

void TF_DigitacaoPedido::cbSituacaoClick(Component* Sender) {
    (void)Sender;
    if (ajustandoSituacoes_)
        return;
    // The "all" box is ticked only when all eight are; a single unticked one is enough to clear
    // it.
    bool todas = true;
    for (KitCheckBox* c : {&cbIncompletos, &cbPendentes, &cbAprovados, &cbEmExpedicao, &cbFaturados,
                           &cbCancelados, &cbReprovados, &cbExpedidos})
        todas = todas && c->Checked();
    cbTodasSituacoes.SetChecked(todas);
}

void TF_DigitacaoPedido::cbProducaoEncomendaClick(Component* Sender) {
    (void)Sender;
    // Holds cbProducaoClick back during the loop; its rule that one box stays ticked would
    // otherwise get in the way of clearing all four.
    ajustandoProducao_ = true;
    for (KitCheckBox* c : {&cbPlanejamento, &cbProduzindo, &cbFinalizado, &cbEstoque})
        c->SetChecked(cbProducaoEncomenda.Checked());
    ajustandoProducao_ = false;
}

void TF_DigitacaoPedido::cbProducaoClick(Component* Sender) {
    if (ajustandoProducao_)
        return;
    KitCheckBox* const caixas[] = {&cbPlanejamento, &cbProduzindo, &cbFinalizado, &cbEstoque};
    bool algum = false;
    for (KitCheckBox* c : caixas)
        algum = algum || c->Checked();
    if (algum)
        return;
    // The last ticked box was unticked: the next one is ticked again.
    for (int i = 0; i < 4; ++i)
        if (caixas[i] == Sender) {
            // The modulo wraps around: unticking cbEstoque, index 3, ticks index (3 + 1) % 4 = 0,
            // cbPlanejamento. So the boxes cannot all be cleared one by one.
            caixas[(i + 1) % 4]->SetChecked(true);
            break;
        }
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(Component* Sender) {
    (void)Sender;
    Pesquisa();
}

// ---- the search ---------------------------------------------------------------

void TF_DigitacaoPedido::B_LocalizaClick(Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Pesquisa();
}

void TF_DigitacaoPedido::Pesquisa() {
    // Closing would lose a row still being edited, so it is posted first. The post runs the
    // header's events, and if one of them raises, the search stops here with the list still open.
    if (MainTable.State() == db::DatasetState::Edit ||
        MainTable.State() == db::DatasetState::Insert)
        MainTable.Post();
    MainTable.Close();
    // Each search starts from the untouched text, because the replacements below use up the
    // markers and the last search's conditions would otherwise remain.
    MainTable.SQL().Assign(MainTableOriginal);
    const std::string campo = ComboCampo.Text();
    std::string texto = rtl::Trim(Word_Search.Text());
    if (campo == "Equipe de Venda")
        texto = SomenteNumeros(texto);
    const bool direta = PesquisaDireta(campo, texto);

    // The search field.
    bool comValor = false;
    bool valorTexto = false;
    if (!texto.empty()) {
        // The order number and the load have markers of their own and filter on PEDIDO; the other
        // fields filter on columns of W at the general marker. Only fixed names go into the
        // statement, and the typed text travels as a parameter.
        std::string coluna, marcador = "/*FILTRO*/";
        if (campo == "Número Pedido") {
            coluna = "PEDIDO.NUMERO_PEDIDO";
            marcador = "/*FILTRO_PEDIDO*/";
            valorTexto = true;
        } else if (campo == "Romaneio") {
            coluna = "PEDIDO.SEQUENCIAL_ROMANEIO";
            marcador = "/*FILTRO_ROMANEIO*/";
        } else if (campo == "Categoria") {
            coluna = "W.SEQUENCIAL_CATEGORIA_PEDIDO";
        } else if (campo == "Cliente") {
            coluna = "W.CODIGO_CLIENTE";
        } else if (campo == "CNPJ/CPF Cliente") {
            coluna = "W.CGC_CLIENTE";
            valorTexto = true;
        } else if (campo == "Equipe de Venda") {
            coluna = "W.CODIGO_EQUIPE_VENDA";
        } else if (campo == "Região de Venda") {
            coluna = "W.SEQUENCIAL_REGIAO_VENDA";
        }
        const std::string operador = ComboOperador.Text();
        std::string condicao;
        std::string valor = texto;
        if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") {
            // TO_CHAR lets LIKE work on numeric columns too. Typing 12 gives "%12%", "12%" or
            // "%12"; such a pattern is not a number, so valorTexto is forced to true for every
            // field.
            condicao = " AND TO_CHAR(" + coluna + ") LIKE :VALOR_PESQUISA ";
            if (operador == "Contendo")
                valor = "%" + texto + "%";
            else if (operador == "Iniciado")
                valor = texto + "%";
            else
                valor = "%" + texto;
            valorTexto = true;
        } else {
            // The operator becomes part of the statement, so only the five listed ones are taken
            // over; any other entry of the list means "=".
            const std::string op = (operador == "<" || operador == "<=" || operador == ">" ||
                                    operador == ">=" || operador == "<>")
                                       ? operador
                                       : "=";
            condicao = " AND " + coluna + " " + op + " :VALOR_PESQUISA ";
        }
        // A field without a column adds no condition. The replacement comes before ParamByName
        // because the parameter appears in the text only with the condition.
        if (!coluna.empty()) {
            SubstituiTextoSQL(MainTable, marcador, condicao);
            comValor = true;
            if (valorTexto)
                MainTable.ParamByName("VALOR_PESQUISA").SetAsString(valor);
            else
                MainTable.ParamByName("VALOR_PESQUISA").SetAsFloat(rtl::StrToFloatDef(valor, 0));
        }
    }

    // The period.
    if (!direta) {
        // The days of the period on the date column itself (emission, or
        // billing for "Faturados"): the same orders as the day of the date
        // between the two days, read through the company's index of dates
        // instead of every order of the company.
        const std::string coluna =
            ComboTipoData.ItemIndex() > 0 ? "PEDIDO.DATA_FATURAMENTO" : "PEDIDO.DATA_EMISSAO";
        // The upper bound is the start of the day after, not included. For the 1st to the 5th this
        // reads from the 1st at 00:00 up to before the 6th at 00:00, so an order dated the 5th at
        // 23:59 is still listed.
        SubstituiTextoSQL(
            MainTable, "/*FILTRO_DATA*/",
            " AND " + coluna + " >= TRUNC(:DATA) AND " + coluna + " < TRUNC(:DATA_FINAL) + 1");
        rtl::TDateTime inicio = 0, fim = 0;
        if (!PeriodoPedido(ComboPeriodo.ItemIndex(), DataHoraServidor(), inicio, fim)) {
            inicio = rtl::Int(Data.Date());
            fim = rtl::Int(DataFinal.Date());
        }
        MainTable.ParamByName("DATA").SetAsDateTime(inicio);
        MainTable.ParamByName("DATA_FINAL").SetAsDateTime(fim);

        // The situations: between one and seven boxes give a condition.
        const KitCheckBox* const caixas[] = {&cbIncompletos, &cbPendentes, &cbExpedidos,
                                             &cbEmExpedicao, &cbAprovados, &cbCancelados,
                                             &cbFaturados,   &cbReprovados};
        std::vector<std::string> escolhidas;
        // The boxes stand in the order of TextosSituacaoPedido, since index i picks the text. No
        // box or all eight give no condition, so both list every situation.
        for (int i = 0; i < 8; ++i)
            if (caixas[i]->Checked())
                escolhidas.push_back(TextosSituacaoPedido()[i]);
        if (!escolhidas.empty() && escolhidas.size() < 8) {
            // Two ticked boxes give ":SITUACAO_0, :SITUACAO_1". The second loop fills the same
            // names, counted over the chosen texts and not over the boxes.
            std::string lista;
            for (std::size_t i = 0; i < escolhidas.size(); ++i)
                lista += (i ? ", :SITUACAO_" : ":SITUACAO_") + std::to_string(i);
            SubstituiTextoSQL(MainTable, "/*FILTRO_SITUACAO*/",
                              " AND W.SITUACAO_PED IN (" + lista + ") ");
            for (std::size_t i = 0; i < escolhidas.size(); ++i)
                MainTable.ParamByName("SITUACAO_" + std::to_string(i)).SetAsString(escolhidas[i]);
        }
    }
    (void)comValor;

    // Production to order.
    if (pnlProducaoEncomenda.Visible() && cbProducaoEncomenda.Checked()) {
        const std::pair<const KitCheckBox*, const char*> producao[] = {
            {&cbPlanejamento, "Planejamento"},
            {&cbProduzindo, "Produzindo"},
            {&cbFinalizado, "Finalizado"},
            {&cbEstoque, "Estoque"}};
        // Built like the situations, but outside the test for a direct search, so it also narrows
        // a search by order number or load. With all four boxes ticked there is no condition, and
        // orders with any other production text are listed as well.
        std::vector<std::string> escolhidas;
        for (auto [caixa, textoProducao] : producao)
            if (caixa->Checked())
                escolhidas.push_back(textoProducao);
        if (!escolhidas.empty() && escolhidas.size() <= 3) {
            std::string lista;
            for (std::size_t i = 0; i < escolhidas.size(); ++i)
                lista += (i ? ", :PRODUCAO_" : ":PRODUCAO_") + std::to_string(i);
            SubstituiTextoSQL(MainTable, "/*FILTRO_PRODUCAO_ENCOMENDA*/",
                              " AND W.DESCRICAO_SITUACAO_PRODUCAO IN (" + lista + ") ");
            for (std::size_t i = 0; i < escolhidas.size(); ++i)
                MainTable.ParamByName("PRODUCAO_" + std::to_string(i)).SetAsString(escolhidas[i]);
        }
    }

    MainTable.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO")
        .SetAsFloat(cb_somente_aguardando_liberacao.Enabled() &&
                            cb_somente_aguardando_liberacao.Checked()
                        ? 1
                        : 0);
    BuscaPermissaoUsuario();
    MainTable.ParamByName("CONSULTA").SetAsFloat(origem == "CO" ? 1 : 0);
    MainTable.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaEscolhida().AsFloat());
    {
        // The hourglass lasts to the end of this block and is taken back even if Open raises.
        ScopedCursor ampulheta(crHourGlass);
        MainTable.Open();
        MainTable.First();
    }
    AjustaBotaoCancela();
}

void TF_DigitacaoPedido::MainTableAfterOpen(db::Dataset& DataSet) {
    (void)DataSet;
    Ativa_Desativa_Botoes();
    if (db::Field* f = MainTable.FindField("DESCONTO_PROMOCIONAL"))
        f->SetDisplayFormat(",0.000000");
    for (const char* campo : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        if (db::Field* f = MainTable.FindField(campo))
            f->SetDisplayFormat(",0.00");
    // Without orders there is no current row to read the price table index from, so the items are
    // closed and the key list is left alone.
    if (MainTable.IsEmpty()) {
        Q_ItemPedido.Close();
        return;
    }
    // The items of every listed order, through key 2 of the key list.
    std::vector<rtl::Variant> chaves;
    const db::Bookmark marca = MainTable.GetBookmark();
    // The flag's earlier value is kept and put back after the scan, because the list may be opened
    // while a caller has it set.
    const bool selecao = vSelecao;
    vSelecao = true;
    MainTable.DisableControls();
    for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
        chaves.push_back(MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value());
    MainTable.First();
    MainTable.EnableControls();
    vSelecao = selecao;
    (void)marca;
    // The old keys go first, then the new ones are written, and only then is the item query
    // opened, since its condition reads key 2. B_PrintClick later replaces the same key with the
    // orders to print.
    LimpaClausulaIn(2);
    GravaClausulaIn(2, chaves);
    Q_ItemPedido.Close();
    Q_ItemPedido.SQL().Assign(SqlItemPedido);
    SubstituiTextoSQL(Q_ItemPedido, "/*FILTRO*/",
                      " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
                      "CHAVE = 2) ");
    // The scan ended on First, so the index comes from the first listed order and holds for the
    // whole item query.
    Q_ItemPedido.ParamByName("CODIGO_INDICE")
        .SetValue(MainTable.FieldByName("CODIGO_INDICE_TABELA").Value());
    Q_ItemPedido.Open();
}

// ---- ticks and colours ----------------------------------------------------------

void TF_DigitacaoPedido::MarcaPedidos(int valor) {
    // A negative valor inverts each row's tick, while 0 or 1 sets it. Only rows the grid reports
    // as data are touched; group rows are passed over.
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    const int atual = MainTable.RecNo();
    vSelecao = true;
    try {
        std::vector<rtl::Variant> chaves;
        for (const GridRow& linha : view_Pedido.AllRowsExpanded())
            if (linha.kind == GridRow::Kind::Data) {
                // The grid counts records from 0 and the dataset from 1. The keys are gathered
                // before anything is changed, so the second loop finds its rows by key and does
                // not depend on positions staying the same after a post.
                MainTable.SetRecNo(linha.recordIndex + 1);
                chaves.push_back(MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value());
            }
        for (const rtl::Variant& chave : chaves) {
            if (!MainTable.Locate("SEQUENCIAL_PEDIDO", chave))
                continue;
            const double agora = MainTable.FieldByName("SELECIONA").AsFloat();
            // With valor = -1 a ticked row gets 0 and any other gets 1. A row that already has the
            // wanted mark is skipped, which saves an edit and a post.
            const int marca = valor < 0 ? (agora == 1 ? 0 : 1) : valor;
            if (marca == agora)
                continue;
            MainTable.Edit();
            MainTable.FieldByName("SELECIONA").SetAsInteger(marca);
            MainTable.Post();
        }
    } catch (...) {
        vSelecao = false;
        throw;
    }
    // Returns to the row the user was on; a RecNo of 0 or less means there was no current row to
    // go back to.
    if (atual > 0)
        MainTable.SetRecNo(atual);
    vSelecao = false;
}

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(int RecordIndex, CellStyle& Style) {
    // The grid may lack this column; then, as with a closed list, the cell keeps the style it came
    // with.
    const GridColumn* situacao = view_Pedido.ColumnByFieldName("SITUACAO_PED");
    if (situacao == nullptr || !MainTable.Active())
        return;
    Style.TextColor = CorSituacaoPedido(rtl::VarToStr(view_Pedido.Value(RecordIndex, *situacao)));
}
