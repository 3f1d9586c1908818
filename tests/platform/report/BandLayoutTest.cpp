#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

using namespace velta::report;
using velta::rtl::Variant;
using Texts = std::vector<std::string>;

namespace {

// The items of the order chosen before each detail band, as a detail query
// reopened in BeforePrint would give them.
class ItemsOfOrder : public Pipeline {
public:
    ItemsOfOrder() : Pipeline("ppItens") {}
    std::map<int, std::vector<std::string>> items;
    int order = 0;

    void First() override { row_ = 0; }
    void Next() override { ++row_; }
    bool Eof() const override {
        auto it = items.find(order);
        return it == items.end() || row_ >= it->second.size();
    }
    std::vector<FieldInfo> Fields() const override { return {{"PRODUTO", "", FieldType::String}}; }
    Variant Value(const std::string&) const override {
        return Eof() ? Variant::Null() : Variant(items.at(order)[row_]);
    }

private:
    std::size_t row_ = 0;
};

std::unique_ptr<MemoryPipeline> Orders(int count) {
    auto p = std::make_unique<MemoryPipeline>(
        "ppPedidos", std::vector<FieldInfo>{{"PEDIDO", "", FieldType::Integer}});
    for (int i = 1; i <= count; ++i) {
        p->AddRow({i});
    }
    return p;
}

DBText& Field(Band& band, const std::string& name, const std::string& field,
              const std::string& pipeline = {}) {
    auto& t = band.Add<DBText>(name);
    t.DataField = field;
    t.DataPipeline = pipeline;
    return t;
}

Texts AllTexts(const Document& d) {
    Texts all;
    for (int i = 0; i < d.PageCount(); ++i) {
        for (const std::string& t : d.Texts(i)) {
            all.push_back(t);
        }
    }
    return all;
}

}  // namespace

TEST(BandLayout, ChildBandRepeatsForTheRowsOfItsPipeline) {
    Report r("Pedidos");
    r.AddPipeline(Orders(3));
    r.DataPipeline = "ppPedidos";
    ItemsOfOrder items;
    items.items = {{1, {"picanha", "alcatra"}}, {3, {"cupim"}}};
    r.BindPipeline(items);

    Band& detail = r.AddBand(BandKind::Detail, "Pedido", 6);
    Field(detail, "dbPedido", "PEDIDO");
    detail.BeforePrint = [&](Band&) {
        items.order = static_cast<int>(r.FindPipeline("ppPedidos")->Value("PEDIDO").AsInteger());
    };
    Band& child = r.AddBand(BandKind::Child, "Itens", 5);
    child.ParentBand = "Pedido";
    child.DataPipeline = "ppItens";
    Field(child, "dbProduto", "PRODUTO", "ppItens");
    Band& summary = r.AddBand(BandKind::Summary, "Resumo", 5);
    auto& count = summary.Add<Variable>("varItens");
    count.CalcType = Variable::Calculation::Count;
    count.DataPipeline = "ppItens";

    EXPECT_EQ(AllTexts(r.Generate()), (Texts{"1", "picanha", "alcatra", "2", "3", "cupim", "3"}));
}

TEST(BandLayout, PageBandsTitleSummaryAndNewPages) {
    Report r("Paginas");
    r.PrinterSetup.PaperHeight = 100;  // 70 mm between the top margin and the page footer
    r.AddPipeline(Orders(7));
    r.DataPipeline = "ppPedidos";
    r.AddBand(BandKind::Title, "Titulo", 10).Add<Label>("lblTitulo").Caption = "TITULO";
    r.AddBand(BandKind::PageHeader, "Cabecalho", 10).Add<Label>("lblCab").Caption = "CAB";
    r.AddBand(BandKind::ColumnHeader, "Colunas", 10).Add<Label>("lblCol").Caption = "COL";
    Field(r.AddBand(BandKind::Detail, "Detalhe", 10), "dbPedido", "PEDIDO");
    Band& summary = r.AddBand(BandKind::Summary, "Resumo", 10);
    summary.NewPage = true;
    summary.Add<Label>("lblFim").Caption = "FIM";
    r.AddBand(BandKind::PageFooter, "Rodape", 10).Add<SystemVariable>("svPag").Pattern =
        "{page}/{pages}";

    Document d = r.Generate();
    ASSERT_EQ(d.PageCount(), 3);
    EXPECT_EQ(d.Texts(0), (Texts{"CAB", "TITULO", "COL", "1", "2", "3", "4", "1/3"}));
    EXPECT_EQ(d.Texts(1), (Texts{"CAB", "COL", "5", "6", "7", "2/3"}));
    EXPECT_EQ(d.Texts(2), (Texts{"CAB", "COL", "FIM", "3/3"}));  // the summary starts a page
    EXPECT_EQ(d.PageWidth(0), 210);
    EXPECT_EQ(d.PageHeight(0), 100);
}

TEST(BandLayout, EventsHideBandsAndChangeElements) {
    Report r("Eventos");
    r.AddPipeline(Orders(4));
    r.DataPipeline = "ppPedidos";
    Band& detail = r.AddBand(BandKind::Detail, "Detalhe", 5);
    auto& label = detail.Add<Label>("lblPar");
    int beforeReport = 0, printed = 0, row = 0;
    r.BeforePrint = [&](Report&) { ++beforeReport; };
    detail.BeforePrint = [&](Band& b) { b.Visible = ++row % 2 == 0; };
    detail.AfterPrint = [&](Band&) { ++printed; };
    label.OnPrint = [&](Element& e) {
        static_cast<Label&>(e).Caption = "linha " + std::to_string(row);
    };
    Band& summary = r.AddBand(BandKind::Summary, "Resumo", 5);
    auto& total = summary.Add<Variable>("varTotal");
    total.DataField = "PEDIDO";  // hidden rows still count

    EXPECT_EQ(AllTexts(r.Generate()), (Texts{"linha 2", "linha 4", "10"}));
    EXPECT_EQ(beforeReport, 1);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(r.ElementNamed<Variable>("varTotal").Value(), Variant(10.0));
}

TEST(BandLayout, StretchingMemoPushesTheNextBandDown) {
    Report r("Memo");
    Band& detail = r.AddBand(BandKind::Detail, "Detalhe", 10);
    auto& memo = detail.Add<Memo>("mmObs");
    memo.Lines = {
        "Mercadoria resfriada, manter entre zero e quatro graus durante todo o transporte",
        "Segunda linha"};
    memo.Width = 40;
    memo.Height = 4;
    memo.Stretch = true;
    r.AddBand(BandKind::Summary, "Resumo", 5).Add<Label>("lblDepois").Caption = "DEPOIS";

    const std::string pdf = r.Generate().Pdf();
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    double memoBottom = 0, afterTop = 0;
    int memoLines = 0;
    std::map<double, int> rows;
    for (const poppler::text_box& b : page->text_list()) {
        poppler::byte_array t = b.text().to_utf8();
        const std::string text(t.begin(), t.end());
        if (text == "DEPOIS") {
            afterTop = b.bbox().top();
        } else if (b.bbox().left() < 100) {
            memoBottom = std::max(memoBottom, b.bbox().bottom());
            rows[std::round(b.bbox().top())]++;
        }
    }
    memoLines = static_cast<int>(rows.size());
    EXPECT_GE(memoLines, 4);  // wrapped to 40 mm, plus the second line
    EXPECT_GT(afterTop, memoBottom);
    EXPECT_GT(afterTop, (10 + 4 * 4.0) * 72 / 25.4);  // below the 10 mm band it started as
}
