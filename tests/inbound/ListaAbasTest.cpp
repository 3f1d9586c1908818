// The inbound-invoice list's notes tab on the demo: the grid's columns, texts
// and the legend's colours read from the database, the manifest-history
// button of imported invoices, the emitter's code with its name and search,
// a key search leaving boxes and periods aside, the tab change, the pop-up
// menu, the spreadsheet export and the connection's mark of the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "InboundFixture.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "inbound/xml_import/U_HistoricoManifesto.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// The grid's style of the invoice's row, drawn while another row has the
// focus (the cursor then leaves the invoice).
ui::CellStyle EstiloDaNota(TF_Nota_Entrada_Novo& l, double nota) {
    EXPECT_TRUE(l.Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(nota))) << nota;
    // RecNo counts from 1 and the grid's records from 0. It is read before the focus moves, since
    // that takes the cursor off the invoice.
    const int registro = l.Q_Nota_Entrada.RecNo() - 1;
    // Any other record will do, so the list needs at least two. RecNo 1 gives record 0 and the
    // focus goes to 1; RecNo 4 gives record 3 and the focus goes to 0.
    l.view_NotasEntrada.SetFocusedRecordIndex(registro == 0 ? 1 : 0);
    return l.view_NotasEntrada.CellStyleOf(l.view_NotasEntrada.RowIndexOfRecord(registro),
                                           *l.ColunaNotas("NOTA_ENTRADA"));
}

// Reads the value from the session's package values in memory, not with a query. A mark that was
// never set comes back as Null.
rtl::Variant MarcaDaTela() {
    const auto& valores = framework::DataBase().Session().packageValues;
    const auto i = valores.find("VELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO");
    return i == valores.end() ? rtl::Variant::Null() : i->second;
}

TEST_F(InboundTest, TheNotesGridShowsItsColumnsInTheLegendsColours) {
    // Both statements run before the list is first shown, because the test does not search again
    // afterwards. Invoice 11003 takes its "Autorizada" status and its creation text from this row.
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
        "FORMA_EMISSAO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (60001, 1, 'A', 1, 'MARIA', "
        "TO_DATE('10/12/2026 14:35', 'DD/MM/YYYY HH24:MI'))");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 60001 WHERE SEQUENCIAL_NOTA_ENTRADA = "
        "11003");
    TF_Nota_Entrada_Novo& l = Lista();
    // Only visible columns are collected, in grid order, so a moved, hidden or renamed column
    // fails the comparison.
    std::vector<std::string> titulos;
    for (int i = 0; i < l.view_NotasEntrada.ColumnCount(); ++i)
        if (l.view_NotasEntrada.Columns(i).Visible())
            titulos.push_back(l.view_NotasEntrada.Columns(i).Caption());
    EXPECT_EQ(titulos,
              (std::vector<std::string>{"Emp.", "Mod.", "Esp.", "Série", "Documento", "Situação",
                                        "Modo", "Categoria", "Remetente", "Razão Social", "Emissão",
                                        "Entrada", "Valor Total", "Chave de Acesso", "Criação",
                                        "Importada", "MDe", "Multi Cte"}));
    EXPECT_EQ(l.CkbDivergentes.Caption(), "* Divergentes");
    struct Linha {
        double nota;
        const char* situacao;
        ui::Color cor;
    };
    for (const Linha& c :
         {Linha{11001, "ABERTA", ui::clBlack}, Linha{11002, "DIVERGÊNCIAS", ui::clRed},
          Linha{11003, "Autorizada", ui::clOlive}, Linha{11005, "AG. ANÁLISE", ui::clPurple}}) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(l.Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(c.nota)));
        EXPECT_EQ(l.Q_Nota_Entrada.FieldByName("DESC_SITUACAO").AsString(), c.situacao);
        EXPECT_EQ(l.Q_Nota_Entrada.FieldByName("NOME_CLIENTE_FORNECEDOR").AsString(),
                  l.Q_Nota_Entrada.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString());
        // Comes last in the loop because it moves the cursor; the field checks above need it still
        // on the invoice.
        EXPECT_EQ(EstiloDaNota(l, c.nota).TextColor, c.cor);
    }
    // The loop left the cursor on another row, so the invoice is located again before its fields
    // are read.
    ASSERT_TRUE(l.Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(11003.0)));
    EXPECT_EQ(l.Q_Nota_Entrada.FieldByName("CRIACAO").AsString(), "MARIA 10/12/2026 14:35");
    EXPECT_FALSE(l.Q_Nota_Entrada.FieldByName("DESC_FORMA_EMISSAO").AsString().empty());
    EXPECT_EQ(l.Q_Nota_Entrada.FieldByName("VALOR_TOTAL").DisplayFormat(), "###,###,##0.00");
    // The focused row: white on navy.
    const int registro = l.Q_Nota_Entrada.RecNo() - 1;
    // The focus colours win over the legend: 11003 was olive in the loop while another row had the
    // focus, and is white on navy now.
    l.view_NotasEntrada.SetFocusedRecordIndex(registro);
    const ui::CellStyle focada = l.view_NotasEntrada.CellStyleOf(
        l.view_NotasEntrada.RowIndexOfRecord(registro), *l.ColunaNotas("NOTA_ENTRADA"));
    EXPECT_EQ(focada.TextColor, ui::clWhite);
    EXPECT_EQ(focada.Background, ui::clNavy);
}

