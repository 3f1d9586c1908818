/*
 * Gives the printing tests a database with one company, client 10, products, an ICMS rule and load
 * 300 with three orders, and puts a recorder in the place of the text print service. Tests add
 * notes with NotaGerada, open the screen with AbreNotas, and read what was printed or previewed
 * from the record shared with the recorder. The same record carries orders the other way, such as
 * a refusal the next job must meet. After each test the layout faults collected there are compared
 * with a golden file, and the earlier print service is put back.
 */
#include "NotasFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/support/PrintError.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/RowRuns.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "support/db/WriteRefusals.h"

namespace velta::test {

namespace {

// The record works in both directions: the test sets the flags, the refusal text and the hook, and
// the recorder fills in the counters, pages, bytes and faults. It is held by shared_ptr because
// the print service owns the recorder while the test keeps reading the record.
class Gravador : public textprint::PrintService {
public:
    explicit Gravador(std::shared_ptr<RegistroImpressao> r) : r_(std::move(r)) {}
    // Stands in for the setup dialog. False means the user cancelled. With both preview flags set
    // the preview ends up off, as desligaPreview is applied last.
    bool Setup(textprint::TextPrinter& p) override {
        ++r_->setups;
        if (r_->ligaPreview)
            p.OpcoesPreview.Preview = true;
        if (r_->desligaPreview)
            p.OpcoesPreview.Preview = false;
        return !r_->cancelaSetup;
    }
    void Preview(const textprint::TextPrinter& p) override {
        ++r_->previews;
        Guarda(p);
    }
    // Takes the printer's own fault texts and adds a check on the page text, so the faults passed
    // as a parameter are not needed.
    void Faults(const textprint::TextPrinter& p,
                const std::vector<textprint::PageFault>&) override {
        std::vector<std::string> falhas = p.FaultTexts();
        // The text of each page (what the golden files keep) holds every
        // field the layout placed on it.
        // A text a mark was struck over on purpose is not whole on its row.
        for (const textprint::Page& pagina : p.Pages())
            for (const textprint::PlacedText& t : pagina.Texts()) {
                // Surrounding blanks do not count. Rows are numbered from 1, and a text placed
                // outside the page has no row to be looked up in.
                const std::string campo = rtl::Trim(t.text);
                if (campo.empty() || t.row < 1 || t.row > pagina.Setup().rows)
                    continue;
                // One overprinted text exempts all texts of its row, not just the one beneath it.
                const bool coberto = std::any_of(
                    pagina.Texts().begin(), pagina.Texts().end(),
                    [&](const textprint::PlacedText& o) { return o.overprint && o.row == t.row; });
                if (coberto)
                    continue;
                // The text may stand anywhere in the row; the column is used for the message
                // alone.
                if (pagina.Row(t.row).find(campo) == std::string::npos)
                    falhas.push_back("page " + std::to_string(pagina.Number()) + " row " +
                                     std::to_string(t.row) + " column " + std::to_string(t.column) +
                                     ": '" + campo + "' is not in the page's text");
            }
        // The report's title goes in front, so that the faults of several reports in one test can
        // be told apart.
        for (std::string& falha : falhas)
            r_->falhas.push_back(p.TitulodoRelatorio.empty() ? falha
                                                             : p.TitulodoRelatorio + ": " + falha);
    }
    // The order matters: a refusal throws before the hook runs and before anything is counted, so
    // a refused job leaves impressoes and bytes untouched. FalhasDaEntrega relies on that.
    void Print(std::string_view data, const report::SpoolTarget& target) override {
        if (!r_->recusaImpressao.empty())
            throw report::EPrintError(r_->recusaImpressao);
        if (r_->aoImprimir)
            r_->aoImprimir();
        ++r_->impressoes;
        // Bytes pile up over all jobs, so a test interested in one job clears them first. Queue
        // and picture are those of the last job.
        r_->bytes.append(data);
        r_->fila = target.queue;
        r_->figura = target.picture;
        // A job for "lp" or without a program ends here, so the tests do not reach a real queue.
        // Any other program is run by the real service.
        if (!target.program.empty() && target.program != "lp")
            textprint::PrintService::Print(data, target);
    }
    // Text and styles are pushed together, so the same index in both lists means the same preview.
    void Guarda(const textprint::TextPrinter& p) {
        r_->paginas.push_back(p.Text());
        r_->estilos.push_back(EstilosDasPaginas(p));
    }

private:
    std::shared_ptr<RegistroImpressao> r_;
};

}  // namespace

// A file that does not exist gives an empty text and no error. TearDown counts on this for tests
// without a list of known faults. Binary mode keeps the bytes as they are.
std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TextoDoPdf(const std::string& pdf) {
    // A writable array, because mkdtemp puts the name of the new directory in place of the X's.
    char modelo[] = "/tmp/velta-figura-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    {
        // The inner block closes the stream, and so writes out its buffer, before pdftotext opens
        // the file.
        std::ofstream out(pasta + "/figura.pdf", std::ios::binary);
        out << pdf;
    }
    std::string texto;
    // The final dash sends the text to standard output, where it is read through the pipe. If the
    // command cannot be run the result is an empty text.
    if (FILE* p = popen(("pdftotext -layout '" + pasta + "/figura.pdf' -").c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            texto.append(buf, n);
        pclose(p);
    }
    std::filesystem::remove_all(pasta);
    return texto;
}

void ComparaGolden(const std::string& nome, const std::string& atual) {
    ComparaGolden(VELTA_PRINTING_GOLDEN, nome, atual);
}

// With VELTA_UPDATE_GOLDEN set, to any value, the file is written instead of compared and the call
// cannot fail. Otherwise a missing golden file counts as empty.
void ComparaGolden(const std::string& pasta, const std::string& nome, const std::string& atual) {
    const std::string caminho = pasta + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, LeArquivo(caminho)) << "golden " << nome;
}

