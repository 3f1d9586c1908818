/*
 * Prints the Quessado invoice form at fixed line and column positions. The entry function at the
 * end hands the query, numbering and page settings to ImprimeNotasAvulsas, whose callback builds a
 * NotaQuessado for a note and runs Imprime. Imprime first loads the company's parameters and two
 * further fields of the note, because the header, the column choice and the foot depend on them.
 * It then opens the items, prints the header and lets the ItensMoldura base lay out the item
 * lines, with LinhaItem, FechaFolha and AbreFolha as its hooks. Remarks, totals and the foot
 * follow once the items are done, so they land on the last sheet.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quessado.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"

namespace velta::printing {

namespace {

using textprint::Style;

// kParametros and kNota carry the same mark written out, since a string literal cannot be joined
// with this pointer; a change here has to be made there too.
const char* const kTag = "/*PRG# 4453*/";

// The bind name is also the note's field name: AbreDaNota gets "CODIGO_EMPRESA" and needs both to
// match.
const char* const kParametros =
    " SELECT /*PRG# 4453*/ IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE,"
    " IMPRIME_FRETE_NOTA FROM VELTA_VEN.PARAMETROS\n"
    "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// ALIQUOTA_FRETE serves ServicoDeTransporte, and ID_PROPRIEDADE_RURAL decides the "ISENTO" in the
// header.
const char* const kNota =
    "SELECT /*PRG# 4453*/ ALIQUOTA_FRETE, ID_PROPRIEDADE_RURAL FROM VELTA_MAT.NOTA_SAIDA\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";

// The ICMS base of a note of company 6 that debits ICMS.
const char* const kBaseEmpresa6 =
    "SELECT * FROM (SELECT SUM(t.base_calculo) base_calculo,"
    " SUM(t.valor_imposto) imposto_debitado\n"
    "  FROM velta_mat.nota_saida n, velta_fis.tributacao_saida t\n"
    " WHERE n.sequencial_nota_saida = t.sequencial_nota_saida\n"
    "   AND t.tipo_imposto = 1 AND n.codigo_empresa = 6\n"
    "   AND n.sequencial_nota_saida = :sequencial_nota_saida) WHERE imposto_debitado > 0";

const LayoutMoldura kMoldura = [] {
    LayoutMoldura l;
    l.tag = kTag;
    l.capacidade = 14;
    l.primeiraLinha = 28;
    l.linhaContinuacao = 26;
    // From column 15, 53 characters end at column 67, just short of the weight, which starts at 70
    // when the IPI columns are printed. A wider description would run into it.
    l.larguraDescricao = 53;
    l.trechosDescricao = 4;
    l.colunaDescricao = 15;
    // The body remarks are printed by Observacoes of this class, once the items are done.
    l.observacoes = false;
    l.avancaNaQuebra = true;
    l.colunaDeTransporte = 10;
    l.textoDeTransporte = "DE TRANSPORTE .....  ";
    return l;
}();

// Fills the boxes of a sheet that does not end the note: ten money boxes from the two loops, then
// twelve for carrier and volumes. The latter repeat the positions used in Totais, so a box moved
// there has to move here as well.
const std::vector<TextoFixo> kAsteriscos = [] {
    std::vector<TextoFixo> t;
    for (int linha : {45, 47})
        for (int coluna : {26, 60, 90, 120, 148})
            t.push_back({linha, coluna, "******"});
    const std::vector<TextoFixo> resto = {{50, 9, std::string(16, '*')},
                                          {50, 94, "**"},
                                          {50, 103, std::string(8, '*')},
                                          {50, 138, std::string(8, '*')},
                                          {52, 9, std::string(16, '*')},
                                          {52, 79, std::string(16, '*')},
                                          {52, 122, "***"},
                                          {52, 138, std::string(9, '*')},
                                          {54, 20, "***"},
                                          {54, 34, "*****"},
                                          {54, 130, std::string(7, '*')},
                                          {54, 152, std::string(7, '*')}};
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}();

std::string Direita12(rtl::Currency valor) {
    return AlinhaDireita(rtl::FormatCurr("#,###,##0.00", valor), 12);
}

