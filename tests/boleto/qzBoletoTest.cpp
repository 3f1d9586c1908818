// The slip layouts, their filling and their output: PDF file, preview,
// print, page images; the bars read back with zbarimg and the texts with
// pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "BoletoFixture.h"
#include "boleto/CobreBemX.h"
#include "boleto/qzBoleto5.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/GraphicElements.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Types.h"

using velta::rtl::EncodeDate;

namespace {

// A title as the slips screen fills one, with a discount until a date.
void PreencherSlip(TqzTitulo& t, const std::string& banco) {
    // The common title comes first and the slip's own values after it; in the other order
    // PreencherTitulo could overwrite them.
    PreencherTitulo(t, banco);
    // The slash cannot be part of a file name, so this number also exercises the replacement made
    // when the PDF is named.
    t.NumeroDocumento = "NF123/1";
    t.DataDocumento = EncodeDate(2024, 4, 10);
    t.DataVencimento = EncodeDate(2024, 5, 10);
    t.DataProcessamento = EncodeDate(2024, 4, 15);
    t.ValorDesconto = Currency::FromCents(500);
    // The same day as the due date. Tests that must tell the two apart set this one to 0.
    t.DataDesconto = EncodeDate(2024, 5, 10);
    // With 1 the slip gets the standard discount and allowance lines besides the title's own
    // instructions.
    t.GeraObsevacaoPadraoVariaveis = 1;
    // Emptied first so the tests can count the printed lines: one own instruction, and the rest
    // added by the filling.
    t.Instrucoes.Clear();
    t.Instrucoes.Add("Não receber após 30 dias do vencimento");
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.EnderecoCedente = "Rodovia BR 153, km 4 - Distrito Industrial";
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.Nome = "Açougue São Jorge Ltda";
    t.Sacado.NumeroCPFCGC = "11222333000181";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "100";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Goiânia";
    t.Sacado.Endereco.Estado = "GO";
    t.Sacado.Endereco.CEP = "74000100";
}

// Reads what a named text of the layout will print, after the filling. Names ending in 2, 3 or 4
// are the repeats of a text in other parts of the slip.
std::string Texto(TBoleto& b, const std::string& nome) {
    return b.Texto(nome).Caption;
}

class SlipTest : public BoletoTest {
protected:
    // Compares the layout with its golden file (VELTA_UPDATE_GOLDEN=1 writes it).
    void ConfereGolden(TBoleto& boleto, const std::string& nome) {
        // The layout is compared as a text description, so a failure shows which element changed,
        // which a difference between two PDFs would not.
        const std::string atual = DescreverBoleto(boleto);
        const std::string caminho = std::string(VELTA_BOLETO_GOLDEN) + "/" + nome;
        if (getenv("VELTA_UPDATE_GOLDEN")) {
            std::ofstream(caminho, std::ios::binary) << atual;
            // Leaves before the comparison, so a run that writes the golden files cannot fail here
            // and proves nothing about the layout. The new files have to be read by a person
            // before they are kept.
            return;
        }
        EXPECT_EQ(atual, Ler(caminho)) << "golden " << nome;
    }
};

TEST_F(SlipTest, PdfNoTemporarioComInstrucoesBarrasELinhaDigitavel) {
    TqzTitulo t;
    PreencherSlip(t, "001");
    velta::rtl::TStringList instrucoes;
    // An old line in the caller's list; the count of 2 below shows that GerarPDF replaces the
    // content and does not add to it.
    instrucoes.Add("antiga");
    const std::string caminho = t.GerarPDF("X", "M", instrucoes);
    // The name is Tit, the nosso número, the document number with its slash turned into an
    // underscore, and the moment as day, month, year, hour, minute and second: 15/04/2024
    // 09:30:05.
    EXPECT_EQ(caminho, pasta +
                           "Tit12345678NF123_1"
                           "15042024093005"
                           ".pdf");
    EXPECT_EQ(Ler(caminho).substr(0, 5), "%PDF-");
    ASSERT_EQ(instrucoes.Count(), 2);
    // For this bank the standard line comes before the title's own instruction. Bank 329 has them
    // the other way round.
    EXPECT_EQ(instrucoes[0], "Conceder desconto de R$ 5,00 para pagamento até 10/05/2024");
    EXPECT_EQ(instrucoes[1], "Não receber após 30 dias do vencimento");
    EXPECT_EQ(impressos, 0);

    // Calculated again from the title, so what is read back from the file is compared with the
    // engine's value and not with a copied constant.
    const auto barra = t.CodigoBarra();
    const std::string texto = Saida("pdftotext -layout '" + caminho + "' -");
    // The text of the PDF must hold the typed line in one piece. Drawn character by character or
    // as a picture, it could not be found or copied.
    EXPECT_NE(texto.find(barra->LinhaDigitavel()), std::string::npos) << texto;
    EXPECT_NE(texto.find("Conceder desconto de R$ 5,00 para pagamento até 10/05/2024"),
              std::string::npos);
    // The bars are tested as a reader sees them: page 1 is rendered at 200 dots per inch and given
    // to zbarimg, which prints the code and a line end.
    Saida("pdftoppm -r 200 -png -f 1 -l 1 '" + caminho + "' '" + pasta + "pagina'");
    const std::string lido = Saida("zbarimg --raw -q '" + pasta + "pagina-1.png'");
    EXPECT_EQ(lido, barra->Codigo + "\n");
    // Kept for a person to look at.
    const std::string saida = std::string(VELTA_BINARY_DIR) + "/test-output/boleto/";
    std::filesystem::create_directories(saida);
    // This folder is not emptied between runs, and copy_file fails on an existing target unless
    // overwriting is asked for.
    std::filesystem::copy_file(caminho, saida + "boleto001.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(pasta + "pagina-1.png", saida + "boleto001.png",
                               std::filesystem::copy_options::overwrite_existing);

    // The same title again in the same second takes a name of its own.
    const std::string segundo = t.GerarPDF("i", "A", instrucoes);
    // Number and moment are the same as before, so only the suffix _2 keeps the second slip from
    // overwriting the first.
    EXPECT_EQ(segundo, pasta +
                           "Tit12345678NF123_1"
                           "15042024093005"
                           "_2.pdf");
    // The first file is read again to show that the second call left it in place.
    EXPECT_EQ(Ler(caminho).substr(0, 5), "%PDF-");
    EXPECT_EQ(impressos, 0);
    // Each slip is the one file it claimed, whole, readable by its owner
    // only; nothing else is left in the folder.
    std::set<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        nomes.insert(e.path().filename().string());
    // The whole set is compared, so a leftover temporary file would fail the test. The page image
    // is the one pdftoppm made above.
    EXPECT_EQ(nomes,
              (std::set<std::string>{"Tit12345678NF123_115042024093005.pdf",
                                     "Tit12345678NF123_115042024093005_2.pdf", "pagina-1.png"}));
    for (const std::string& pdf : {caminho, segundo}) {
        const std::string lidoPdf = Ler(pdf);
        // A PDF ends with this mark, so its presence shows that the file was written to the end
        // and not cut short.
        EXPECT_EQ(lidoPdf.substr(lidoPdf.size() - 6), "%%EOF\n") << pdf;
        // A mask of all the group and others bits; after the bitwise AND none may remain, because
        // a slip carries the payer's name, tax number and debt.
        const auto alheios = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
        EXPECT_EQ(std::filesystem::status(pdf).permissions() & alheios,
                  std::filesystem::perms::none)
            << pdf;
    }
}

TEST_F(SlipTest, NossoNumeroVazioOuZeroNaoGeraArquivo) {
    // Zeros alone count as no number, just like an empty text, and the message quotes what was
    // given.
    for (const char* nn : {"", "000"}) {
        TqzTitulo t;
        PreencherSlip(t, "237");
        t.NossoNumero = nn;
        velta::rtl::TStringList instrucoes;
        std::string caminho = "antes";
        try {
            caminho = t.GerarPDF("X", "M", instrucoes);
            FAIL() << nn;
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Nosso Número em branco ou Inválido (") + nn + ")!");
        }
        EXPECT_EQ(caminho, "antes");
        // The number is checked before a file is claimed, so a refused title leaves no empty PDF
        // behind.
        EXPECT_TRUE(std::filesystem::is_empty(pasta));
    }
}

TEST_F(SlipTest, ImprimeEVisualizaConformeAOperacao) {
    TqzTitulo t;
    PreencherSlip(t, "341");
    velta::rtl::TStringList instrucoes;
    t.GerarPDF("I", "A", instrucoes);
    // impressos counts the print jobs seen by the fixture, so each later value is the total so far
    // and not the count of one call.
    EXPECT_EQ(impressos, 1);
    // The handler must be in place before GerarPDF is called, because the preview is modal and
    // opens inside that call. It also has to close the form, or the call would not return.
    ui->ExpectModal("F_Preview", [](velta::ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        EXPECT_TRUE(p.Executed);
        f.Close();
    });
    const std::string caminho = t.GerarPDF("V", "A", instrucoes);
    // Previewing still writes the file and returns its path, but sends nothing to the printer.
    EXPECT_TRUE(std::filesystem::exists(caminho));
    EXPECT_EQ(impressos, 1);
    t.Imprimir();
    EXPECT_EQ(impressos, 2);
}

// A PDF without the moment cairo wrote it (its creation date is the clock's
// second, not the test's).
std::string SemData(std::string pdf) {
    for (const char* chave : {"/CreationDate (", "/ModDate ("}) {
        const std::size_t inicio = pdf.find(chave);
        // When the key is missing, fim takes the same npos as inicio and nothing is erased, so a
        // PDF without the date passes through unchanged.
        const std::size_t fim = inicio == std::string::npos ? inicio : pdf.find(')', inicio);
        if (fim != std::string::npos)
            pdf.erase(inicio, fim + 1 - inicio);
    }
    return pdf;
}

// A title's slip drawn on the layout the titles before it filled is the
// slip the title prints alone, byte for byte: what one title sets (a
// guarantor, unregistered headings, a bank's font sizes, the delivery
// receipt, another bank's layout) does not reach the next one.
TEST_F(SlipTest, EachSlipOfARunIsTheSlipItsTitlePrintsAlone) {
    struct Caso {
        const char* nome;
        const char* banco;
        std::function<void(TqzTitulo&)> ajuste;
    };
    // The order is part of the test. The first title switches on nearly everything, and the
    // following ones need it off again; 104 brings another layout in between, and the last 341
    // must look as if none of the others had been printed.
    const std::vector<Caso> casos = {
        {"341 com avalista, entrega e ficha", "341",
         [](TqzTitulo& t) {
             t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
             t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
             t.SacadoAvalista.Nome = "Velta Fomento";
             t.SacadoAvalista.NumeroCPFCGC = "99888777000100";
             t.Cedente.LinhaDigitavelRecibPagador = "1";
         }},
        {"341 sem registro", "341",
         [](TqzTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.ValorCobrado = Currency::FromCents(100);
         }},
        {"237 simples", "237", [](TqzTitulo& t) { t.Cedente.EnderecoCedente.clear(); }},
        {"104 (outro leiaute)", "104", [](TqzTitulo&) {}},
        {"033 carteira 101", "033", [](TqzTitulo& t) { t.Carteira = "101"; }},
        {"001", "001", [](TqzTitulo&) {}},
        {"341 de novo", "341", [](TqzTitulo&) {}},
    };
    // One title object for the whole run, declared outside the loop, so whatever it keeps from one
    // GerarPDF to the next is present when the following slip is drawn.
    TqzTitulo corrida;
    velta::rtl::TStringList instrucoes;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TqzTitulo modelo;
        PreencherSlip(modelo, c.banco);
        c.ajuste(modelo);
        // Only the data changes hands here; the object itself, with anything it has built for
        // printing, stays the same.
        corrida.Assign(modelo);
        const std::string daCorrida = SemData(Ler(corrida.GerarPDF("X", "M", instrucoes)));
        // A new object for every case has no earlier slip behind it, which makes its PDF the
        // reference.
        TqzTitulo sozinho;
        sozinho.Assign(modelo);
        const std::string sozinhoPdf = SemData(Ler(sozinho.GerarPDF("X", "M", instrucoes)));
        // Two empty texts would also be equal, so the test first makes sure that there is a PDF to
        // compare.
        ASSERT_EQ(daCorrida.substr(0, 5), "%PDF-");
        // Written as a plain comparison so that a failure prints the two sizes and not the bytes
        // of both PDFs.
        EXPECT_TRUE(daCorrida == sozinhoPdf)
            << daCorrida.size() << " bytes against " << sozinhoPdf.size();
    }
}

