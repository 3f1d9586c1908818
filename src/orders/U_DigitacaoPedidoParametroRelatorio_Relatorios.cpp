// The A4 layouts of the order printing dialog: "Venda", "Distribuição" and
// the company model "B". One group per order (its header, then its items
// from Q_ItemPedido, then its totals and observations); "Um por Página"
// starts every order on a page, "Dois por Página" every other one.

#include <memory>
#include <string>

#include "framework/U_Relatorio_Default.h"
#include "framework/U_VELTA/Lookups.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using namespace velta::report;

namespace {

// The section after the semicolon formats negative values: -2.5 as a quantity shows as 2.500 in
// parentheses, with the sign dropped. Both formats serve the item cells and the totals alike.
constexpr const char* kQuantidade = "#,0.000;(#,0.000)";
constexpr const char* kDinheiro = "#,0.00;(#,0.00)";
constexpr const char* kNotaCadastro =
    "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";

// The band's name is part of the component's name, so the same column can stand in several bands
// without a clash. Within one band a column should be placed once, as a second call would give the
// same name again.
DBText& Campo(Band& band, const std::string& pipeline, const std::string& campo, double left,
              double top, double width, const std::string& formato = {},
              Alignment alinhamento = Alignment::Left) {
    DBText& t = PlaceField(band, "DB_" + campo + "_" + band.Name, pipeline, campo, left, top, width,
                           4.5, 8, formato);
    t.Alignment = alinhamento;
    return t;
}

// The width is that of the A4 sheet less both side margins: 210 - 2 x 6.35 = 197.3, rounded down.
void Traco(Band& band, const std::string& nome, double top) {
    Line& l = band.Add<Line>(nome);
    l.Left = 0;
    l.Top = top;
    l.Width = 197;
    l.Height = 1;
}

// One entry describes a column in all its places: the heading in the group header, the cell in the
// item band and, where it is summed, the label in the footer. They share left and width, so moving
// a column here moves them together.
struct Coluna {
    const char* titulo;
    const char* campo;  // "" : the running item number
    double left, width;
    const char* formato;
    bool direita;
};

// Sums of one order. The footer reaches the members through the member pointers in Soma, so a new
// sum needs a member here, an addition in the loop over the items and an entry in the layout's
// list.
struct Totais {
    double quantidade = 0, peso = 0, valor = 0, ipi = 0, item = 0, bruto = 0;
};

}  // namespace

