// The A4 layouts of the order printing dialog: "Venda", "Distribuição" and
// the company model "B". One group per order (its header, then its items
// from Q_ItemPedido, then its totals and observations); "Um por Página"
// starts every order on a page, "Dois por Página" every other one.

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/reports/U_Relatorio_Default.h"
#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using namespace velta::report;

namespace {

// The part after the semicolon formats negative values, which appear in parentheses instead of
// with a minus sign: -5.5 as money shows as 5.50 in parentheses.
constexpr const char* kQuantidade = "#,0.000;(#,0.000)";
constexpr const char* kDinheiro = "#,0.00;(#,0.00)";
constexpr const char* kNotaCadastro =
    "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";

// Puts one data field on the band and returns it, so that callers can go on to change its font,
// wrapping or format. The name joins field and band, as in "DB_QUANTIDADE_Itens", which keeps the
// names apart when two bands show the same field.
DBText& Campo(Band& band, const std::string& pipeline, const std::string& campo, double left,
              double top, double width, const std::string& formato = {},
              Alignment alinhamento = Alignment::Left) {
    DBText& t = PlaceField(band, "DB_" + campo + "_" + band.Name, pipeline, campo, left, top, width,
                           4.5, 8, formato);
    t.Alignment = alinhamento;
    return t;
}

void Traco(Band& band, const std::string& nome, double top) {
    Line& l = band.Add<Line>(nome);
    l.Left = 0;
    l.Top = top;
    // A4 is 210 mm wide; less the two side margins of 6.35 that leaves 197.3, so the rule spans
    // the printable width.
    l.Width = 197;
    l.Height = 1;
}

// A caption in bold and its order field on the same line.
struct Par {
    // The tables below fill these members by position, so their order must not change. rotulo is
    // the element's name and legenda the text shown; left and width place the caption, campoLeft
    // and campoWidth the field. formato is "" for no format, not null, because it is turned into a
    // std::string.
    const char* rotulo;
    const char* legenda;
    double left, width;
    const char* campo;
    double campoLeft, campoWidth;
    double top;
    const char* formato;
};

void Pares(Band& band, const std::string& pipeline, std::initializer_list<Par> pares) {
    for (const Par& p : pares) {
        RotuloMm(band, p.rotulo, p.legenda, p.left, p.top, p.width, true);
        Campo(band, pipeline, p.campo, p.campoLeft, p.top, p.campoWidth, p.formato);
    }
}

// One entry places a column in three spots: its heading, its value in the item band and, where the
// layout sums it, its total in the footer. Changing left or width here therefore moves all three
// together, and direita aligns both heading and value.
struct Coluna {
    const char* titulo;
    const char* campo;  // "" : the running item number
    double left, width;
    const char* formato;
    bool direita;
};

// An order's sums: its quantities and weights, and its amounts exact.
struct Totais {
    double quantidade = 0, peso = 0, pesoBruto = 0;
    rtl::Currency valor, ipi, item;
};

// The sum is converted to double only here, for display, after all the additions were done in
// Currency.
std::string TextoSomaDinheiro(rtl::Currency valor) {
    return rtl::FormatCurr(kDinheiro, valor.ToDouble());
}

std::string TextoSomaQuantidade(double quantidade) {
    return rtl::FormatFloat(kQuantidade, quantidade);
}

}  // namespace

