/*
 * Prints standalone notes on the Darvimo form, one NotaDarvimo object for each note that
 * ImprimeNotasAvulsas hands to the callback. Imprime opens the items, prepares the header texts,
 * prints the header and the items, then fills the body text, ISS, total and transport boxes of the
 * last sheet. The base class ItensMoldura runs the item area and comes back through LinhaItem,
 * FechaFolha and AbreFolha for what is particular to this form. The query holder is shared by all
 * notes of the job, while the header texts belong to one note.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Darvimo.h"

#include <string>
#include <vector>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"

namespace velta::printing {

namespace {

// The note's ISS (tax type 11): its base and amount.
const char* const kIss =
    "SELECT ts.base_calculo, ts.valor_imposto imposto_debitado\n"
    " FROM velta_fis.tributacao_saida ts\n"
    "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida\n"
    "  AND ts.tipo_imposto = 11";

// Nineteen rows from row 18 end at row 36, which keeps the items clear of the body text that
// Imprime starts at row 38.
const LayoutMoldura kMoldura = [] {
    LayoutMoldura l;
    l.capacidade = 19;
    l.primeiraLinha = 18;
    l.larguraDescricao = 40;
    l.colunaDescricao = 14;
    l.colunaObservacao = 5;
    l.observacaoSemAcentos = true;
    l.colunaDeTransporte = 28;
    return l;
}();

// Marks for the ISS, total and transport boxes of a sheet that is closed before the note ends;
// Imprime writes the real figures in these boxes after the last item.
const std::vector<TextoFixo> kAsteriscos = {{43, 2, std::string(10, '*')},
                                            {43, 19, std::string(10, '*')},
                                            {43, 72, std::string(19, '*')},
                                            {46, 2, std::string(40, '*')},
                                            {46, 56, "*"},
                                            {46, 59, std::string(10, '*')},
                                            {46, 76, std::string(12, '*')},
                                            {48, 2, std::string(40, '*')},
                                            {48, 50, std::string(21, '*')},
                                            {48, 73, "**"},
                                            {48, 76, std::string(13, '*')},
                                            {50, 2, std::string(7, '*')},
                                            {50, 12, std::string(7, '*')},
                                            {50, 70, std::string(10, '*')},
                                            {50, 85, std::string(10, '*')}};

// Holds the state of a single note, so a new object is made for each one and nothing of the header
// carries over to the next.
class NotaDarvimo : public ItensMoldura {
public:
    NotaDarvimo(textprint::TextPrinter& rd, db::Query& nota, double numero,
                ConsultasDaNota& consultas)
        : ItensMoldura(rd, nota, numero, kMoldura, &consultas) {}

    // The order matters: MontaCabecalho must run before Cabecalho and before Itens, because a new
    // sheet opened among the items prints the header again from cabecalho_.
    void Imprime() {
        AbreItens();
        MontaCabecalho();
        Cabecalho();
        Itens();
        // At most four pieces of 90 characters take rows 38 to 41, so the text ends above the ISS
        // row at 43.
        int linha = 38;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), 90, 4))
            rd_.Imp(linha++, 5, RetiraAcentos(t));
        // A note without ISS has no row here; Eof is then true at once and both boxes get a zero
        // amount instead of a read from an empty result.
        const db::Query& iss = consultas_->Abre("Q_Iss", nota_, kIss, "sequencial_nota_saida");
        rd_.ImpCampo(43, 6,
                     Valor(iss.Eof() ? rtl::Currency()
                                     : rtl::CurrencyOf(iss.FieldByName("base_calculo").Value())));
        rd_.ImpCampo(
            43, 21,
            Valor(iss.Eof() ? rtl::Currency()
                            : rtl::CurrencyOf(iss.FieldByName("imposto_debitado").Value())));
        rd_.ImpCampo(43, 75, Valor(nota_.FieldByName("VALOR_TOTAL")));
        rd_.Imp(46, 2, RetiraAcentos(Texto("RAZAO_SOCIAL_TRANSPORTADORA")));
        rd_.Imp(46, 56, Texto("TIPO_FRETE"));
        rd_.Imp(46, 59, Texto("PLACA_VEICULO"));
        rd_.Imp(46, 77, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(48, 2, RetiraAcentos(Texto("ENDERECO_TRANSPORTADORA")));
        rd_.Imp(48, 50, RetiraAcentos(Texto("CIDADE_TRANSPORTADORA")));
        rd_.Imp(48, 73, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(48, 77, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(50, 6, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(50, 15, Texto("ESPECIE_VOLUMES"));
        // Three decimals with no forced digit before them: 12.5 prints with 500 after the decimal
        // mark, and 0.5 starts with the mark itself.
        rd_.ImpCampo(50, 71,
                     rtl::FormatFloat("###.000", nota_.FieldByName("PESO_BRUTO").AsFloat()));
        rd_.ImpCampo(50, 86,
                     rtl::FormatFloat("###.000", nota_.FieldByName("PESO_LIQUIDO").AsFloat()));
        if (!lote_)
            ImprimeAdicionais42(rd_, nota_, 52, 2, 41, true);
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }

    // The header's texts, read and cleaned once a note: every sheet of the
    // note prints the same (the state registration formatted by the
    // database from the note's own columns included).
    void MontaCabecalho() {
        // The cut at 25 letters from column 2 ends the description at column 26, before the
        // operation code at column 30.
        cabecalho_ = {{8, 2, RetiraAcentos(rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25))},
                      {8, 30, Texto("CODIGO_NATUREZA_OPERACAO")},
                      {11, 2, RetiraAcentos(Texto("NOME_CLIENTE"))},
                      {11, 62, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"))},
                      {11, 85, Data(nota_, "DATA_EMISSAO")},
                      {13, 2, RetiraAcentos(Texto("ENDERECO_CLIENTE"))},
                      {13, 53, RetiraAcentos(Texto("BAIRRO_CLIENTE"))},
                      {13, 71, Texto("CEP_CLIENTE")},
                      {13, 85, Data(nota_, "DATA_SAIDA")},
                      {15, 2, RetiraAcentos(Texto("CIDADE_CLIENTE"))},
                      {15, 39, Texto("FONE_CLIENTE")},
                      {15, 58, Texto("UF_CLIENTE")},
                      {15, 63, InscricaoCliente(nota_, consultas_)}};
    }

    // On every sheet of the note, with the time it is printed.
    void Cabecalho() {
        ImprimeTextos(rd_, cabecalho_);
        // Read from the clock on each call and kept out of cabecalho_, so a later sheet shows its
        // own time; nn is the mask for minutes.
        rd_.Imp(15, 86, rtl::FormatDateTime("hh:nn:ss", rtl::Now()));
    }

    void LinhaItem(CamposPorNome& item, int linha) override {
        // The mask keeps at least three whole digits and drops unused decimals: 2.5 becomes 002
        // followed by the decimal mark and a 5.
        rd_.ImpCampo(linha, 57,
                     RetRec(rtl::FormatFloat("00#.###", item("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(linha, 69,
                     RetRec(rtl::FormatFloat("###,##0.0000", item("VALOR_UNITARIO").AsFloat()), 8));
        rd_.ImpCampo(linha, 81, RetRec(Valor(item("VALOR_TOTAL")), 10));
    }
    void FechaFolha() override { ImprimeTextos(rd_, kAsteriscos); }
    // The base class opens the next sheet through here, which is how the whole header gets
    // repeated above the remaining items.
    void AbreFolha() override { Cabecalho(); }

    // Row, column and text of each header entry; empty until MontaCabecalho has run for the note.
    std::vector<TextoFixo> cabecalho_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_darvimo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = "";
    consulta.propriedadeAgricola = true;
    NumeroNotaAvulsa regra;
    regra.numeraSempre = true;
    regra.seisDigitos = true;
    regra.marcaUf = true;
    regra.dialogo = false;
    regra.setup = true;
    // The lines per inch come from the component's own setting, while the page size and the pitch
    // are fixed by the form.
    PaginaNotaAvulsa pagina{66, 166, velta::textprint::Pitch::S12cpp, RDprint.TamanhoQteLPP};
    // Lives outside the callback so that all notes of the job use the same holder; the callback
    // takes it by reference and must therefore run before this function returns.
    ConsultasDaNota consultas;
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaDarvimo(RDprint, nota, numero, consultas).Imprime();
                        });
}
