/*
 * Prints invoices on a form with separate areas for products and services. The entry point sets
 * the query, numbering and page options, then hands ImprimeNotasAvulsas a lambda that builds a
 * NotaGravunel for the note it is given. The base AreasProdutoServico supplies Itens and calls
 * back the overrides that write item lines and change sheets, while Imprime puts header,
 * instalments, observations and totals around it. Positions are a row followed by a column, and
 * linhaProduto_, shared with the base, tells where the observations start.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Gravunel.h"

#include <string>
#include <vector>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

namespace velta::printing {

namespace {

using textprint::Style;

// A SQL comment given to the note query and to the item, instalment and observation queries alike.
const char* const kTag = "/*PRG#7962*/";

const LayoutAreas kAreas = AreasDe27(31, 45);

// Filled field by field in a lambda so that the table can stay const; a field not named here keeps
// its default.
const CabecalhoVelunor kCabecalho = [] {
    CabecalhoVelunor c;
    c.xx = {4, 110};
    c.numero = {4, 155};
    c.estiloNumero = {};
    c.natureza = {11, 2};
    c.cfop = {11, 62};
    c.cliente = {15, 2};
    c.documento = {15, 110};
    c.emissao = {15, 151};
    c.endereco = {17, 2};
    c.bairro = {17, 90};
    c.cep = {17, 130};
    c.saida = {17, 151};
    c.cidade = {20, 2};
    c.fone = {20, 75};
    c.uf = {20, 103};
    c.inscricao = {20, 115};
    return c;
}();

const CaixasAreas kCaixas = [] {
    CaixasAreas c;
    c.baseIcms = {60, 3};
    c.icms = {60, 40};
    c.totalProdutos = {60, 145};
    c.frete = {63, 3};
    c.despesas = {63, 60};
    c.ipi = {63, 110};
    c.total = {63, 145};
    c.transportadora = {67, 2};
    c.tipoFrete = {67, 89};
    c.placa = {67, 105};
    c.cgc = {67, 135};
    c.endereco = {69, 2};
    c.cidade = {69, 75};
    c.uf = {69, 124};
    c.inscricao = {69, 135};
    c.volumes = {72, 6};
    c.especie = {72, 30};
    c.marca = {72, 50};
    c.pesoBruto = {72, 90};
    c.pesoLiquido = {72, 150};
    return c;
}();

// Must stay above kAsteriscos: objects of one source file are initialised in order of definition,
// and the table copies both strings.
const std::string k10(10, '*');
const std::string k20(20, '*');
// Covers the boxes of rows 60 to 72 that kCaixas fills on the last sheet. A box moved in one table
// has to be moved in the other.
const std::vector<TextoFixo> kAsteriscos = {
    {60, 3, k10},  {60, 40, k10},  {60, 77, k10},   {60, 115, k10},  {60, 145, k10},
    {63, 3, k10},  {63, 40, k10},  {63, 77, k10},   {63, 115, k10},  {63, 145, k10},
    {67, 3, k20},  {67, 89, "**"}, {67, 105, k10},  {67, 124, "**"}, {67, 135, k10},
    {69, 3, k20},  {69, 75, k20},  {69, 124, "**"}, {69, 135, k10},  {72, 3, "**"},
    {72, 30, k10}, {72, 45, k10},  {72, 75, k10},   {72, 105, k10},  {72, 150, k10}};

class NotaGravunel : public AreasProdutoServico {
public:
    NotaGravunel(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : AreasProdutoServico(rd, nota, numero, kAreas) {}

    // AbreItens comes first because the items must be open before Itens runs. Observacoes follows
    // Itens since it continues from the product row reached there, and the boxes come last so that
    // their figures land on the final sheet.
    void Imprime() {
        AbreItens(SqlItens(kTag, true, "P"), SqlItens(kTag, true, "S"));
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        Parcelas();
        Itens();
        Observacoes();
        ImprimeCaixasAreas(rd_, nota_, kCaixas);
        const std::string adicionais = TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS"));
        // Two rows of 60 characters: a text of 75 puts 60 on row 82 and 15 on row 83, and anything
        // past 120 is dropped.
        rd_.Imp(82, 26, rtl::Copy(adicionais, 1, 60));
        if (rtl::Length(adicionais) > 60)
            rd_.Imp(83, 26, rtl::Copy(adicionais, 61, 60));
        Rodape();
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }

    // Two to a line from line 25, value before date.
    void Parcelas() {
        db::Query titulos("Q_Parcelas");
        AbreDaNota(titulos, nota_, SqlTitulos(kTag), "SEQUENCIAL_NOTA_SAIDA");
        int i = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next(), ++i) {
            // Even indexes go left and odd ones right: i = 0 and 1 share row 25, i = 2 and 3 share
            // row 26.
            const int linha = 25 + i / 2;
            const bool segundo = i % 2 == 1;
            const char* mascara = (linha > 25 && !segundo) ? "###,##0.00" : "###,###,##0.00";
            rd_.ImpCampo(
                linha, segundo ? 120 : 52,
                AlinhaDireita(rtl::FormatFloat(mascara, titulos.FieldByName("VALOR").AsFloat()),
                              10));
            rd_.Imp(linha, segundo ? 149 : 90, Data(titulos, "data_vencimento"));
        }
    }

