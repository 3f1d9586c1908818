// Payable titles of the import: one title per NF-e duplicate, the supplier's
// advances offered at load (one by a question, several by the advance
// dialog, an unsettled one refused there), advance rows blue and read-only,
// and the carrier's freight rule splitting the CT-e to the cent.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "inbound/xml_import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

// The NF-e sample with its one duplicate split into two, re-signed.
std::string NfeDuasDuplicatas() {
    std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
    // The search text repeats the sample's line breaks and indentation exactly, because find
    // compares character by character.
    const std::string de =
        "<dup>\n          <nDup>47428/1-1</nDup>\n          <dVenc>2018-08-24</dVenc>\n"
        "          <vDup>347.28</vDup>\n        </dup>";
    const std::size_t p = xml.find(de);
    EXPECT_NE(p, std::string::npos);
    // The two parts keep the sum, 200.00 + 147.28 = 347.28, so the titles still add up to the
    // document's value.
    xml.replace(p, de.size(),
                "<dup><nDup>47428/1-1</nDup><dVenc>2018-08-24</dVenc><vDup>200.00</vDup></dup>"
                "<dup><nDup>47428/1-2</nDup><dVenc>2018-09-24</dVenc><vDup>147.28</vDup></dup>");
    // Signing comes last: a change to the signed content after this would no longer match the
    // signature.
    return Assinador().Assina(xml, "infNFe");
}

// The road CT-e sample worth 100.00, in its process document, re-signed.
std::string CteDeCem() {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    // Everything before the CTe element goes, since the text is nested in a new root below and an
    // XML declaration may not stand inside an element. The search is case-sensitive, so it passes
    // over a "<cteProc" tag.
    cte.erase(0, cte.find("<CTe"));
    const std::size_t p = cte.find("<vTPrest>2300.00</vTPrest>");
    // With a value of 100.00 a percentage reads directly as money: 33.33 % is 33.33, which makes
    // the missing cent easy to see.
    cte.replace(p, std::string("<vTPrest>2300.00</vTPrest>").size(), "<vTPrest>100.00</vTPrest>");
    return Assinador().Assina(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" + cte +
            "</cteProc>",
        "infCte");
}

class TitulosTest : public VinculosTest {
protected:
    // Writes an advance of supplier 43001; `seq` is both its key and, after "AD", its number.
    // Settled means that DATA_BAIXA is filled, open that it is NULL. Advances are looked for at
    // load, so call this before Carrega.
    void Adiantamento(int seq, double valor, bool liquidado) {
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
            "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ORIGEM, "
            "SITUACAO_APROVACAO, DATA_BAIXA) VALUES (" +
            std::to_string(seq) + ", 1, 'AD" + std::to_string(seq) + "', " + std::to_string(valor) +
            ", TO_DATE('01/07/2018', 'DD/MM/YYYY'), TO_DATE('05/07/2018', 'DD/MM/YYYY'), "
            "43001, 'A', 'A', " +
            (liquidado ? "TO_DATE('05/07/2018', 'DD/MM/YYYY')" : "NULL") + ")");
    }
    // Value, number and due date of every title row.
    std::vector<std::string> Titulos(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        std::vector<std::string> linhas;
        db::MemTable& t = f.RxMTitulos;
        // The loop walks the form's own table and leaves its cursor past the last row, so a caller
        // goes back with First() before reading a field. The last two parts of a line are the
        // advance and approval flags, as in "250,00 AD44601 05/07/2018 1 1".
        for (t.First(); !t.Eof(); t.Next())
            linhas.push_back(
                rtl::FormatFloat("0.00", t.FieldByName("Valor").AsFloat()) + " " +
                t.FieldByName("NumeroDuplicata").AsString() + " " +
                rtl::FormatDateTime("dd/mm/yyyy", t.FieldByName("DataVencimento").AsDateTime()) +
                " " + t.FieldByName("Adiantamento").AsString() + " " +
                t.FieldByName("Aprovado").AsString());
        return linhas;
    }
};

