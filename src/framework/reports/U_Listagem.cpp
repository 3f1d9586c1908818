/*
 * Builds a listing out of a grid's columns. TListagemColunas adds a header band and a detail band
 * to the frame's report when it is constructed, and each AdicionaColuna call puts a title in the
 * one and a data-bound text in the other. CriaRelatorio connects the grid's dataset and then feeds
 * the visible columns in grid order. The titles already in the header band are the only record of
 * how far the row reaches.
 */
#include "framework/reports/U_Listagem.h"

#include <algorithm>
#include <memory>

#include "platform/report/dataset/DBPipeline.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::report;

namespace {

constexpr double kAlturaTitulo = 20;
constexpr double kAlturaLinha = 17;
constexpr double kDeslocamentoPaisagem = 328;

}  // namespace

velta::report::Alignment AlinhamentoRelatorio(velta::ui::Alignment alinhamento) {
    switch (alinhamento) {
        case velta::ui::Alignment::taRightJustify:
            return Alignment::Right;
        case velta::ui::Alignment::taCenter:
            return Alignment::Center;
        case velta::ui::Alignment::taLeftJustify:
            break;
    }
    return Alignment::Left;
}

TListagemColunas::TListagemColunas(TF_Relatorio_Default& relatorio) : relatorio_(relatorio) {
    ColumnHeaderBand1 = &relatorio.QuickRep1.AddBand(BandKind::ColumnHeader, "ColumnHeaderBand1",
                                                     UnidadesParaMm(kAlturaTitulo));
    DetailBand1 =
        &relatorio.QuickRep1.AddBand(BandKind::Detail, "DetailBand1", UnidadesParaMm(kAlturaLinha));
}

bool TListagemColunas::AdicionaColuna(const TColunaListagem& coluna) {
    // Positions are stored in millimetres and compared here in screen units. With a first column
    // 64 wide, it spans 1 to 65 and the second starts at 75.
    double direita = 0;
    for (const auto& e : ColumnHeaderBand1->Elements())
        direita = std::max(direita, MmParaUnidades(e->Left + e->Width));
    const double esquerda = ColumnHeaderBand1->Elements().empty() ? 1 : direita + 10;
    const double fim = esquerda + coluna.largura;

    PageLayout& pagina = relatorio_.QuickRep1.PrinterSetup;
    // Happens at most once per listing, because the page is no longer portrait afterwards; without
    // that test every further wide column would push the footer items again. The page stays
    // landscape even when the column is then refused.
    if (fim > LarguraUtil(relatorio_.QuickRep1) && pagina.Orientation == Orientation::Portrait) {
        pagina.Orientation = Orientation::Landscape;
        for (Element* e :
             std::initializer_list<Element*>{relatorio_.QRLabel5, relatorio_.QRSysData1,
                                             relatorio_.QRLabel6, relatorio_.QRSysData2})
            e->Left += UnidadesParaMm(kDeslocamentoPaisagem);
    }
    // The usable width is asked again after the possible turn. A refused column adds no element,
    // so a narrower one later is still tried at the same position.
    if (fim > LarguraUtil(relatorio_.QuickRep1))
        return false;

    // Counted from the titles placed, so refused columns leave no gap: after two titles come
    // QRLabelColuna3 and QRDBTextColuna3.
    const std::string nome = std::to_string(ColumnHeaderBand1->Elements().size() + 1);
    Label& titulo = ColumnHeaderBand1->Add<Label>("QRLabelColuna" + nome);
    titulo.Caption = coluna.titulo;
    titulo.Font.bold = true;
    titulo.Font.size = 8;
    titulo.Transparent = true;
    titulo.Alignment = coluna.alinhamentoTitulo;
    DBText& texto = DetailBand1->Add<DBText>("QRDBTextColuna" + nome);
    texto.DataField = coluna.campo;
    texto.Font.size = 8;
    texto.Alignment = coluna.alinhamentoTexto;
    for (TextElement* e : std::initializer_list<TextElement*>{&titulo, &texto}) {
        e->Left = UnidadesParaMm(esquerda);
        e->Width = UnidadesParaMm(coluna.largura);
        e->Top = UnidadesParaMm(2);
        e->Height = UnidadesParaMm(14);
    }
    return true;
}

TF_Listagem::TF_Listagem(velta::ui::Component* AOwner, std::string name)
    : TF_Relatorio_Default(AOwner, std::move(name)) {}

void TF_Listagem::CriaRelatorio(velta::ui::DBGrid& Grid) {
    velta::db::Dataset* dados = Grid.DataSet();
    if (dados == nullptr)
        return;
    DefineDados(std::make_unique<DBPipeline>("ppListagem", *dados));
    for (int i = 0; i < Grid.ColumnCount(); ++i) {
        const velta::ui::DBGridColumn& c = Grid.Columns(i);
        if (!c.Visible)
            continue;
        Colunas.AdicionaColuna({c.Caption(), c.Width, c.FieldName,
                                AlinhamentoRelatorio(c.TitleAlignment),
                                AlinhamentoRelatorio(c.Alignment)});
    }
}

VELTA_REGISTER_FORM(TF_Listagem)