    void LinhaProduto(CamposPorNome& campo, int l, const std::string& descricao) override {
        // A null product code leaves its columns empty.
        if (!campo("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(l, 1,
                         RetRec(rtl::FormatFloat("#####", campo("CODIGO_PRODUTO").AsFloat()), 5));
        rd_.Imp(l, 11, rtl::Copy(descricao, 1, 27));
        rd_.ImpCampo(l, 69, RetRec(rtl::FormatFloat("##,###.000", campo("PESO").AsFloat()), 12));
        rd_.Imp(l, 87, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
        rd_.Imp(l, 93, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, 100, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(l, 103, RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(l, 122, RetRec(Valor(campo("VALOR_UNITARIO")), 9));
        rd_.ImpCampo(l, 145, RetRec(Valor(campo("VALOR_TOTAL")), 10));
        rd_.ImpCampo(l, 160, rtl::FormatFloat("#0", campo("ICMS").AsFloat()));
    }
    // Uses column 11, where LinhaProduto starts the description, so that the stretches line up
    // under it.
    void TrechoProduto(int linha, const std::string& trecho) override {
        rd_.Imp(linha, 11, trecho);
    }
    // Only a stretch flagged as segundo has its accented letters replaced; the others print as
    // stored.
    void TrechoServico(int linha, const std::string& trecho, bool segundo) override {
        rd_.ImpF(linha, 8, segundo ? TrocaLetrasAcentuadas(trecho) : trecho, Style::comp12);
    }
    // Closes a sheet that is not the last: asterisks stand in the boxes because the totals are
    // printed only once, by Imprime. The trailer is still needed here, as Imprime prints it just
    // for the final sheet.
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        Rodape();
    }
    // Repeats the header on a continued sheet and adds the server's time; the instalments are not
    // repeated.
    void AbreFolha() override {
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        rd_.Imp(20, 152, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    }
    void Rodape() {
        rd_.Imp(90, 80, Texto("NOME_FANTAZIA"));
        rd_.Imp(90, 132, Texto("PLACA_VEICULO"));
        // Padded with zeros to six digits, so 42 prints as 000042.
        rd_.ImpCampo(90, 151, rtl::FormatFloat("000000", numero_));
    }

    // Below the last product: the body observations in chunks of 150, then
    // each ICMS-group text in chunks of 145.
    void Observacoes() {
        // Each chunk takes one row and moves linhaProduto_ on, so successive texts never share a
        // row. With a width of 150, a text of 320 characters gives rows of 150, 150 and 20. The
        // loop ends once the remainder is blank, so an empty text uses no row.
        const auto emTrechos = [this](const std::string& texto, int largura) {
            for (std::string resto = texto; !rtl::Trim(resto).empty();
                 resto = rtl::Copy(resto, largura + 1))
                rd_.Imp(linhaProduto_++, 1, rtl::Copy(resto, 1, largura));
        };
        emTrechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), 150);
        db::Query observacoes("Q_Observacoes_Icms");
        AbreDaNota(observacoes, nota_, SqlObservacoesIcms(kTag), "sequencial_nota");
        for (; !observacoes.Eof(); observacoes.Next())
            emTrechos(TextoEmUmaLinha(observacoes.FieldByName("OBSERVACAO").AsString()), 145);
    }
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_gravunel(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.setup = true;
    PaginaNotaAvulsa pagina{96, 175, velta::textprint::Pitch::S20cpp,
                            velta::textprint::LinesPerInch::Oito};
    pagina.preview = true;
    pagina.gerenciador = true;
    RDprint.OpcoesPreview.BotaoImprimir = velta::textprint::ButtonState::Ativo;
    // The lambda holds RDprint by reference and makes a new NotaGravunel at each call, so row
    // counters and open items do not pass from one note to the next.
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaGravunel(RDprint, nota, numero).Imprime();
                        });
}

// Both pointers must have been turned into void* from exactly these two types, since the casts
// check and adjust nothing. RDprint is dereferenced and so must not be null.
void ex_impressao_nota_avulsa_gravunel(void* owner, void* RDprint) {
    impressao_nota_avulsa_gravunel(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