// Lists the styles as plain text, so that they can be kept in a golden file. A styled run is a
// line with page, row, column, length and style bits; a row whose line spacing differs from the
// page's has page, row, "lpp" and the spacing. A page without either adds nothing.
std::string EstilosDasPaginas(const textprint::TextPrinter& impressora) {
    std::string texto;
    for (const textprint::Page& pagina : impressora.Pages()) {
        const auto& grade = pagina.Grid();
        const int colunas = pagina.Setup().columns;
        for (int linha = 1; linha <= pagina.Setup().rows; ++linha) {
            if (pagina.RowLinesPerInch(linha) != pagina.Setup().linesPerInch)
                texto +=
                    std::to_string(pagina.Number()) + " " + std::to_string(linha) + " lpp " +
                    std::to_string(textprint::LinesPerInchValue(pagina.RowLinesPerInch(linha))) +
                    "\n";
            // The grid is one array, row after row, while rows count from 1. With 80 columns, row
            // 3 begins at cell 160.
            textprint::ForEachRun(
                grade.data() + (linha - 1) * colunas, colunas, [&](const textprint::Run& run) {
                    if (run.styles.Empty())
                        return;
                    texto += std::to_string(pagina.Number()) + " " + std::to_string(linha) + " " +
                             std::to_string(run.column) + " " + std::to_string(run.length) + " " +
                             std::to_string(run.styles.Bits()) + "\n";
                });
        }
    }
    return texto;
}