TEST_F(SlipTest, EscolhaDoLeiaute) {
    TqzTitulo t;
    PreencherSlip(t, "399");
    t.CobrancaRegistrada = 0;
    // Bank 399 is the case where registration decides: unregistered titles get a layout of their
    // own, registered ones the standard one.
    EXPECT_EQ(CriarLayoutBoleto(t)->Variante(), TBoleto::TVariante::SemRegistro);
    t.CobrancaRegistrada = 1;
    EXPECT_EQ(CriarLayoutBoleto(t)->Variante(), TBoleto::TVariante::Padrao);
    PreencherSlip(t, "104");
    t.CobrancaRegistrada = 0;
    // For the Caixa layout the bank is enough: an unregistered title of 104 does not go to the
    // unregistered layout.
    EXPECT_EQ(CriarLayoutBoleto(t)->Variante(), TBoleto::TVariante::Caixa);
    PreencherSlip(t, "021");
    EXPECT_EQ(CriarLayoutBoleto(t)->Variante(), TBoleto::TVariante::Banestes);
}

TEST_F(SlipTest, LeiautePadraoItau) {
    TqzTitulo t;
    PreencherSlip(t, "341");
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    t.SacadoAvalista.Nome = "Velta Fomento";
    t.SacadoAvalista.NumeroCPFCGC = "99888777000100";
    TBoleto b;
    // A layout built directly and filled apart from GerarPDF lets the test read its texts and
    // images without writing a file.
    PreencherBoleto(t, b);
    ConfereGolden(b, "boleto341.txt");
    // Where the bank has a logo its name is left empty, so the two do not print over each other.
    // Only the logo of the title's own bank is loaded.
    EXPECT_EQ(Texto(b, "txtNomeBanco3"), "");
    EXPECT_FALSE(b.Imagem("imgNomeBancoItau3").Empty());
    EXPECT_TRUE(b.Imagem("imgNomeBancoReal3").Empty());
    // The bank's check digit is added by the filling: 341 has the sum 2 + 12 + 12 = 26, remainder
    // 4, and 11 - 4 = 7.
    EXPECT_EQ(Texto(b, "txtCodigoBanco"), "341-7");
    EXPECT_EQ(Texto(b, "lblLocalPagamento2"),
              "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    EXPECT_EQ(Texto(b, "txtSacadoCPFCGC"), "CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(Texto(b, "txtSacadoAvalistaCPFCGC3"), "CNPJ: 99.888.777/0001-00");
    EXPECT_EQ(Texto(b, "txtCarteira"), "009");
    // With the delivery receipt and the registration slip both switched on the report needs a
    // second page; without them it is one.
    EXPECT_EQ(b.Report().Generate().PageCount(), 2);

    // Unregistered: no wallet, no additions or deductions headings.
    t.CobrancaRegistrada = 0;
    // An amount that is not zero, so the empty text below shows that it is held back and not
    // merely absent.
    t.ValorCobrado = Currency::FromCents(100);
    // A new layout, so the empty texts come from this filling and were not simply never touched
    // after the first one.
    TBoleto semRegistro;
    PreencherBoleto(t, semRegistro);
    // The standard layout repeats these texts in three parts, without a suffix and with 2 and 3.
    // All of them must be blank, or one slip would contradict itself.
    for (const char* s : {"", "2", "3"}) {
        EXPECT_EQ(Texto(semRegistro, std::string("txtCarteira") + s), "") << s;
        EXPECT_EQ(Texto(semRegistro, std::string("txtValorCobrado") + s), "") << s;
        EXPECT_EQ(Texto(semRegistro, std::string("lblOutrasDeducoes") + s), "") << s;
        EXPECT_EQ(Texto(semRegistro, std::string("lblOutrosAcrescimos") + s), "") << s;
    }
}

TEST_F(SlipTest, RegrasDoCabecalhoEDosCampos) {
    TqzTitulo t;
    PreencherSlip(t, "033");
    t.Carteira = "101";
    TBoleto santander;
    PreencherBoleto(t, santander);
    // Wallet 101 is printed as RCR, while 102 below is printed as it is, so the text on the slip
    // cannot be used as the wallet code.
    EXPECT_EQ(Texto(santander, "txtCarteira"), "RCR");
    EXPECT_EQ(Texto(santander, "lblLocalPagamento"),
              "Local de Pagamento (Pagável preferencialmente em qualquer Agência )");
    EXPECT_EQ(Texto(santander, "lblLocalPagamentoEntrega"),
              "Local de Pagamento (Pagável preferencialmente em qualquer Agência Santander)");
    // The size follows the bank: 15 here and 10 for bank 001. It is set on the layout itself, so
    // it has to be set again when another bank's title is filled.
    EXPECT_EQ(santander.Texto("txtNomeBanco").Font.size, 15);
    t.Carteira = "102";
    TBoleto outra;
    PreencherBoleto(t, outra);
    EXPECT_EQ(Texto(outra, "txtCarteira"), "102");

    PreencherSlip(t, "001");
    TBoleto bb;
    PreencherBoleto(t, bb);
    EXPECT_EQ(Texto(bb, "txtNomeBanco"), "Banco do Brasil SA");
    EXPECT_EQ(bb.Texto("txtNomeBanco").Font.size, 10);
    EXPECT_EQ(Texto(bb, "lblLocalPagamento"), "Local de Pagamento");
    EXPECT_EQ(bb.Texto("txtLocalPagamento").Font.size, 7);
    // Both optional bands are hidden unless the title asks for them, which is what keeps this slip
    // to a single page.
    EXPECT_FALSE(bb.QRBandComprovanteEntrega.Visible);
    EXPECT_FALSE(bb.QRFichaRegistro.Visible);
    EXPECT_EQ(bb.Report().Generate().PageCount(), 1);

    // 329: own instructions first; the standard lines only when asked.
    PreencherSlip(t, "329");
    TBoleto qi;
    PreencherBoleto(t, qi);
    EXPECT_EQ(qi.Memo("txtInstrucoes").Lines.front(), "Não receber após 30 dias do vencimento");
    // The digit for 329 comes from 18 + 6 + 12 = 36, remainder 3, and 11 - 3 = 8.
    EXPECT_EQ(Texto(qi, "txtCodigoBanco2"), "329-8");
    // With the standard lines off and no discount date, only the title's own instruction is left,
    // although the discount of 5,00 is still there.
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.DataDesconto = 0;
    TBoleto semPadrao;
    PreencherBoleto(t, semPadrao);
    EXPECT_EQ(semPadrao.Memo("txtInstrucoes").Lines.size(), 1u);
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorAbatimento = Currency::FromCents(1000);
    TBoleto semData;
    PreencherBoleto(t, semData);
    // The allowance is tied to the due date, the only 10/05/2024 left now that the discount date
    // is 0. The discount is then printed without a limit, since an empty date must not appear as a
    // day.
    EXPECT_EQ(semData.Memo("txtInstrucoes").Lines[1],
              "Conceder abatimento de R$ 10,00 para pagamento até 10/05/2024");
    EXPECT_EQ(semData.Memo("txtInstrucoes").Lines[2], "Conceder desconto de R$ 5,00");

    // The typed line on the payer's receipt only on request.
    PreencherSlip(t, "237");
    t.Cedente.LinhaDigitavelRecibPagador = "1";
    TBoleto bradesco;
    PreencherBoleto(t, bradesco);
    // The typed line and the heading of the payer's receipt take turns: when one is shown the
    // other is hidden.
    EXPECT_TRUE(bradesco.Texto("txtLinhaDigitavel").Visible);
    EXPECT_EQ(Texto(bradesco, "txtLinhaDigitavel"), t.CodigoBarra()->LinhaDigitavel());
    EXPECT_FALSE(bradesco.Texto("lblReciboSacado").Visible);
}

TEST_F(SlipTest, LeiauteCaixa) {
    TqzTitulo t;
    PreencherSlip(t, "104");
    // Correspondent 320 brings extra instruction lines into this layout, one of them with the
    // RazaoSocial set below.
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    t.Cedente.RazaoSocial = "Velta Securitizadora SA";
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    // The layout is chosen by the title here, so the test covers the choice and the filling
    // together, as in a real print.
    auto b = CriarLayoutBoleto(t);
    PreencherBoleto(t, *b);
    ConfereGolden(*b, "boleto104.txt");
    const std::string linha = t.CodigoBarra()->LinhaDigitavel();
    // This layout carries the typed line in two places, and both must match the barcode, or the
    // payer could type a different code from the one printed.
    EXPECT_EQ(Texto(*b, "txtLinhaDigitavel4"), linha);
    EXPECT_EQ(Texto(*b, "txtLinhaDigitavel3"), linha);
    // Tem asks whether the layout has an element at all, which is different from an element with
    // an empty caption.
    EXPECT_FALSE(b->Tem("txtCIP"));
    EXPECT_EQ(Texto(*b, "txtNomeBanco2"), "");
    EXPECT_FALSE(b->Imagem("imgNomeBanco2").Empty());
    // Five lines: the discount and the own instruction of the slip, and the text about the
    // assigned title that the correspondent adds.
    EXPECT_EQ(b->Memo("txtInstrucoes").Lines.size(), 5u);
    EXPECT_EQ(b->Memo("txtInstrucoes").Lines[2],
              "Titulo cedido fiduciariamente, não pagar diretamente a Velta Securitizadora SA");
}

TEST_F(SlipTest, LeiauteBanestes) {
    TqzTitulo t;
    PreencherSlip(t, "021");
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    // Must come before the filling: for bank 021 CodigoBarra stores the ASBACE key in the title,
    // and PreencherBoleto prints the key it finds there.
    t.CodigoBarra();
    auto b = CriarLayoutBoleto(t);
    PreencherBoleto(t, *b);
    ConfereGolden(*b, "boleto021.txt");
    for (const char* n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(Texto(*b, n), "CHAVE ASBACE: " + t.ChaveASBACE) << n;
    EXPECT_EQ(t.ChaveASBACE.size(), 25u);
    // The same correspondent that adds lines to the Caixa layout adds none here: only the discount
    // and the title's own instruction remain.
    EXPECT_EQ(b->Memo("txtInstrucoes").Lines.size(), 2u);
    // The beneficiary's address is shown in the first part of the slip and hidden in the third.
    EXPECT_TRUE(b->Texto("txtEnderecoCedente").Visible);
    EXPECT_FALSE(b->Texto("txtEnderecoCedente3").Visible);

    // The barcode of this title is never asked for, so its key is still empty and the label is
    // printed with nothing after it. The filling does not calculate the key by itself.
    TqzTitulo semChave;
    PreencherSlip(semChave, "021");
    TBoleto021 vazio;
    PreencherBoleto(semChave, vazio);
    EXPECT_EQ(Texto(vazio, "txtChaveASBACE1"), "CHAVE ASBACE: ");
}

TEST_F(SlipTest, LeiauteHsbcSemRegistro) {
    TqzTitulo t;
    PreencherSlip(t, "399");
    t.CobrancaRegistrada = 0;
    // All 16 digits are printed on the slip, although the free field of this bank takes only the
    // first 13.
    t.NossoNumero = "1234567890123456";
    t.Parcela = "2";
    t.Cedente.Endereco.Rua = "Rodovia BR 153, km 4, Distrito Industrial";
    t.Cedente.Endereco.Complemento = "74000-000 Goiânia GO";
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    auto b = CriarLayoutBoleto(t);
    PreencherBoleto(t, *b);
    ConfereGolden(*b, "boleto399.txt");
    EXPECT_EQ(Texto(*b, "txtEspecieMoeda2"), "REAL");
    EXPECT_EQ(Texto(*b, "txtParcela2"), "2");
    EXPECT_EQ(Texto(*b, "txtNomeCedente"), "FRIGORÍFICO VELTA LTDACNPJ: 12345678000195");
    // These texts are blank in the unregistered layout, where the standard one could carry a
    // value.
    EXPECT_EQ(Texto(*b, "txtAceite2"), "");
    EXPECT_EQ(Texto(*b, "txtCodigoBaixa3"), "");
    EXPECT_EQ(Texto(*b, "txtNossoNumero"), "1234567890123456");
    EXPECT_FALSE(b->Imagem("imgNomeBanco2").Empty());
    // One bank's logo is loaded and the others stay empty, as they share the same place on the
    // slip.
    EXPECT_TRUE(b->Imagem("imgNomeBancoReal2").Empty());
    EXPECT_EQ(b->Memo("txtInstrucoes").Lines[0],
              "Conceder desconto de R$ 5,00 para pagamento até 10/05/2024");
}

TEST_F(SlipTest, ImagensDaPaginaEModuloHsbc) {
    TqzTitulo t;
    PreencherSlip(t, "756");
    const std::string pagina = t.ImagemBoleto();
    // A fatal check, because altura reads fixed positions and would run past the end of an empty
    // or very short text.
    ASSERT_EQ(pagina.substr(1, 3), "PNG");
    auto altura = [](const std::string& png) {
        // The height of a PNG is at bytes 20 to 23, highest byte first: 8 of signature, 4 of
        // length, 4 of type and 4 of width come before it. The casts keep a byte above 127 from
        // turning negative when char is signed.
        return (static_cast<unsigned char>(png[20]) << 24) |
               (static_cast<unsigned char>(png[21]) << 16) |
               (static_cast<unsigned char>(png[22]) << 8) | static_cast<unsigned char>(png[23]);
    };
    const std::string ficha = t.ImagemFichaCompensacao();
    // The image of the compensation slip alone is the page image with 719 rows less.
    EXPECT_EQ(altura(ficha), altura(pagina) - 719);
    // The three texts are read as numbers with a decimal comma and added: 1,5 + 2 + 0,25 = 3,75.
    // The result goes back to text with a comma too.
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "0,25"), "3,75");
    EXPECT_THROW(t.ModuloHsbc("x", "1", "1"), velta::rtl::EConvertError);
}