// Builds the structure once and leaves the values that differ between orders to callbacks, which
// run while the report prints. Those callbacks capture this and read the dialog's queries, so the
// dialog has to outlive any printing of the returned report.
std::shared_ptr<Report> TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio() {
    const bool modeloB = modeloImpressao == "B";
    // Model B overrides the choice in RadioGroup1: it takes the Venda branches wherever only
    // layout is tested, so code that must differ for it has to test modeloB first.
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
    // The orders drive the report, one detail row each; the items come in through the child band's
    // own pipeline.
    rp->DataPipeline = "Q_Pedidos";

    Band& cab = rp->AddBand(BandKind::PageHeader, "Cabecalho", 20);
    Image& logo = cab.Add<Image>("ppImage1");
    logo.Left = 0;
    logo.Top = 0;
    logo.Width = 35;
    logo.Height = 18;
    logo.Stretch = true;
    logo.MaintainAspectRatio = true;
    Label& titulo = RotuloMm(cab, "lblTitulo", "Pedidos de Venda", 120, 4, 77, true, 12);
    titulo.Alignment = Alignment::Right;
    Traco(cab, "linhaCabecalho", 19);

    // Header and footer belong to the group on the order number, so titles, totals and
    // observations are printed per order and not per page.
    Group& grupo = rp->AddGroup("GrupoPedido", "NUMERO_PEDIDO");
    Band& g = *grupo.Header;
    const std::string P = "Q_Pedidos", I = "Q_ItemPedido";
    // Top of the column headings, below the last line of order data. The rule under them is drawn
    // 5 further down, so the header's height has to grow with it: in Distribuicao 26 + 5 = 31 fits
    // the height of 32.
    double topoColunas;
    if (layout == Distribuicao) {
        g.Height = 32;
        RotuloMm(g, "lblNumero", "Número Pedido:", 0, 1, 34, true, 12);
        DBText& numero = Campo(g, P, "NUMERO_PEDIDO", 36, 1, 40);
        numero.Font.size = 12;
        numero.Font.bold = true;
        RotuloMm(g, "lblCliente", "Cliente:", 0, 8, 20, true);
        Campo(g, P, "NOME_CLIENTE", 20, 8, 120);
        RotuloMm(g, "lblCidade", "Cidade:", 0, 13, 20, true);
        Campo(g, P, "CLIENTE_CIDADE", 20, 13, 70);
        RotuloMm(g, "lblUf", "UF:", 92, 13, 8, true);
        Campo(g, P, "CLIENTE_UF", 100, 13, 10);
        RotuloMm(g, "lblCep", "CEP:", 112, 13, 10, true);
        Campo(g, P, "CLIENTE_CEP", 122, 13, 25);
        RotuloMm(g, "lblEmissao", "Data Emissão:", 0, 18, 24, true);
        Campo(g, P, "DATA_EMISSAO", 24, 18, 25, "dd/mm/yyyy");
        RotuloMm(g, "lblEntrega", "Data Entrega:", 52, 18, 24, true);
        Campo(g, P, "DATA_ENTREGA", 76, 18, 25, "dd/mm/yyyy");
        RotuloMm(g, "lblEmbarque", "Data Embarque:", 104, 18, 26, true);
        Campo(g, P, "DATA_FATURAMENTO", 130, 18, 25, "dd/mm/yyyy");
        topoColunas = 26;
    } else {
        g.Height = 52;
        RotuloMm(g, "lblNumero", "Número Pedido:", 0, 1, 26, true);
        Campo(g, P, "NUMERO_PEDIDO", 26, 1, 25);
        RotuloMm(g, "lblRomaneio", "Romaneio:", 54, 1, 18, true);
        Campo(g, P, "SEQUENCIAL_ROMANEIO", 72, 1, 20);
        RotuloMm(g, "lblOrdem", modeloB ? "Ordem Entrega:" : "Ordem de Entrega:", 95, 1, 30, true);
        Campo(g, P, "ORDEM_CARREGAMENTO", 125, 1, 15);
        RotuloMm(g, "lblSituacao", "Situação:", 145, 1, 17, true);
        Campo(g, P, "SITUACAO_PED", 162, 1, 35);
        RotuloMm(g, "lblEmpresa", "Empresa:", 0, 6, 18, true);
        Campo(g, P, "RAZAO_SOCIAL_EMPRESA", 18, 6, 110);
        RotuloMm(g, "lblCnpjEmpresa", "CNPJ:", 135, 6, 11, true);
        Campo(g, P, "CNPJ_EMPRESA", 146, 6, 50);
        RotuloMm(g, "lblAgente", "Agente:", 0, 11, 18, true);
        Campo(g, P, "RAZAO_SOCIAL_REPRESENTANTE", 18, 11, 110);
        RotuloMm(g, "lblEmissao", modeloB ? "Emissão:" : "Data Emissão:", 0, 16, 24, true);
        Campo(g, P, "DATA_EMISSAO", 24, 16, 25, "dd/mm/yyyy");
        RotuloMm(g, "lblEntrega", "Data Entrega:", 54, 16, 24, true);
        Campo(g, P, "DATA_ENTREGA", 78, 16, 25, "dd/mm/yyyy");
        RotuloMm(g, "lblCliente", "Cliente:", 0, 21, 18, true);
        Campo(g, P, "NOME_CLIENTE", 18, 21, 110);
        RotuloMm(g, "lblCnpjCliente", "CNPJ:", 135, 21, 11, true);
        Campo(g, P, "CGC_CLIENTE", 146, 21, 50);
        RotuloMm(g, "lblEndereco", "Endereço:", 0, 26, 18, true);
        Campo(g, P, "ENDERECO_CLIENTE", 18, 26, 178);
        RotuloMm(g, "lblCidade", "Cidade:", 0, 31, 18, true);
        Campo(g, P, "CLIENTE_CIDADE", 18, 31, 70);
        RotuloMm(g, "lblUf", "UF:", 92, 31, 8, true);
        Campo(g, P, "CLIENTE_UF", 100, 31, 10);
        RotuloMm(g, "lblCep", "CEP:", 112, 31, 10, true);
        Campo(g, P, "CLIENTE_CEP", 122, 31, 25);
        RotuloMm(g, "lblCategoria", "Categoria:", 0, 36, 18, true);
        Campo(g, P, "DESCRICAO_CATEGORIA", 18, 36, 100);
        RotuloMm(g, "lblTabela", modeloB ? "Tabela de Preço:" : "Tabela Preço:", 0, 41, 26, true);
        Campo(g, P, "DESCRICAO_TABELA_PRECO", 26, 41, 45);
        RotuloMm(g, "lblCondicao", "Condição Pgto:", 72, 41, 26, true);
        Campo(g, P, "DESCRICAO_CONDICAO_PAGAMENTO", 98, 41, 40);
        RotuloMm(g, "lblEspecie", "Espécie Pgto:", 140, 41, 23, true);
        Campo(g, P, "DESCRICAO_ESPECIE_COBRANCA", 163, 41, 34);
        topoColunas = 47;
    }

    // Positions are fixed by hand and must not overlap or pass 197, the width of the rules. In
    // model B each column starts 1 after the previous one ends: Produto covers 9 to 55 and
    // Quantidade starts at 56, up to Div, which ends at 194 + 3 = 197.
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
    // An empty campo has the terminating zero as its first character, so *c.campo is false for the
    // running number and its heading is named col_ITEM.
    for (const Coluna& c : colunas) {
        Label& l = RotuloMm(g, std::string("col_") + (*c.campo ? c.campo : "ITEM"), c.titulo,
                            c.left, topoColunas, c.width, true);
        if (c.direita)
            l.Alignment = Alignment::Right;
    }
    Traco(g, "linhaColunas", topoColunas + 5);

    // One row per order; its items follow in the child band.
    Band& det = rp->AddBand(BandKind::Detail, "Detalhe", 0);
    // The detail band has height 0 and shows nothing itself; it is there to run its BeforePrint,
    // which opens the items, ahead of this child band. With a pipeline of its own the child
    // repeats for each item.
    Band& itens = rp->AddBand(BandKind::Child, "Itens", 4.5);
    itens.ParentBand = "Detalhe";
    itens.DataPipeline = I;
    // Both stay null in layouts without the column: Distribuicao has no unit price, and only model
    // B numbers its items. The callbacks below test them before use.
    DBText* unitario = nullptr;
    Label* numeroItem = nullptr;
    for (const Coluna& c : colunas) {
        // The running number has no column behind it, so it is a label that is filled at print
        // time.
        if (!*c.campo) {
            numeroItem = &RotuloMm(itens, "lblItem", "", c.left, 0, c.width);
            continue;
        }
        DBText& t = Campo(itens, I, c.campo, c.left, 0, c.width, c.formato,
                          c.direita ? Alignment::Right : Alignment::Left);
        // The conversion to std::string matters: comparing two const char* would compare
        // addresses, not text.
        if (std::string(c.campo) == "VALOR_UNITARIO")
            unitario = &t;
    }

    Band& rod = *grupo.Footer;
    rod.Height = layout == Distribuicao ? 16 : 22;
    Traco(rod, "linhaTotais", 0);
    RotuloMm(rod, "lblTotal", "TOTAL", 0, 1, 20, true);
    // Ties a column to the sum shown beneath it and to its format. The member pointer lets a
    // single loop fill whichever totals the layout has.
    struct Soma {
        const char* coluna;
        double Totais::*valor;
        const char* formato;
    };
    std::vector<Soma> somas;
    if (modeloB)
        somas = {{"VALOR_TOTAL", &Totais::valor, kDinheiro},
                 {"VALOR_IPI", &Totais::ipi, kDinheiro},
                 {"TOTAL_ITEM", &Totais::item, kDinheiro},
                 {"PESO_BRUTO", &Totais::bruto, kQuantidade},
                 {"PESO_LIQUIDO", &Totais::peso, kQuantidade}};
    else if (layout == Distribuicao)
        somas = {{"QUANTIDADE", &Totais::quantidade, kQuantidade}};
    else
        somas = {{"QUANTIDADE", &Totais::quantidade, kQuantidade},
                 {"PESO_LIQUIDO", &Totais::peso, kQuantidade},
                 {"VALOR_TOTAL", &Totais::valor, kDinheiro}};
    // The labels are created empty here, since no order has been read yet, and kept with their
    // sums for the detail's callback to fill.
    std::vector<std::pair<Label*, Soma>> rotulosSoma;
    // Matching by column name puts each total exactly under its column, whatever the order of the
    // two lists. A sum whose column is not in the layout gets no label and is silently left out.
    for (const Soma& s : somas)
        for (const Coluna& c : colunas)
            if (std::string(c.campo) == s.coluna) {
                Label& l =
                    RotuloMm(rod, std::string("tot_") + s.coluna, "", c.left, 1, c.width, true);
                l.Alignment = Alignment::Right;
                rotulosSoma.emplace_back(&l, s);
            }
    RotuloMm(rod, "lblObservacoes", layout == Distribuicao ? "Observações:" : "Observações", 0, 7,
             30, true);
    DBText& obs = Campo(rod, P, "OBSERVACOES_CONCATENADAS", 30, 7, 167);
    // Long observations wrap within the width of 167 and the field grows downwards instead of
    // cutting them off.
    obs.WordWrap = true;
    obs.Stretch = true;
    // Remains null in Distribuicao, which has no such note; elsewhere it starts hidden and each
    // order decides anew whether it shows.
    Label* nota = nullptr;
    if (layout != Distribuicao) {
        nota = &RotuloMm(rod, modeloB ? "ppLabelCadastroB" : "ppLabelCadastro", kNotaCadastro, 0,
                         15, 197);
        nota->Visible = false;
    }

    Band& pe = rp->AddBand(BandKind::PageFooter, "Rodape", 8);
    Traco(pe, "linhaRodape", 0);
    RotuloMm(pe, "lblSoftware", "TAVORONI Software", 0, 2, 50);
    SystemVariable& data = pe.Add<SystemVariable>("sysData");
    data.Pattern = "{date} {time}";
    data.Left = 70;
    data.Top = 2;
    data.Width = 50;
    data.Height = 4.5;
    data.Font.size = 8;
    SystemVariable& pagina = pe.Add<SystemVariable>("sysPagina");
    pagina.Pattern = "Página {page} de {pages}";
    pagina.Left = 150;
    pagina.Top = 2;
    pagina.Width = 47;
    pagina.Height = 4.5;
    pagina.Font.size = 8;
    pagina.Alignment = Alignment::Right;
    if (modeloB) {
        RotuloMm(pe, "lblUsuario", "Usuário:", 110, 2, 15);
        Campo(pe, P, "USUARIO_DIGITACAO", 125, 2, 25);
    }

    // Each order: its items, their totals and the registration note; the
    // unit price with 4 decimals when one of its prices has 3 or more.
    auto totais = std::make_shared<Totais>();
    auto contador = std::make_shared<int>(0);
    // Runs once per order, before its items and its footer are printed. The sums are held by a
    // shared pointer because this method has long returned by then; labels and fields are plain
    // pointers into the report's own bands.
    det.BeforePrint = [this, totais, rotulosSoma, nota, unitario, modeloB](Band&) {
        // The items must be opened first, as all that follows reads the rows of this order. The
        // result tells whether the registration note is due.
        const bool problema = AbreItens(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value());
        *totais = Totais{};
        // All six sums are taken in every layout, even those it does not show, so Q_ItemPedido
        // needs all six columns whichever layout is chosen.
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
            totais->quantidade += Q_ItemPedido.FieldByName("QUANTIDADE").AsFloat();
            totais->peso += Q_ItemPedido.FieldByName("PESO_LIQUIDO").AsFloat();
            totais->valor += Q_ItemPedido.FieldByName("VALOR_TOTAL").AsFloat();
            totais->ipi += Q_ItemPedido.FieldByName("VALOR_IPI").AsFloat();
            totais->item += Q_ItemPedido.FieldByName("TOTAL_ITEM").AsFloat();
            totais->bruto += Q_ItemPedido.FieldByName("PESO_BRUTO").AsFloat();
        }
        // The loop has left the query at its end. Without this return to the first row the item
        // band would have no rows left to print, and the test of QTDE_DECIMAL below would not read
        // the first item.
        Q_ItemPedido.First();
        for (const auto& [rotulo, soma] : rotulosSoma)
            rotulo->Caption = rtl::FormatFloat(soma.formato, (*totais).*(soma.valor));
        // Set in both directions, so that a note shown for one order does not stay on for the
        // next.
        if (nota)
            nota->Visible = problema;
        // The first item's QTDE_DECIMAL sets the format for all items of the order: 2 gives two
        // decimals, 3 already gives four. An order without items gets two, and model B keeps the
        // format of its column list.
        if (unitario && !modeloB)
            unitario->DisplayFormat =
                !Q_ItemPedido.IsEmpty() && Q_ItemPedido.FieldByName("QTDE_DECIMAL").AsFloat() >= 3
                    ? "#,0.0000"
                    : "#,0.00";
    };
    // Number of the item last printed, set back for each order so that its items start at 01
    // again.
    auto item = std::make_shared<int>(0);
    det.AfterPrint = [item](Band&) { *item = 0; };
    if (numeroItem)
        itens.BeforePrint = [item, numeroItem](Band&) {
            // Incremented before formatting: the first item reads 01, the ninth 09, and from 100
            // on the number simply takes three digits.
            numeroItem->Caption = rtl::FormatFloat("00", ++*item);
        };
    // The order's page: a new one for each order ("Um por Página") or for
    // every other order ("Dois por Página").
    g.BeforePrint = [this, contador, formato](Band& band) {
        ++*contador;
        // For two per page, vQtdePedidos starts at 1 and rises after each header. Orders 1 and 2
        // find 1 and 2 and stay on the page; order 3 finds 3, breaks and sets it to 1; order 4
        // then finds 2 and stays, and order 5 finds 3 and breaks.
        band.NewPage = formato == UmPorPagina || (formato == DoisPorPagina && vQtdePedidos >= 3);
        if (band.NewPage)
            vQtdePedidos = 1;
    };
    // Counting after the header, not before, is what makes the limit 3: the order that has just
    // broken the page counts as its first and leaves 2 behind.
    g.AfterPrint = [this](Band&) { ++vQtdePedidos; };

    // The callback is stored in the report, so it takes a plain pointer to the image. Capturing rp
    // would make the report hold itself and never be released.
    Image* imagem = &logo;
    rp->BeforePrint = [this, imagem, contador](Report&) {
        *contador = 0;
        // Each run starts counting afresh, otherwise printing the same report again could break
        // the page at the wrong order.
        vQtdePedidos = 1;
        // Tag marks the logo as dealt with. It is set before the attempt, so a logo that failed to
        // load is not tried again on later runs of this report.
        if (imagem->Tag != 0)
            return;
        imagem->Tag = 1;
        try {
            if (const auto bytes = LogotipoEmpresa())
                imagem->LoadFromBytes(*bytes);
        } catch (const std::exception&) {
            // A logo that cannot be read leaves its place blank and the orders still print.
            imagem->Clear();
        }
    };
    return rp;
}