// The keys set here are what NotaGerada and the tests build on: client 10, category 1, carrier 5,
// load 300 and orders 3001 to 3003.
void NotasTest::SetUp() {
    Empresa(1, "Galvorim Carnes", "FRIG");
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '12.345.678/0001-95', CODIGO_PAIS = 55");
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaGalvorim', "
        "CONTROLA_FORMULARIO = 0");
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 1)");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, "
        "TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, FONE) VALUES "
        "(10, 'Açougue Bom Corte Ltda', 'Bom Corte', 'SP', 'J', '11222333000181', '110042490114', "
        "'Rua das Palmeiras', '120', 'Centro', '13010-000', 'Campinas', '(19) 3232-1000')");
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, "
        "ESPECIE) VALUES (1, 'VENDA', '1', 'NF')");
    Exec(
        "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO')");
    // The rule ties ICMS group 1 and category 1 to operation 5101 at 12 per cent. The products
    // below belong to that group and the orders to that category.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
        "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, OBSERVACAO) VALUES (1, 1, 1, 1, '000', 5101, 12, "
        "'ICMS CONFORME RICMS/SP ART. 52')");
    // The count starts again at zero, so the call below inserts products 1 to 14 with the codes
    // 101 to 114.
    produtos_ = 0;
    MaisProdutos(14);
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, "
        "ENDERECO, CIDADE, UF, INSCRICAO_ESTADUAL) VALUES (5, 'Transportes Rápido Sul', "
        "'44.555.666/0001-81', 'Av. Brasil, 900', 'Jundiaí', 'SP', '407001234110')");
    Romaneio(300, "PLACA_VEICULO = 'BRA2E19', SEQUENCIAL_TRANSPORTADORA = 5");
    Pedido(3001, 300, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Pedido(3002, 300, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Pedido(3003, 300, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // The service in use until now is kept, because TearDown has to put it back.
    anterior_ = textprint::SetPrintService(std::make_unique<Gravador>(registro));
}

void NotasTest::TearDown() {
    // Every layout's job stays inside its pages, no text over another. The
    // faults of a layout not mended yet are listed in golden/falhas/<test>,
    // so that any other fault still fails.
    std::string falhas;
    for (const std::string& f : registro->falhas)
        falhas += f + "\n";
    // The file is named after suite and test. Parameterised tests have a slash in their names,
    // which would be read as a folder.
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nome = std::string(teste->test_suite_name()) + "." + teste->name();
    std::replace(nome.begin(), nome.end(), '/', '_');
    const std::string conhecidas = std::string(VELTA_PRINTING_GOLDEN) + "/falhas/" + nome + ".txt";
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        // When updating, a test that no longer has faults loses its file, so no outdated list
        // remains.
        if (falhas.empty())
            std::remove(conhecidas.c_str());
        else
            ComparaGolden(VELTA_PRINTING_GOLDEN "/falhas", nome + ".txt", falhas);
    } else {
        // The match is exact in both directions: a new fault fails, and so does a listed one that
        // no longer occurs. It is an EXPECT, so the service below is put back even after a
        // difference.
        EXPECT_EQ(falhas, LeArquivo(conhecidas)) << "faults of the print jobs";
    }
    textprint::SetPrintService(std::move(anterior_));
    ConsoleTest::TearDown();
}

// Inserts a note with its items, has the taxes worked out and adds one title for the whole total.
// The id is at once the key and the number of the note. Each item weighs 10 kg at 12.50, so it is
// worth 125.
void NotasTest::NotaGerada(int id, int pedido, int itens, double frete,
                           const std::string& situacao) {
    const std::string n = std::to_string(id);
    const std::string p = std::to_string(pedido);
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, ESPECIE, SERIE, DATA_EMISSAO, "
        "DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_BRUTO, "
        "PESO_LIQUIDO) VALUES (" +
        n + ", 1, " + n + ", " + p + ", 300, 'A', '" + situacao +
        "', 'NF', '1', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('02/12/2026', 'DD/MM/YYYY'), "
        "10, 5, 'C', " +
        std::to_string(frete) + ", 1, " + std::to_string(itens) + ", 'CAIXA', 'GALVORIM', " +
        std::to_string(itens * 10.5) + ", " + std::to_string(itens * 10) + ")");
    // Item i uses product i, so more than 14 items need MaisProdutos first. Item keys are the id
    // times 100 plus i, 150001 for the first item of note 1500; from the 101st item on they would
    // run into those of note 1501.
    for (int i = 1; i <= itens; ++i)
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
            "TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO) VALUES (" +
            std::to_string(id * 100 + i) + ", " + n + ", " + std::to_string(i) +
            ", 1, 12.5, 'P', 0, 10, '000', 5101)");
    // Runs after the items are in and before the title, which copies VALOR_TOTAL, a column the
    // insert above does not fill.
    Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + n + "); END;");
    // The title takes the note's key, but its number comes from the order: "3001-1" for order
    // 3001.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) SELECT " +
        n + ", 1, '" + p +
        "-1', 10, TO_DATE('31/12/2026', 'DD/MM/YYYY'), VALOR_TOTAL FROM "
        "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
        n);
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
        n + ", " + p + ", " + n + ")");
}

// Adds the products still lacking up to ate. After the first 14, a call with 20 inserts 15 to 20,
// and one with 10 inserts none and leaves the count alone.
void NotasTest::MaisProdutos(int ate) {
    for (int p = produtos_ + 1; p <= ate; ++p)
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (" +
            std::to_string(p) + ", " + std::to_string(100 + p) + ", 'CORTE BOVINO " +
            std::to_string(p) + " RESFRIADO', 'KG', 1)");
    produtos_ = std::max(produtos_, ate);
}