TEST_F(TitulosTest, EachDuplicateIsATitleAndOneSettledAdvanceIsConsumedFirst) {
    auto& sem = Carrega(NfeDuasDuplicatas(), "NFE");
    // Both titles carry the number 47428/1, without the duplicate's "-1" or "-2"; the due date and
    // the value tell them apart.
    EXPECT_EQ(Titulos(sem), (std::vector<std::string>{"200,00 47428/1 24/08/2018 0 0",
                                                      "147,28 47428/1 24/09/2018 0 0"}));
    sem.RxMTitulos.First();
    EXPECT_DOUBLE_EQ(sem.RxMTitulos.FieldByName("Fornecedor").AsFloat(), 43001);
    EXPECT_EQ(sem.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Alimentos Ltda.");

    // Inserted only after the first load, which therefore had no advance to ask about.
    Adiantamento(44601, 250, true);
    // The answer has to be scripted before Carrega, because the question comes up during the load.
    ui->ExpectMessage(
          "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
          "adicionar esse título na Nota Entrada?")
        .Answer(ui::mrYes);
    auto& f = Carrega(NfeDuasDuplicatas(), "NFE");
    ui.Verify();
    // The advance covers the first duplicate and part of the second; titles
    // and advance add up to the document.
    EXPECT_EQ(Titulos(f), (std::vector<std::string>{"250,00 AD44601 05/07/2018 1 1",
                                                    "97,28 47428/1 24/09/2018 0 0"}));
    db::MemTable& t = f.RxMTitulos;
    t.First();
    EXPECT_DOUBLE_EQ(t.FieldByName("SequencialTitulo").AsFloat(), 44601);
    EXPECT_EQ(t.FieldByName("AdiantamentoDescricao").AsString(), "Adiantamento");
    ui::GridTableView& v = f.cxGrid2DBTableView1;
    // Row 0 is the advance and row 1 what is left of the second duplicate, so the colour depends
    // on the row and not on the column.
    EXPECT_EQ(v.CellStyleOf(0, *v.ColumnByFieldName("Valor")).TextColor, ui::clBlue);
    EXPECT_EQ(v.CellStyleOf(1, *v.ColumnByFieldName("Valor")).TextColor, ui::clWindowText);
    // The cursor is on the advance since First() above; the refusal is an EAbort raised on
    // entering edit mode, before a value can change.
    EXPECT_THROW(t.Edit(), rtl::EAbort);
}

// The issuer's branch, registered with punctuation, is of its group: its
// advance is offered for the digits of the document's CNPJ.
TEST_F(TitulosTest, AnAdvanceOfTheIssuersGroupIsFoundByTheCnpjsDigits) {
    // CGC_MATRIZ is what ties this supplier to the issuer: its code is not 43001 and its own CGC
    // starts with other digits, so neither of those could find the advance.
    Exec(
        "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) "
        "VALUES (44020, 'ALIMENTOS FILIAL', '11.222.333/0001-44', '34.128.745/0001-52')");
    // Written out here because Adiantamento always uses supplier 43001.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
        "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ORIGEM, "
        "SITUACAO_APROVACAO, DATA_BAIXA) VALUES (44603, 1, 'AD44603', 80, "
        "TO_DATE('01/07/2018', 'DD/MM/YYYY'), TO_DATE('05/07/2018', 'DD/MM/YYYY'), 44020, 'A', "
        "'A', TO_DATE('05/07/2018', 'DD/MM/YYYY'))");
    ui->ExpectMessage(
          "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
          "adicionar esse título na Nota Entrada?")
        .Answer(ui::mrYes);
    auto& f = Carrega(NfeDuasDuplicatas(), "NFE");
    ui.Verify();
    EXPECT_EQ(Titulos(f).front(), "80,00 AD44603 05/07/2018 1 1");
}