TEST_F(InboundTest, AnImportedInvoiceOffersItsManifestHistory) {
    TF_Nota_Entrada_Novo& l = Lista();
    ASSERT_TRUE(l.PosicionaNota(43003));
    // The header form is read through its global pointer without being opened; selecting the row
    // in the list is enough to update the image.
    EXPECT_TRUE(F_Nota_Entrada_Detalhe_Novo->imgChaveValidaSefaz.Visible());
    ui->ExpectModal("TF_HistoricoManifesto", [](ui::Form& f) {
        EXPECT_TRUE(dynamic_cast<TF_HistoricoManifesto&>(f).B_Grava.Visible());
        f.Close();
    });
    l.view_NotasEntrada.ClickCellButton(l.view_NotasEntrada.FocusedRowIndex(),
                                        *l.ColunaNotas("ULTIMO_EVENTO"));
    // Confirms that the scripted dialog was really opened before the second half, where no modal
    // is scripted for the click.
    ui.Verify();
    // An invoice typed by hand, without a confirmed manifest: nothing opens.
    ASSERT_TRUE(l.PosicionaNota(11001));
    EXPECT_FALSE(F_Nota_Entrada_Detalhe_Novo->imgChaveValidaSefaz.Visible());
    l.view_NotasEntrada.ClickCellButton(l.view_NotasEntrada.FocusedRowIndex(),
                                        *l.ColunaNotas("ULTIMO_EVENTO"));
}