// A title made by NotaGerada has the key of its note, so the note's id can be passed.
std::string NotasTest::NumeroTitulo(int id) {
    return Scalar(
               "SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
               "SEQUENCIAL_TITULO_RECEBER = " +
               std::to_string(id))
        .AsString();
}

// All four filters are ticked so that the search is not narrowed by the state of the load. The
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
TF_Nota_Faturada& NotasTest::AbreNotas() {
    TF_Faturamento& c = Abre();
    for (ui::KitCheckBox* cb :
         {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
        cb->SetChecked(true);
    c.B_Localiza.Click();
    EXPECT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(300)));
    F_Nota_Faturada->Show();
    return *F_Nota_Faturada;
}

// The grid marks its current row, so each note is located before it is marked. An empty list
// leaves nothing selected. The notes screen must be open.
void NotasTest::Seleciona(const std::vector<int>& notas) {
    TF_Nota_Faturada& f = *F_Nota_Faturada;
    f.DBGrid1.ClearSelection();
    for (int n : notas) {
        ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(n))) << n;
        f.DBGrid1.SetCurrentRowSelected(true);
    }
}

// Number and situation in one text, such as "1500 I". Oracle joins a null as an empty text, so a
// note without a number begins with the blank.
std::string NotasTest::Estado(int nota) {
    return Scalar(
               "SELECT NOTA_SAIDA || ' ' || SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
               "SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(nota))
        .AsString();
}

std::string NotasTest::UltimoNumero(int empresa) {
    return Scalar(
               "SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
               std::to_string(empresa))
        .AsString();
}

// An empty erro means the print must succeed; otherwise it must throw, and erro has to be part of
// the message. An unexpected exception is reported with its own text.
void NotasTest::EsperaErro(const std::function<void()>& impressao, const std::string& erro) {
    try {
        impressao();
        EXPECT_TRUE(erro.empty()) << "no error: " << erro;
    } catch (const std::exception& e) {
        EXPECT_FALSE(erro.empty()) << e.what();
        EXPECT_NE(std::string(e.what()).find(erro), std::string::npos) << e.what();
    }
}

// Takes one print through a refused write, a refused delivery and a reprint. The steps build on
// each other: the first must leave the state as it was, the second leaves the note stored as
// printed, and the third prints that note again.
void NotasTest::FalhasDaEntrega(const EntregaComFalhas& c) {
    ASSERT_EQ(c.estado(), c.antes);
    const int antes = registro->impressoes;
    {
        SCOPED_TRACE("the store refused");
        const velta::testing::WriteRefusal recusa{"RECUSA_GRAVACAO", c.tabela, "UPDATE", c.quando,
                                                  "ORA-20001: gravação recusada"};
        // The write refused is the UPDATE that marks the note, so nothing may have gone to the
        // printer by then. The refusal is lifted right after the print, or the next step would
        // meet it too.
        velta::testing::RefuseWrites(Db(), recusa);
        c.imprime("gravação recusada");
        velta::testing::AllowWrites(Db(), recusa);
        EXPECT_EQ(registro->impressoes, antes);
        EXPECT_EQ(c.estado(), c.antes);
        EXPECT_FALSE(Db().InTransaction());
    }
    {
        SCOPED_TRACE("the release refused");
        // The recorder throws this text, and the message expected below must carry it on to the
        // user together with the forms already stored.
        registro->recusaImpressao = "print queue (default) refused the job: sem papel";
        c.imprime(
            "A impressora não recebeu o trabalho: print queue (default) refused the job: sem "
            "papel. Ficaram gravados como impressos, com seus números: " +
            c.formularios + "; na reimpressão os números são os mesmos.");
        registro->recusaImpressao.clear();
        EXPECT_EQ(registro->impressoes, antes);
        // The state is already the later one although nothing was printed: the store is committed
        // before the delivery and is not undone when the delivery fails.
        EXPECT_EQ(c.estado(), c.depois);
        EXPECT_FALSE(Db().InTransaction());
    }
    {
        SCOPED_TRACE("the reprint");
        // Cleared so that the number is looked for in the reprint alone and not in earlier jobs.
        registro->bytes.clear();
        c.imprime("");
        EXPECT_EQ(registro->impressoes, antes + 1);
        EXPECT_NE(registro->bytes.find(c.numero), std::string::npos) << c.numero;
        // The reprint changes nothing in the store, so the note goes out with the number it was
        // given before.
        EXPECT_EQ(c.estado(), c.depois);
    }
}

}  // namespace velta::test