// Holds the state of a single note. The printer, the note's row and its number live in the base as
// rd_, nota_ and numero_; the fields below are filled by Imprime and mean nothing before it.
class NotaQuessado : public ItensMoldura {
public:
    NotaQuessado(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : ItensMoldura(rd, nota, numero, kMoldura) {}

    // The order matters: Cabecalho reads tipoNota_, documento_ and extra_, and LinhaItem reads
    // ipi_, so these are set before anything is printed.
    void Imprime() {
        AbreDaNota(parametros_, nota_, kParametros, "CODIGO_EMPRESA");
        // A company without a parameters row reads as 0 throughout: no "XX", no IPI columns, and
        // the ICMS table at the foot.
        const auto parametro = [this](const char* campo) {
            return parametros_.Eof() ? 0.0 : parametros_.FieldByName(campo).AsFloat();
        };
        tipoNota_ = parametro("IMPRIME_TIPO_NOTA");
        ipi_ = parametro("IMPRIME_IPI_NOTA") == 1;
        AbreDaNota(extra_, nota_, kNota, "SEQUENCIAL_NOTA_SAIDA");
        // Formatted once and kept, since Cabecalho runs again for each further sheet.
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        AbreItens();
        Cabecalho();
        Itens();
        Observacoes();
        Totais();
        // Both settings are needed for the transport block. A base percentage of 20 with the
        // freight flag at 0 still gives the ICMS table.
        if (parametro("PERCENTUAL_BASE") > 0 && parametro("IMPRIME_FRETE_NOTA") == 1)
            ServicoDeTransporte(parametro("PERCENTUAL_BASE"));
        else
            TabelaIcms();
        int linha = Adicionais();
        db::Params p;
        p.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        // A sum without grouping yields a row even when nothing matched, with null sums. The outer
        // condition of kBaseEmpresa6 drops that row, so FirstRow comes back empty and the line is
        // left out, as for a company other than 6.
        if (const auto base = framework::FirstRow(kBaseEmpresa6, p))
            rd_.ImpCampo(++linha, 10,
                         "BASE ICMS(R$ " +
                             rtl::FormatFloat("##,###,##0.00", base->values[0].AsFloat()) + ")");
        rd_.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
        // Sheets that are carried over get this foot number from FechaFolha; the last sheet gets
        // it here. The mask fills with zeros, 123 giving 000123.
        rd_.ImpCampo(68, 107, rtl::FormatFloat("000000", numero_), Style::expandido);
        if (nota_.FieldByName("CODIGO_EMPRESA").AsFloat() == 60)
            rd_.Imp(69, 115, "Pedido No. - " + Texto("SEQUENCIAL_PEDIDO"));
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    rtl::Variant Campo(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    // Money is read into Currency from the field's value, without the detour through double that
    // Numero takes.
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    // With the IPI columns on, the other columns move left to make room: the item total starts at
    // 127 instead of 147. It depends on ipi_, so it is valid only after Imprime has read the
    // parameters.
    int Coluna(int comIpi, int semIpi) const { return ipi_ ? comIpi : semIpi; }

    // On every sheet of the note.
    void Cabecalho() {
        rd_.ImpCampo(7, 148, rtl::FormatFloat("000000", numero_), Style::expandido);
        // Only note types 1 and 3 get the mark; a missing parameter counts as 0 and leaves the box
        // blank.
        if (tipoNota_ == 1 || tipoNota_ == 3)
            rd_.Imp(8, 105, "XX");
        rd_.ImpF(14, 5, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.Imp(14, 48, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(17, 5, Texto("NOME_CLIENTE"));
        rd_.Imp(17, 115, documento_);
        rd_.Imp(17, 150, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(19, 5, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(19, 85, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(19, 128, Texto("CEP_CLIENTE"));
        rd_.Imp(19, 150, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(21, 5, Texto("CIDADE_CLIENTE"));
        rd_.Imp(21, 70, Texto("FONE_CLIENTE"));
        rd_.Imp(21, 98, Texto("UF_CLIENTE"));
        // A natural person ("F") is exempt only when the note names no rural property. With one,
        // the customer's own state registration is printed, as it is for other kinds of person.
        const bool isento =
            Texto("TIPO_PESSOA") == "F" && extra_.FieldByName("ID_PROPRIEDADE_RURAL").IsNull();
        rd_.Imp(21, 120, isento ? std::string("ISENTO") : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    void LinhaItem(CamposPorNome& item, int l) override {
        // A null product code leaves its column blank; formatted as a number it would not.
        if (!item("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(l, 5, RetRec(rtl::FormatFloat("0", item("CODIGO_PRODUTO").AsFloat()), 8));
        rd_.ImpCampo(l, Coluna(70, 77),
                     RetRec(rtl::FormatFloat("#,###,###.000", item("PESO").AsFloat()), 12));
        rd_.Imp(l, Coluna(86, 92), item("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, Coluna(92, 97), rtl::Copy(item("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        // The mask gives at least three whole digits and no trailing zeros, so 2.5 shows 002
        // before the separator and a single 5 after it. Seven places hold up to 999.999.
        rd_.ImpCampo(l, Coluna(95, 105),
                     RetRec(rtl::FormatFloat("00#.###", item("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(l, Coluna(103, 121), RetRec(Valor(item("VALOR_UNITARIO")), 10));
        rd_.ImpCampo(l, Coluna(127, 147), RetRec(Valor(item("VALOR_TOTAL")), 10));
        rd_.ImpCampo(l, Coluna(142, 159), rtl::FormatFloat("##0.00", item("ICMS").AsFloat()));
        // The three columns meet edge to edge: the ICMS rate takes up to six characters from 142,
        // the IPI rate six from 148, and the IPI amount starts at 154. A wider mask in one would
        // overwrite the next.
        if (ipi_) {
            rd_.ImpCampo(l, 148, rtl::FormatFloat("##0.00", item("IPI").AsFloat()));
            rd_.ImpCampo(l, 154,
                         AlinhaDireita(rtl::FormatFloat("##0.00", item("IPI_VALOR").AsFloat()), 8));
        }
    }
    // Closes a sheet whose items go on to another: the total boxes are voided, since the sums
    // belong to the last sheet, and the number is repeated at the foot.
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        rd_.ImpCampo(68, 107, rtl::FormatFloat("000000", numero_), Style::expandido);
    }
    void AbreFolha() override { Cabecalho(); }

    void Observacoes() {
        // Joined into one line first, because the text is cut by character position and a line
        // break inside it would upset the columns.
        const std::string corpo = TextoEmUmaLinha(Texto("OBSERVACOES_CORPO"));
        if (rtl::Length(corpo) <= 120) {
            rd_.Imp(41, 9, corpo);
            return;
        }
        rd_.Imp(41, 9, rtl::Copy(corpo, 1, 150));
        rd_.Imp(42, 9, rtl::Copy(corpo, 151, 300));
    }

    void Totais() {
        // When the note has a substitution base, its own ICMS base and tax print as 0,00, unless
        // the company's activity is "SOAP". With a substitution base of 500 and a BASE_ICMS of
        // 400, the first box shows 0,00 and the third 500. The activity is looked up only if the
        // base is above zero.
        const bool zerado = Numero("BASE_ICMS_SUBSTITUICAO") > 0 &&
                            RamoAtividadeEmpresa(Numero("CODIGO_EMPRESA")) != "SOAP";
        rd_.ImpCampo(45, 26, zerado ? std::string("0,00") : Valor(Quantia("BASE_ICMS")));
        rd_.ImpCampo(45, 60, zerado ? std::string("0,00") : Valor(Quantia("IMPOSTO_ICMS")));
        rd_.ImpCampo(45, 85, Valor(Quantia("BASE_ICMS_SUBSTITUICAO")));
        rd_.ImpCampo(45, Coluna(116, 120), Valor(Quantia("IMPOSTO_ICMS_SUBSTITUICAO")));
        rd_.ImpCampo(45, 148, Valor(Quantia("TOTAL_PRODUTOS")));
        rd_.ImpCampo(47, 26, Valor(Quantia("FRETE")));
        rd_.Imp(47, 60, "0,00");
        rd_.ImpCampo(47, 85, Valor(Quantia("DESPESAS_ACESSORIAS")));
        rd_.ImpCampo(47, Coluna(116, 120), Valor(Quantia("VALOR_TOTAL_IPI")));
        rd_.ImpCampo(47, 148, Valor(Quantia("VALOR_TOTAL")));
        rd_.Imp(50, 9, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(50, 94, Texto("TIPO_FRETE"));
        rd_.ImpF(50, 103, Texto("PLACA_VEICULO"), Style::comp12);
        rd_.Imp(50, 138, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(52, 9, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(52, 79, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(52, 122, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(52, 138, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(54, 20, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(54, 34, Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(54, 130, rtl::FormatFloat("###.000", Numero("PESO_BRUTO")));
        rd_.ImpCampo(54, 152, rtl::FormatFloat("###.000", Numero("PESO_LIQUIDO")));
    }

    // The freight as a transport service: its base and the ICMS retained,
    // then the firm responsible for it (a setting).
    void ServicoDeTransporte(double percentual) {
        const rtl::Currency frete = Quantia("FRETE");
        // With a freight of 1000 and a percentage of 20 the base is 200. The retained ICMS below
        // is ALIQUOTA_FRETE of that base, not of the freight: at 12 it is 24.
        const rtl::Currency base = frete.Percent(rtl::Currency::FromDouble(percentual));
        rd_.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        rd_.Imp(58, 10, "VALOR DA PRESTACAO R$        " + Direita12(frete));
        rd_.Imp(59, 10, "BASE DE CALCULO    R$        " + Direita12(base));
        rd_.Imp(60, 10,
                "ICMS A SER RETIDO  R$        " +
                    Direita12(base.Percent(
                        rtl::CurrencyOf(extra_.FieldByName("ALIQUOTA_FRETE").Value()))));
        rd_.Imp(61, 10, ValorConfiguracaoVelta("QUESSADO_RESPONSAVEL_ICMS"));
    }

    void TabelaIcms() {
        rd_.Imp(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
        db::Query resumo("Q_Resumo");
        AbreDaNota(resumo, nota_, SqlResumo(kTag), "SEQUENCIAL_NOTA_SAIDA");
        // Each summary row takes one line. The widths keep the columns apart: the code ends at 16,
        // the base runs from 19 to 30, the text from 32 to 53 and the tax from 57 to 68, ahead of
        // the rate at 74.
        int linha = 58;
        for (; !resumo.Eof(); resumo.Next(), ++linha) {
            const auto quantia = [&resumo](const char* c) {
                return rtl::CurrencyOf(resumo.FieldByName(c).Value());
            };
            rd_.ImpCampo(
                linha, 10,
                AlinhaDireita(
                    rtl::FormatFloat("0", resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsFloat()),
                    7));
            rd_.Imp(linha, 19, Direita12(quantia("BASE_CALCULO")));
            rd_.Imp(linha, 32, AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
            rd_.Imp(linha, 57, Direita12(quantia("IMPOSTO_DEBITADO")));
            rd_.ImpCampo(linha, 74,
                         rtl::FormatFloat("##0.00", resumo.FieldByName("ALIQUOTA").AsFloat()));
        }
    }

    // From line 61 in lines of 80, four at most; the line of the last.
    int Adicionais() {
        int linha = 61;
        // Nothing is printed here, yet 61 is returned, so the caller's next line is 62 just as
        // after a single line of text.
        if (nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull())
            return linha;
        const std::vector<std::string> trechos =
            Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS")), 80, 4);
        for (std::size_t i = 0; i < trechos.size(); ++i)
            rd_.Imp(linha + static_cast<int>(i), 1, trechos[i]);
        // The size becomes an int before 1 is taken off, as an unsigned zero would wrap. An empty
        // list thus gives 61 and three pieces give 63.
        return linha + std::max(0, static_cast<int>(trechos.size()) - 1);
    }

    db::Query parametros_{"Q_Parametros"};
    db::Query extra_{"Q_Nota_Frete"};
    double tipoNota_ = 0;
    bool ipi_ = false;
    std::string documento_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_quessado(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    consulta.nomeSemCodigo = false;
    consulta.estendida = true;
    NumeroNotaAvulsa regra;
    regra.numeraComZero = true;
    PaginaNotaAvulsa pagina;
    pagina.mantemPagina = true;
    pagina.preview = true;
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            // The number printed is the one handed to the callback, not a field of
                            // the note. A new object for each note keeps parameters and open
                            // queries from passing to the next one.
                            NotaQuessado(RDprint, nota, numero).Imprime();
                        });
}

// The casts from void* are unchecked: the caller must pass the addresses of a Component and a
// TextPrinter as exactly those types, and RDprint must not be null, since it is dereferenced at
// once.
void ex_impressao_nota_avulsa_quessado(void* owner, void* RDprint) {
    impressao_nota_avulsa_quessado(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