TEST_F(InboundTest, TheEmitterCodeShowsItsNameAndAKeyLeavesBoxesAndPeriodsAside) {
    TF_Nota_Entrada_Novo& l = Lista();
    l.ComboCampo.Select("Código Emitente");
    // The test calls the close-up handler itself after Select, here and for the key search below.
    l.ComboCampoCloseUp(&l.ComboCampo);
    EXPECT_TRUE(l.lbEmitente.Visible());
    EXPECT_TRUE(l.btnPesquisaEmitente.Visible());
    EXPECT_EQ(l.Word_Search.Width(), 50);
    Fill(l.Word_Search, "11001");
    // The name is checked once the focus has left the code field.
    Focus(l.btnLocaliza);
    EXPECT_EQ(l.lbEmitente.Caption(), "Agropecuária Três Rios Ltda");
    // Choosing 11004 in the search must replace the typed 11001 and refresh the name. The expected
    // name is read from the supplier table, so it follows the demo data.
    ui->ExpectModal("TF_PesquisaGlobal5Report", [](ui::Form& f) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5Report&>(f);
        ASSERT_TRUE(p.Query.Locate("Código", rtl::Variant(11004.0)));
        Click(p.B_OK);
    });
    Click(l.btnPesquisaEmitente);
    EXPECT_EQ(l.Word_Search.Text(), "11004");
    EXPECT_EQ(l.lbEmitente.Caption(),
              rtl::VarToStr(Scalar("SELECT RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR WHERE "
                                   "CODIGO_FORNECEDOR = 11004")));

    l.ComboCampo.Select("Chave de Acesso");
    l.ComboCampoCloseUp(&l.ComboCampo);
    EXPECT_FALSE(l.lbEmitente.Visible());
    EXPECT_EQ(l.Word_Search.Width(), 280);
    // Four digits of a key are enough to switch off the boxes and periods; the full 44 are not
    // needed.
    Fill(l.Word_Search, "3526");
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&l.CkbAbertas, &l.CkbFechadas, &l.CkbCanceladas,
                                             &l.DataInicialEd, &l.lbPeriodo, &l.cxDataFinal})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // The analysis box is the exception and stays enabled during a key search.
    EXPECT_TRUE(l.ChkAgAnalise.Enabled());
    // Emptying the text brings the filters back with the key field still selected.
    l.Word_Search.SetText("");
    EXPECT_TRUE(l.CkbAbertas.Enabled());
    EXPECT_TRUE(l.DataInicialEd.Enabled());
}

TEST_F(InboundTest, TheTabsMenuExportAndConnectionMarkFollowTheScreen) {
    TF_Nota_Entrada_Novo& l = Lista();
    // Showing the list sets the mark to 1; the end of this test checks that freeing it sets 0.
    EXPECT_EQ(MarcaDaTela().AsFloat(), 1);
    // Without the divergence console "* Fechadas" takes the place of the
    // two boxes it hides.
    EXPECT_FALSE(l.ChkAgAnalise.Visible());
    EXPECT_EQ(l.CkbFechadas.Left(), l.ChkAgAnalise.Left());
    EXPECT_FALSE(l.B_Print.Visible());

    l.pgPrincipal.SetActivePage(&l.tsImportacaoXML);
    // The change handler is called directly after the page is set. The four buttons go off on the
    // XML tab, and the filter button stands for them on the way back.
    l.pgPrincipalChange(&l.pgPrincipal);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&l.B_Novo, &l.B_Altera, &l.B_Exclui, &l.B_Filtro})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    l.pgPrincipal.SetActivePage(&l.tsNotasEntrada);
    l.pgPrincipalChange(&l.pgPrincipal);
    EXPECT_TRUE(l.B_Filtro.Enabled());

    // "Importa XML" runs the search of the tab.
    l.Q_Nota_Entrada.Close();
    // The dataset was closed just before, so finding it active afterwards proves that the menu
    // item ran the search.
    l.ImportaXML1.Click();
    EXPECT_TRUE(l.Q_Nota_Entrada.Active());

    // The process id keeps test processes running side by side from sharing a file. Removing it
    // first stops a leftover from passing for a fresh export.
    const std::string arquivo =
        ::testing::TempDir() + std::to_string(getpid()) + "-notas_entrada.xlsx";
    std::remove(arquivo.c_str());
    // The file name and the closing message are both scripted before the click, which runs the
    // whole export.
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Save).Answer(arquivo);
    ui->ExpectMessage("Exportação do grid concluída.");
    Click(l.btn_ExportaExcelNotaEntrada);
    std::ifstream lido(arquivo, std::ios::binary);
    // An xlsx file is a ZIP archive and begins with "PK". The buffer starts as two zero bytes, so
    // a file that was not written fails the comparison.
    std::string inicio(2, '\0');
    lido.read(inicio.data(), 2);
    EXPECT_EQ(inicio, "PK");
    std::remove(arquivo.c_str());

    // Freed here rather than in TearDown because the mark has to be read after the form is gone.
    // The pointer is cleared so that TearDown skips it.
    ui::Free(lista_);
    lista_ = nullptr;
    EXPECT_EQ(MarcaDaTela().AsFloat(), 0);
}

}  // namespace