TEST_F(TitulosTest, TheAdvanceDialogAddsSettledAdvancesUntilAnUnsettledOne) {
    // Two advances lead to another question than one does, and a yes to it opens the dialog
    // instead of adding a title directly.
    Adiantamento(44601, 50, true);
    Adiantamento(44602, 30, false);
    ui->ExpectMessage(
          "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os "
          "títulos para adicionar na Nota Entrada?")
        .Answer(ui::mrYes);
    // The handler runs while Carrega is still waiting on the modal dialog, so its checks see the
    // dialog before the titles are final.
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [this](ui::Form& tela) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(tela);
        EXPECT_EQ(d.Caption(), "Titulo Adiantamento");
        db::Dataset& q = *d.DBGrid1.DataSet();
        ASSERT_EQ(q.RecordCount(), 2);
        // With no row selected the button only warns, and the list keeps both advances for the
        // next attempt.
        ui->ExpectMessage("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
        Click(d.btnAdicionaVencimento);
        // Selection applies to the current row, so the cursor has to visit each one.
        for (q.First(); !q.Eof(); q.Next())
            d.DBGrid1.SetCurrentRowSelected(true);
        // The rows are handled one by one: AD44601 is accepted, then AD44602 stops the action with
        // its number in the message.
        ui->ExpectMessage(
            "O adiantamento não está liquidado! Efetue a liquidação deste título (AD44602) para "
            "poder inclui-lo nos Vencimentos desta Nota!");
        Click(d.btnAdicionaVencimento);
        // The settled one was added before the refusal and left the list.
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "AD44602");
        // Closing the dialog lets the load go on with the advance already added.
        Click(d.B_Sair);
    });
    auto& f = Carrega(NfeDuasDuplicatas(), "NFE");
    ui.Verify();
    // Only the settled 50.00 counts: 200.00 - 50.00 = 150.00, and the second duplicate is
    // untouched. The refused 30.00 reduces nothing.
    EXPECT_EQ(Titulos(f), (std::vector<std::string>{"50,00 AD44601 05/07/2018 1 1",
                                                    "150,00 47428/1 24/08/2018 0 0",
                                                    "147,28 47428/1 24/09/2018 0 0"}));
}

TEST_F(TitulosTest, TheCarriersRuleSplitsTheCteToTheCentAtLoadAndAtTheCategory) {
    // The rows form a chain: the carrier points to rule 44001, and the rule has three instalments
    // of 33.33 % at 10, 20 and 30 days. The percentages add up to 99.99 on purpose, leaving a
    // remainder to place.
    for (const char* sql : {
             "UPDATE VELTA.CONFIG_VELTA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1",
             "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
             "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) VALUES (44001, 'FRETE "
             "SOBRE COMPRAS', 1)",
             "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
             "ID_ENTIDADE, CRITERIO_APROVACAO_PARCELAS, ID_TRANSP_PARAMETROS_REGRAS) VALUES "
             "(44001, 'TRANSPORTADORA DO SUL LTDA', 43004, 'T', 44001)",
             "INSERT INTO VELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, "
             "ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (44001, "
             "44001, 1, 33.33, 10)",
             "INSERT INTO VELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, "
             "ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (44002, "
             "44001, 2, 33.33, 20)",
             "INSERT INTO VELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, "
             "ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (44003, "
             "44001, 3, 33.33, 30)",
         })
        Exec(sql);
    // Prepara is used here instead of Carrega so that the freight category can be set before the
    // document's data is loaded.
    auto& f = Prepara(CteDeCem(), "CTE");
    f.SetSeqCategoriaEntrada(rtl::Variant(44001.0));
    f.CarregaDadosNotaFiscal();
    // Three times 33.33 gives 99.99, and the last instalment takes the missing cent: 33.34. The
    // due dates lie 10, 20 and 30 days after 06/01/2012.
    const std::vector<std::string> carga = {"33,33 4 16/01/2012 0 0", "33,33 4 26/01/2012 0 0",
                                            "33,34 4 05/02/2012 0 0"};
    EXPECT_EQ(Titulos(f), carga);
    // Titles made by the rule cannot be joined by one inserted by hand.
    EXPECT_FALSE(f.sbInserirTitulo.Enabled());

    Categoria(f, "10/01/2012", "44001");
    // Values and dates stay as loaded although the entry date is now 10/01/2012; counted from that
    // day the first would fall on 20/01/2012. What changes is the first instalment's approval
    // flag.
    EXPECT_EQ(Titulos(f),
              (std::vector<std::string>{"33,33 4 16/01/2012 0 1", "33,33 4 26/01/2012 0 0",
                                        "33,34 4 05/02/2012 0 0"}));
    f.RxMTitulos.First();
    EXPECT_EQ(f.RxMTitulos.FieldByName("RazaoSocial").AsString(), "TRANSPORTADORA DO SUL LTDA");
    EXPECT_FALSE(f.cxGrid2DBTableView1.Editing());
}

}  // namespace