// Builds the bands first and then attaches the handlers that fill them while the report runs. The
// handlers capture this and read the form's queries and vQtdePedidos, so the form has to outlive
// the returned report. The model and the page format are read once, here; changing the radio
// groups afterwards does not alter a report already built.
std::shared_ptr<Report> TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio() {
    const bool modeloB = modeloImpressao == "B";
    // Model B ignores RadioGroup1. Every layout other than Distribuicao gets the sales arrangement
    // below; Imprime sends VendaMatricial elsewhere before it gets here.
    const int layout = modeloB ? Venda : RadioGroup1.ItemIndex();
    const int formato = RadioGroup2.ItemIndex();
    auto rp = std::make_shared<Report>(modeloB                  ? "RepModeloB"
                                       : layout == Distribuicao ? "Report2"
                                                                : "Report1");
    rp->PrinterSetup.SetPaper("A4");
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight = 6.35;
    rp->PrinterSetup.MarginBottom = 10;
    rp->AddPipeline(std::make_unique<DBPipeline>("Q_Pedidos", Q_Pedidos));
    rp->AddPipeline(std::make_unique<DBPipeline>("Q_ItemPedido", Q_ItemPedido));
    rp->DataPipeline = "Q_Pedidos";

    Band& cab = rp->AddBand(BandKind::PageHeader, "Cabecalho", 20);
    Image& logo = AdicionarLogoRelatorio(cab, "ppImage1", 0, 35, 18);
    Label& titulo = RotuloMm(cab, "lblTitulo", "Pedidos de Venda", 120, 4, 77, true, 12);
    titulo.Alignment = Alignment::Right;
    Traco(cab, "linhaCabecalho", 19);

    // The group breaks when NUMERO_PEDIDO changes: the header carries the order's data and column
    // headings, the footer its totals and observations.
    Group& grupo = rp->AddGroup("GrupoPedido", "NUMERO_PEDIDO");
    Band& g = *grupo.Header;
    const std::string P = "Q_Pedidos", I = "Q_ItemPedido";
    // Where the column headings start, below the last row of order fields. In the sales layouts
    // that row is at 41, the headings at 47 and the rule under them at 52; in "Distribuição" the
    // three are at 18, 26 and 31.
    double topoColunas;
    if (layout == Distribuicao) {
        g.Height = 32;
        RotuloMm(g, "lblNumero", "Número Pedido:", 0, 1, 34, true, 12);
        DBText& numero = Campo(g, P, "NUMERO_PEDIDO", 36, 1, 40);
        numero.Font.size = 12;
        numero.Font.bold = true;
        const char* data = "dd/mm/yyyy";
        Pares(g, P,
              {{"lblCliente", "Cliente:", 0, 20, "NOME_CLIENTE", 20, 120, 8, ""},
               {"lblCidade", "Cidade:", 0, 20, "CLIENTE_CIDADE", 20, 70, 13, ""},
               {"lblUf", "UF:", 92, 8, "CLIENTE_UF", 100, 10, 13, ""},
               {"lblCep", "CEP:", 112, 10, "CLIENTE_CEP", 122, 25, 13, ""},
               {"lblEmissao", "Data Emissão:", 0, 24, "DATA_EMISSAO", 24, 25, 18, data},
               {"lblEntrega", "Data Entrega:", 52, 24, "DATA_ENTREGA", 76, 25, 18, data},
               {"lblEmbarque", "Data Embarque:", 104, 26, "DATA_FATURAMENTO", 130, 25, 18, data}});
        topoColunas = 26;
    } else {
        g.Height = 52;
        const char* data = "dd/mm/yyyy";
        // "Venda" and model B share this block and differ here only in some captions.
        Pares(g, P,
              {{"lblNumero", "Número Pedido:", 0, 26, "NUMERO_PEDIDO", 26, 25, 1, ""},
               {"lblRomaneio", "Romaneio:", 54, 18, "SEQUENCIAL_ROMANEIO", 72, 20, 1, ""},
               {"lblOrdem", modeloB ? "Ordem Entrega:" : "Ordem de Entrega:", 95, 30,
                "ORDEM_CARREGAMENTO", 125, 15, 1, ""},
               {"lblSituacao", "Situação:", 145, 17, "SITUACAO_PED", 162, 35, 1, ""},
               {"lblEmpresa", "Empresa:", 0, 18, "RAZAO_SOCIAL_EMPRESA", 18, 110, 6, ""},
               {"lblCnpjEmpresa", "CNPJ:", 135, 11, "CNPJ_EMPRESA", 146, 50, 6, ""},
               {"lblAgente", "Agente:", 0, 18, "RAZAO_SOCIAL_REPRESENTANTE", 18, 110, 11, ""},
               {"lblEmissao", modeloB ? "Emissão:" : "Data Emissão:", 0, 24, "DATA_EMISSAO", 24, 25,
                16, data},
               {"lblEntrega", "Data Entrega:", 54, 24, "DATA_ENTREGA", 78, 25, 16, data},
               {"lblCliente", "Cliente:", 0, 18, "NOME_CLIENTE", 18, 110, 21, ""},
               {"lblCnpjCliente", "CNPJ:", 135, 11, "CGC_CLIENTE", 146, 50, 21, ""},
               {"lblEndereco", "Endereço:", 0, 18, "ENDERECO_CLIENTE", 18, 178, 26, ""},
               {"lblCidade", "Cidade:", 0, 18, "CLIENTE_CIDADE", 18, 70, 31, ""},
               {"lblUf", "UF:", 92, 8, "CLIENTE_UF", 100, 10, 31, ""},
               {"lblCep", "CEP:", 112, 10, "CLIENTE_CEP", 122, 25, 31, ""},
               {"lblCategoria", "Categoria:", 0, 18, "DESCRICAO_CATEGORIA", 18, 100, 36, ""},
               {"lblTabela", modeloB ? "Tabela de Preço:" : "Tabela Preço:", 0, 26,
                "DESCRICAO_TABELA_PRECO", 26, 45, 41, ""},
               {"lblCondicao", "Condição Pgto:", 72, 26, "DESCRICAO_CONDICAO_PAGAMENTO", 98, 40, 41,
                ""},
               {"lblEspecie", "Espécie Pgto:", 140, 23, "DESCRICAO_ESPECIE_COBRANCA", 163, 34, 41,
                ""}});
        topoColunas = 47;
    }

    // In "Venda" and model B the last column ends at 197, the length of the rules: 191 + 6 and 194
    // + 3. Widening a column means taking the space from its neighbours.
    std::vector<Coluna> colunas;
    if (modeloB)
        colunas = {{"Item", "", 0, 8, "", false},
                   {"Produto", "COD_NOME_PRODUTO", 9, 46, "", false},
                   {"Quantidade", "QUANTIDADE", 56, 16, kDinheiro, true},
                   {"", "TIPO_UNIDADE", 73, 8, "", false},
                   {"Valor Un.", "VALOR_UNITARIO", 82, 14, "#,0.00", true},
                   {"Total Produto", "VALOR_TOTAL", 97, 17, kDinheiro, true},
                   {"ICMS (%)", "ALIQ_ICMS", 115, 11, kDinheiro, true},
                   {"IPI (%)", "ALIQ_IPI", 127, 10, kDinheiro, true},
                   {"Valor IPI", "VALOR_IPI", 138, 12, kDinheiro, true},
                   {"Total Item", "TOTAL_ITEM", 151, 15, kDinheiro, true},
                   {"Peso Bruto", "PESO_BRUTO", 167, 13, kQuantidade, true},
                   {"Peso Líquido", "PESO_LIQUIDO", 181, 12, kQuantidade, true},
                   {"Div", "PROBLEMA_CADASTRAL", 194, 3, "", false}};
    else if (layout == Distribuicao)
        colunas = {{"Produto", "CODIGO_PRODUTO", 0, 20, "", false},
                   {"Descrição", "NOME", 22, 100, "", false},
                   {"Qtde. Solicitada", "QUANTIDADE", 124, 30, kQuantidade, true},
                   {"Unid.", "TIPO_UNIDADE", 158, 15, "", false}};
    else
        colunas = {{"Produto", "CODIGO_PRODUTO", 0, 18, "", false},
                   {"Descrição", "NOME", 19, 70, "", false},
                   {"Quantidade", "QUANTIDADE", 90, 20, kQuantidade, true},
                   {"Peso", "PESO_LIQUIDO", 111, 20, kQuantidade, true},
                   {"Un.", "TIPO_UNIDADE", 132, 9, "", false},
                   {"Val.Unitário", "VALOR_UNITARIO", 142, 19, "#,0.00", true},
                   {"Valor Total", "VALOR_TOTAL", 162, 27, kDinheiro, true},
                   {"Div", "PROBLEMA_CADASTRAL", 191, 6, "", false}};
    for (const Coluna& c : colunas) {
        // The running number has no field, so its heading is named "col_ITEM"; the others take the
        // field's name, as in "col_QUANTIDADE".
        Label& l = RotuloMm(g, std::string("col_") + (*c.campo ? c.campo : "ITEM"), c.titulo,
                            c.left, topoColunas, c.width, true);
        if (c.direita)
            l.Alignment = Alignment::Right;
    }
    Traco(g, "linhaColunas", topoColunas + 5);

    // One row per order; its items follow in the child band.
    Band& det = rp->AddBand(BandKind::Detail, "Detalhe", 0);
    // The items hang below a detail band of height 0, which shows nothing itself but whose
    // BeforePrint opens Q_ItemPedido for the order. This band then runs through that query, one
    // line per item.
    Band& itens = rp->AddBand(BandKind::Child, "Itens", 4.5);
    itens.ParentBand = "Detalhe";
    itens.DataPipeline = I;
    // Both stay null when the layout lacks the column: "Distribuição" has no unit price, and only
    // model B numbers its items. The handlers below test for that.
    DBText* unitario = nullptr;
    Label* numeroItem = nullptr;
    for (const Coluna& c : colunas) {
        // No field stands behind this column, so it gets an empty label that the band's
        // BeforePrint fills for each item.
        if (!*c.campo) {
            numeroItem = &RotuloMm(itens, "lblItem", "", c.left, 0, c.width);
            continue;
        }
        DBText& t = Campo(itens, I, c.campo, c.left, 0, c.width, c.formato,
                          c.direita ? Alignment::Right : Alignment::Left);
        if (std::string(c.campo) == "VALOR_UNITARIO")
            unitario = &t;
    }

    Band& rod = *grupo.Footer;
    // The sales layouts and model B need the extra height for the registration note placed at 15.
    rod.Height = layout == Distribuicao ? 16 : 22;
    Traco(rod, "linhaTotais", 0);
    RotuloMm(rod, "lblTotal", "TOTAL", 0, 1, 20, true);
    // Ties a column to the function that turns its sum into text. texto is a plain function
    // pointer, so the lambdas given to it cannot capture anything and work only on the Totais they
    // receive.
    struct Soma {
        const char* coluna;
        std::string (*texto)(const Totais&);
    };
    const Soma valor{"VALOR_TOTAL", [](const Totais& t) { return TextoSomaDinheiro(t.valor); }};
    const Soma quantidade{"QUANTIDADE",
                          [](const Totais& t) { return TextoSomaQuantidade(t.quantidade); }};
    const Soma peso{"PESO_LIQUIDO", [](const Totais& t) { return TextoSomaQuantidade(t.peso); }};
    std::vector<Soma> somas;
    if (modeloB)
        somas = {valor,
                 {"VALOR_IPI", [](const Totais& t) { return TextoSomaDinheiro(t.ipi); }},
                 {"TOTAL_ITEM", [](const Totais& t) { return TextoSomaDinheiro(t.item); }},
                 {"PESO_BRUTO", [](const Totais& t) { return TextoSomaQuantidade(t.pesoBruto); }},
                 peso};
    else if (layout == Distribuicao)
        somas = {quantidade};
    else
        somas = {quantidade, peso, valor};
    std::vector<std::pair<Label*, Soma>> rotulosSoma;
    // Each sum looks up its column by field name and takes over its left and width: in "Venda" the
    // quantity total lands at 90, 20 wide, under the quantities. A sum whose field is not among
    // the layout's columns gets no label and is left out without an error.
    for (const Soma& s : somas)
        for (const Coluna& c : colunas)
            if (std::string(c.campo) == s.coluna) {
                Label& l =
                    RotuloMm(rod, std::string("tot_") + s.coluna, "", c.left, 1, c.width, true);
                l.Alignment = Alignment::Right;
                // The labels start empty; the pair is kept so that the detail handler can write
                // each order's sum into them.
                rotulosSoma.emplace_back(&l, s);
            }
    RotuloMm(rod, "lblObservacoes", layout == Distribuicao ? "Observações:" : "Observações", 0, 7,
             30, true);
    // Starts at 30 and is 167 wide, so it ends with the rules at 197; longer text wraps and
    // stretches downwards.
    DBText& obs = Campo(rod, P, "OBSERVACOES_CONCATENADAS", 30, 7, 167);
    obs.WordWrap = true;
    obs.Stretch = true;
    Label* nota = nullptr;
    if (layout != Distribuicao) {
        nota = &RotuloMm(rod, modeloB ? "ppLabelCadastroB" : "ppLabelCadastro", kNotaCadastro, 0,
                         15, 197);
        // Hidden until the detail handler finds an item with a problem in the order being printed.
        nota->Visible = false;
    }

    Band& pe = rp->AddBand(BandKind::PageFooter, "Rodape", 8);
    Traco(pe, "linhaRodape", 0);
    RotuloMm(pe, "lblSoftware", "TAVORONI Software", 0, 2, 50);
    for (auto [nome, padrao, left, width, alinhamento] :
         {std::tuple{"sysData", "{date} {time}", 70.0, 50.0, Alignment::Left},
          std::tuple{"sysPagina", "Página {page} de {pages}", 150.0, 47.0, Alignment::Right}}) {
        SystemVariable& v = pe.Add<SystemVariable>(nome);
        v.Pattern = padrao;
        v.Left = left;
        v.Top = 2;
        v.Width = width;
        v.Height = 4.5;
        v.Font.size = 8;
        v.Alignment = alinhamento;
    }
    if (modeloB) {
        RotuloMm(pe, "lblUsuario", "Usuário:", 110, 2, 15);
        Campo(pe, P, "USUARIO_DIGITACAO", 125, 2, 25);
    }

    // Each order: its items, their totals and the registration note; the
    // unit price with 4 decimals when one of its prices has 3 or more.
    auto totais = std::make_shared<Totais>();
    auto contador = std::make_shared<int>(0);
    // Runs before the order's items and footer are printed, so the totals have to be worked out in
    // advance by a pass of their own over Q_ItemPedido. All sums are taken in every layout, and
    // rotulosSoma decides which ones show.
    det.BeforePrint = [this, totais, rotulosSoma, nota, unitario, modeloB](Band&) {
        const bool problema = AbreItens(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value());
        *totais = Totais{};
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
            totais->quantidade += Q_ItemPedido.FieldByName("QUANTIDADE").AsFloat();
            totais->peso += Q_ItemPedido.FieldByName("PESO_LIQUIDO").AsFloat();
            totais->valor += rtl::CurrencyOf(Q_ItemPedido.FieldByName("VALOR_TOTAL").Value());
            totais->ipi += rtl::CurrencyOf(Q_ItemPedido.FieldByName("VALOR_IPI").Value());
            totais->item += rtl::CurrencyOf(Q_ItemPedido.FieldByName("TOTAL_ITEM").Value());
            totais->pesoBruto += Q_ItemPedido.FieldByName("PESO_BRUTO").AsFloat();
        }
        // The summing loop leaves the query past its last row; without this step the price format
        // below and the item band would not start from the first item.
        Q_ItemPedido.First();
        for (const auto& [rotulo, soma] : rotulosSoma)
            rotulo->Caption = soma.texto(*totais);
        // Set for every order, to true or false, so a note shown for one order does not stay on
        // for the next.
        if (nota)
            nota->Visible = problema;
        // The first item's QTDE_DECIMAL decides for the whole order: with 3 a price of 1.2345
        // shows in full, with 2 it shows as 1.23. The format is written both ways, so four
        // decimals do not carry over to the next order. Model B keeps its two decimals.
        if (unitario && !modeloB)
            unitario->DisplayFormat =
                !Q_ItemPedido.IsEmpty() && Q_ItemPedido.FieldByName("QTDE_DECIMAL").AsFloat() >= 3
                    ? "#,0.0000"
                    : "#,0.00";
    };
    // The counter is shared by two handlers: one raises it for each item, the other puts it back
    // to 0 with each order's detail, so every order numbers its items from 01.
    auto item = std::make_shared<int>(0);
    det.AfterPrint = [item](Band&) { *item = 0; };
    if (numeroItem)
        itens.BeforePrint = [item, numeroItem](Band&) {
            numeroItem->Caption = rtl::FormatFloat("00", ++*item);
        };
    // The order's page: a new one for each order ("Um por Página") or for
    // every other order ("Dois por Página").
    g.BeforePrint = [this, contador, formato](Band& band) {
        ++*contador;
        // With two orders a page, vQtdePedidos is 1 and then 2 as the first two headers start, and
        // 3 at the third, which asks for a new page and sets it back to 1; the fifth order then
        // does the same. "Contínuo" asks for no page here.
        band.NewPage = formato == UmPorPagina || (formato == DoisPorPagina && vQtdePedidos >= 3);
        if (band.NewPage)
            vQtdePedidos = 1;
    };
    // Counts the order once its header is out; the test in BeforePrint relies on this coming after
    // it.
    g.AfterPrint = [this](Band&) { ++vQtdePedidos; };

    // The handler below needs the image after this method ends, so it keeps a pointer to the
    // element in the header band, not to a local copy.
    Image* imagem = &logo;
    rp->BeforePrint = [this, imagem, contador](Report&) {
        *contador = 0;
        // A report can be run more than once, and vQtdePedidos is also used by the dot-matrix
        // layout, so each run starts again from 1 instead of from what the last one left.
        vQtdePedidos = 1;
        CarregarLogoRelatorio(*imagem);
    };
    return rp;
}