// The component's beneficiary code carries its digit; for bank 104 the
// free field takes those seven digits whole.
TEST(CobreBemX, CodigoDoCedenteComDigitoDaCaixa) {
    TCobreBemXContaCorrente c;
    c.CodigoBanco = "104";
    c.CodigoAgencia = "1234";
    c.NumeroContaCorrente = "99999-9";
    // The digit 8 is already the last character. The result has to equal the free field of a title
    // that holds 654321 and the digit 8 in separate fields.
    c.CodigoCedente = "6543218";
    TCobreBemXDocumento d;
    d.NossoNumero = "41";
    d.DataVencimento = "10/05/2024";
    d.ValorDocumento = Currency::FromCents(10000);
    TqzTitulo t;
    TituloCobreBemX(c, d, t);
    // Index 19 is where the free field begins, after bank, currency, general digit, factor and
    // amount.
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(19, 7), "6543218");
}

// A daily interest given as a percentage is taken of the exact value once,
// to the ten-thousandth with a half to the even neighbour: 0,05 % of
// 1 000,10 is 0,50005 -> 0,5000; a fixed amount goes as it is.
TEST(CobreBemX, JurosPercentuaisSobreOValorExato) {
    TCobreBemXContaCorrente c;
    c.CodigoBanco = "237";
    TCobreBemXDocumento d;
    d.DataVencimento = "10/05/2024";
    // 100010 cents are 1 000,10. The odd ten cents make the interest fall exactly halfway between
    // two ten-thousandths.
    d.ValorDocumento = Currency::FromCents(100010);
    d.PercentualJurosDiaAtraso = 0.05;
    TqzTitulo t;
    TituloCobreBemX(c, d, t);
    // FromRaw counts ten-thousandths, so 5000 is 0,5000. Rounding a half upwards would give 5001,
    // and rounding to cents first could hide the difference.
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromRaw(5000));
    // A percentage of 0 means that none was given, and then the fixed amount applies. The same
    // title is filled again, so the second value has to replace the first.
    d.PercentualJurosDiaAtraso = 0;
    d.ValorJurosDiaAtraso = Currency::FromCents(33);
    TituloCobreBemX(c, d, t);
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(33));
}

TEST(SelecionarImpressoraPDF, PrimeiraFilaComPdfNoNome) {
    velta::report::Report r;
    r.PrinterName = "Laser";
    // Neither queue has PDF in its name, so the report keeps the printer it had.
    SelecionarImpressoraPDF(r, {"Laser", "Matricial"});
    EXPECT_EQ(r.PrinterName, "Laser");
    // Two names contain it and the first in the list wins. It is written in small letters, so the
    // search cannot depend on capitals.
    SelecionarImpressoraPDF(r, {"Laser", "cups-pdf", "Outro_PDF"});
    EXPECT_EQ(r.PrinterName, "cups-pdf");
}

}  // namespace
