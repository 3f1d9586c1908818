/*
 * Prints the chosen notes on the Quessado form, all in one job. Imprime selects the notes, opens
 * the printer and lets TrabalhoUnico call ImprimeNota for each. A note is numbered first and then
 * printed from top to bottom, with linha_ passed on from items to discount, observations, fiscal
 * block and closing lines, so the order of these steps cannot change. The parameters and freight
 * queries of the screen decide which columns and blocks appear.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Quessado.h"

#include <algorithm>
#include <string>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida_camdex/TrabalhoUnico.h"

namespace velta::printing {
namespace {

using textprint::Style;

constexpr const char* kMascara = "###,###,##0.00";
constexpr const char* kMascaraResumo = "#,###,##0.00";
constexpr int kPrimeiraLinhaItem = 28;
constexpr int kColunaObservacao = 9;
// Used twice: Desconto prints its labels here, and Observacao measures against it to keep long
// text out of the block.
constexpr int kColunaDesconto = 121;

// The ICMS base of a note of company 6 with ICMS debited.
const char* const kBaseIcmsEmpresa6 =
    "SELECT *\n"
    "  FROM(SELECT SUM(base_calculo) base_calculo,\n"
    "              SUM(t.valor_imposto) imposto_debitado\n"
    "         FROM velta_mat.nota_saida n,\n"
    "              velta_fis.tributacao_saida t\n"
    "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida\n"
    "          AND t.tipo_imposto          = 1\n"
    "          AND n.codigo_empresa        = 6\n"
    "          AND n.sequencial_nota_saida = :sequencial_nota_saida\n"
    ")WHERE imposto_debitado > 0";

// The rate is turned into Currency first, so the calculation is not done in floating point. A rate
// of 12 on 200.00 gives 24.00.
rtl::Currency Percentual(double percentual, rtl::Currency valor) {
    return valor.Percent(rtl::Currency::FromDouble(percentual));
}

// One object prints the whole run. Fields such as linha_, ipi_, frete_ and the discount rows are
// set again for each note, while metodo_ and responsavel_ are read once and hold for all.
class NotaQuessado {
public:
    explicit NotaQuessado(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()) {}

    void Imprime() {
        metodo_ = ValorConfiguracao("calculo_faturamento").AsString();
        SelecionaNotasChave0(f_);
        // With nothing selected the method ends before the printer dialog, so no job is opened and
        // no number is taken.
        if (nota_.IsEmpty()) {
            nota_.Close();
            return;
        }
        // The printer dialog picks the printer: a preview takes none.
        if (!rd_.OpcoesPreview.Preview && !f_.PrintDialog1.Execute())
            return;
        // The parameters of the console's company, as they stand now.
        AbreParametrosEFrete(f_, rtl::Variant());
        responsavel_ = ValorConfiguracaoVelta("QUESSADO_RESPONSAVEL_ICMS");
        // The form as the screen designs it, whatever page a layout printed
        // before on the same component left: the stub's number is on row 68.
        rd_.TamanhoQteLinhas = 72;
        rd_.TamanhoQteColunas = 170;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Seis;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        // Opened once for all the notes, after the page size has been set.
        rd_.Abrir();
        TrabalhoUnico trabalho(f_, rd_, base_);
        // Points to a local object and is good only while Imprime runs. Numera needs it, so it is
        // set before the first note is printed.
        trabalho_ = &trabalho;
        trabalho.Imprime(nota_, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    rtl::Variant Campo(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    static std::string Direita(double numero, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(rtl::Currency valor, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatCurr(mascara, valor), largura);
    }
    // A closed or empty query counts as 0, so a missing switch reads as off and a missing rate as
    // nothing. A missing PERCENTUAL_BASE therefore leads BlocoFiscal to the ICMS summary.
    static double Parametro(const db::Query& q, const char* campo) {
        return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).AsFloat() : 0;
    }
    // Without an argument this is the number of the note being printed, with zeros up to six
    // digits; with a field name the overload above reads the note's row.
    std::string Numero() const { return rtl::FormatFloat("000000", numero_); }

    // A note printed before keeps its number and stores nothing; else the
    // next number under the lock, or the typed one, stored with the mark.
    void Numera() {
        if (Texto("SITUACAO") == "I") {
            numero_ = Numero("NOTA_SAIDA");
            return;
        }
        // With 0 the program picks the number itself and shows it on the screen. With any other
        // value the screen's number is the one to use.
        if (f_.controla_formulario == 0) {
            numero_ = trabalho_->ProximoNumero(Numero("CODIGO_EMPRESA"));
            f_.numero_nota_inicial = numero_;
        } else {
            numero_ = f_.numero_nota_inicial;
            // The typed number is checked before Grava is called, and the note's own sequence key
            // goes along with the check.
            trabalho_->RecusaDigitadoJaUtilizado(
                numero_, Numero("CODIGO_EMPRESA"), Campo("SERIE_CATEGORIA"),
                Campo("ESPECIE_CATEGORIA"), Numero("SEQUENCIAL_NOTA_SAIDA"));
        }
        db::Params p;
        p.CreateParam("nota").SetAsFloat(numero_);
        p.CreateParam("empresa").SetValue(Campo("CODIGO_EMPRESA"));
        p.CreateParam("sequencial_pedido").SetValue(Campo("SEQUENCIAL_PEDIDO"));
        p.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        p.CreateParam("serie").SetValue(Campo("SERIE_CATEGORIA"));
        p.CreateParam("especie").SetValue(Campo("ESPECIE_CATEGORIA"));
        // The update's text is kept in the screen's query, so the parameter names created above
        // have to match the ones written there.
        const std::string marca = f_.Q_Atualiza_NotaC.SQL().Text();
        // The text and the parameters are copied into the callback, so it does not rely on the
        // locals of Numera. The update goes through ExecutaSemCommit, which leaves the commit to
        // be made elsewhere.
        trabalho_->Grava(numero_,
                         [this, marca, p]() mutable { trabalho_->ExecutaSemCommit(marca, p); });
        // Moves a typed number on for the next note: after 500 comes 501. A reprint has already
        // returned above and uses up no number.
        if (f_.controla_formulario > 0)
            f_.numero_nota_inicial = f_.numero_nota_inicial + 1;
    }

    void ImprimeNota() {
        // No row printed here is 0, so this means "no block". Without the reset, the observations
        // would still give way to the discount block of the note before.
        blocoDe_ = blocoAte_ = 0;
        Numera();
        // Read from the parameters Imprime opened, or from those reopened for the note before. It
        // must be known before Itens and Totais, which place their columns by it.
        ipi_ = Parametro(f_.Q_Parametros, "IMPRIME_IPI_NOTA") == 1;
        Cabecalho();
        const int itens = Itens();
        if (Numero("DESCONTO_PROMOCIONAL") > 0)
            Desconto(itens);
        // Picks the first row for observations. Five items give row 39 and fourteen give 41, which
        // the maximum below raises to 42. With exactly ten the row stays where items or discount
        // left it: 38, or 41 after a discount.
        if (itens <= 12 && itens != 10)
            linha_ = 39;
        else if (itens > 12)
            linha_ = 41;
        // Never over the last items.
        linha_ = std::max(linha_, kPrimeiraLinhaItem + itens);
        Observacoes();
        // Opened again now that Itens has found this note's freight type, because BlocoFiscal
        // takes the freight rate from Q_Frete.
        AbreParametrosEFrete(f_, tipoFrete_);
        for (db::Query* q : {&f_.Q_PesoNota, &f_.Q_PesquisaEmpresa}) {
            q->Close();
            q->ParamByName("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        }
        f_.Q_PesoNota.Open();
        // This query needs a second parameter, the company, which is why it is opened separately
        // after the loop.
        f_.Q_PesquisaEmpresa.ParamByName("codigo_empresa").SetValue(Campo("CODIGO_EMPRESA"));
        f_.Q_PesquisaEmpresa.Open();
        // The freight and the soap-trade switch are set here because Totais and the blocks after
        // it read them.
        frete_ = Quantia("FRETE");
        soap_ = RamoAtividadeEmpresa(Numero("CODIGO_EMPRESA")) == "SOAP";
        Totais();
        BlocoFiscal();
        Fecho();
    }

    void Cabecalho() {
        const double tipoNota = Parametro(f_.Q_Parametros, "IMPRIME_TIPO_NOTA");
        // Two of the parameter's values, 1 and 3, put the mark on this form.
        if (tipoNota == 1 || tipoNota == 3)
            rd_.Imp(8, 105, "XX");
        rd_.ImpCampo(7, 148, Numero(), Style::expandido);
        rd_.ImpF(14, 5, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.Imp(14, 48, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(17, 5, Texto("NOME_CLIENTE"));
        rd_.Imp(17, 115, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(17, 150, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(19, 5, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(19, 85, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(19, 128, Texto("CEP_CLIENTE"));
        rd_.Imp(19, 150, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(21, 5, Texto("CIDADE_CLIENTE"));
        rd_.Imp(21, 70, Texto("FONE_CLIENTE"));
        rd_.Imp(21, 98, Texto("UF_CLIENTE"));
        // Only a customer of type "J" has the registration printed; every other type is shown as
        // exempt.
        rd_.Imp(21, 120,
                Texto("TIPO_PESSOA") == "J" ? Texto("INSCRICAO_ESTADUAL_CLIENTE") : "ISENTO");
        if (Parametro(f_.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
            rd_.Imp(24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
    }

    // One line per item from line 28, no page break; the number of items.
    int Itens() {
        item_.Close();
        // These two methods bring in their own item query. For the others the query keeps the text
        // it already has.
        if (metodo_ == "METODO_C" || metodo_ == "METODO_F")
            item_.SQL().SetText(f_.Q_Item_Nota_MetodoC.SQL().Text());
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        rd_.Imp(26, 65, "NCM");
        linha_ = kPrimeiraLinhaItem;
        int itens = 0;
        tipoFrete_ = rtl::Variant();
        totalProdutos_ = rtl::Currency();
        // Row and count advance together, so after the loop linha_ is 28 plus the number of items,
        // the first free row.
        for (item_.First(); !item_.Eof(); item_.Next(), ++linha_, ++itens) {
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            // Assigned, not added up: the value of the last row is what Desconto prints as the
            // subtotal.
            totalProdutos_ = ItemQuantia("TOTAL_PRODUTOS");
            const int l = linha_;
            rd_.ImpCampo(l, 5, Direita(ItemNumero("CODIGO_PRODUTO"), 7, "#######"));
            rd_.Imp(l, 15, rtl::Copy(Item("DESCRICAO"), 1, 40));
            rd_.ImpCampo(l, 60, AlinhaDireita(Item("CODIGO_NCM"), 8));
            // With IPI on, the columns from the weight on move left to make room for two more. The
            // ICMS rate at 142 has six characters up to 147, the IPI rate follows at 148, and the
            // IPI value at 154.
            rd_.ImpCampo(l, ipi_ ? 70 : 77,
                         Direita(ItemNumero("PESO_LIQUIDO"), 12, "#,###,###.000"));
            rd_.Imp(l, ipi_ ? 86 : 92, Item("CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(l, ipi_ ? 92 : 97, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3));
            rd_.ImpCampo(l, ipi_ ? 95 : 105, Direita(ItemNumero("QUANTIDADE"), 7, "00#.###"));
            rd_.ImpCampo(l, ipi_ ? 103 : 121, Direita(ItemNumero("VALOR_UNITARIO"), 10));
            rd_.ImpCampo(l, ipi_ ? 127 : 147, Direita(ItemQuantia("TOTAL_ITEM"), 10));
            rd_.ImpCampo(l, ipi_ ? 142 : 159,
                         rtl::FormatFloat("##0.00", ItemNumero("ALIQUOTA_ICMS")));
            if (ipi_) {
                rd_.ImpCampo(l, 148, rtl::FormatFloat("##0.00", ItemNumero("ALIQUOTA_IPI")));
                rd_.ImpCampo(l, 154, Direita(ItemQuantia("VALOR_IPI"), 8, "##0.00"));
            }
        }
        return itens;
    }

    // The block's first row by the item count, below the last item when the
    // items reach it.
    void Desconto(int itens) {
        // On entry linha_ is 28 plus the items. Five items give 33, so the block starts on the
        // fixed row 35; eight give 36, which wins over 35; eleven give 39, which wins over 36.
        const int r = std::max(itens == 11 || itens == 12 ? 36
                               : itens < 10               ? 35
                               : itens > 12               ? 37
                                                          : linha_,
                               linha_);
        // Observacao tests against these two rows, both of which belong to the block.
        blocoDe_ = r;
        blocoAte_ = r + 3;
        const double percentualDesconto = Numero("DESCONTO_PROMOCIONAL");
        rd_.Imp(r, kColunaDesconto, "SUBTOTAL.........: ");
        rd_.ImpCampo(r, 147, Direita(totalProdutos_, 10));
        rd_.ImpCampo(r + 1, kColunaDesconto,
                     "DESCONTO (" + rtl::FormatFloat("##0.00", percentualDesconto) + "%) :");
        rd_.ImpCampo(r + 1, 147, Direita(Percentual(percentualDesconto, totalProdutos_), 10));
        rd_.Imp(r + 2, 147, "................. ");
        rd_.Imp(r + 3, kColunaDesconto, "VALOR TOTAL......: ");
        // The total comes from the note itself and is not worked out from the subtotal and
        // discount printed above.
        rd_.ImpCampo(r + 3, 147, Direita(Quantia("VALOR_TOTAL"), 10));
        linha_ = r + 3;
    }

    void Observacoes() {
        AbreObservacoes(f_);
        // The body observation goes first and in wider chunks than the others. All of them share
        // linha_, so each begins where the last one ended.
        if (!nota_.FieldByName("OBSERVACOES_CORPO").IsNull())
            Observacao(Texto("OBSERVACOES_CORPO"), 150);
        db::Query& obs = f_.Q_Observacao;
        for (obs.First(); !obs.Eof(); obs.Next())
            Observacao(obs.FieldByName("OBSERVACAO").AsString(), 139);
    }

    // An observation in up to three chunks of `largura` at column 9 from the
    // current row; a chunk that would reach the discount block's column on
    // one of its rows goes below the block.
    void Observacao(const std::string& texto, int largura) {
        const std::string umaLinha = TextoEmUmaLinha(texto);
        for (int parte = 0; parte < 3; ++parte) {
            // Copy counts from 1, so chunks of 139 start at 1, 140 and 279, and what lies beyond
            // character 417 is not printed.
            const std::string trecho = rtl::Copy(umaLinha, parte * largura + 1, largura);
            if (trecho.empty())
                continue;
            // From column 9, a chunk of 112 characters ends at 120 and may stand beside the block;
            // one of 113 would touch column 121. With eleven items and a discount the block fills
            // rows 39 to 42, so a long first chunk goes to row 43.
            if (linha_ >= blocoDe_ && linha_ <= blocoAte_ &&
                kColunaObservacao + rtl::Length(trecho) > kColunaDesconto)
                linha_ = blocoAte_ + 1;
            // The row advances only when something was printed, so empty chunks leave no gap.
            rd_.Imp(linha_++, kColunaObservacao, trecho);
        }
    }

    void Totais() {
        auto valor = [this](const char* campo) {
            return rtl::FormatCurr(kMascara, Quantia(campo));
        };
        if (!nota_.FieldByName("OBSERVACOES").IsNull())
            rd_.Imp(43, 45, Texto("OBSERVACOES"));
        // When tax was substituted, the note's own base and ICMS are shown as zero. A company in
        // the soap trade is exempt from this and keeps its figures.
        const bool substituicao = Quantia("BASE_ICMS_SUBSTITUICAO") > rtl::Currency() && !soap_;
        rd_.ImpCampo(45, 26, substituicao ? "0,00" : valor("BASE_ICMS"));
        // The tax needs two conditions: no substitution, and the note set to show ICMS separately.
        rd_.ImpCampo(45, 60,
                     !substituicao && Numero("DESTACA_ICMS") == 1 ? valor("IMPOSTO_ICMS") : "0,00");
        rd_.ImpCampo(45, 85, valor("BASE_ICMS_SUBSTITUICAO"));
        rd_.ImpCampo(45, ipi_ ? 116 : 120, valor("IMPOSTO_ICMS_SUBSTITUICAO"));
        rd_.ImpCampo(45, 148, valor("TOTAL_PRODUTOS"));
        // The freight box is filled only for notes with CATEGORIA_SEROSA 1, though frete_ is also
        // used in the fiscal block.
        rd_.ImpCampo(47, 26,
                     Numero("CATEGORIA_SEROSA") == 1 ? rtl::FormatCurr(kMascara, frete_) : "0,00");
        rd_.Imp(47, 60, "0,00");
        rd_.ImpCampo(47, 85, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(47, ipi_ ? 116 : 120, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(47, 148, valor("VALOR_TOTAL"));
        rd_.Imp(50, 9, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(50, 94, Texto("TIPO_FRETE"));
        rd_.ImpF(50, 103, Texto("PLACA_VEICULO"), Style::comp12);
        rd_.Imp(50, 138, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(52, 9, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(52, 79, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(52, 124, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(52, 138, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(54, 20, Texto("QUANTIDADE_VOLUMES"));
        const std::string especie = Texto("ESPECIE_VOLUMES");
        rd_.Imp(54, 34, rtl::Trim(especie).empty() ? "DIVERSOS" : especie);
        rd_.ImpCampo(54, 130, rtl::FormatFloat("###.000", Numero("PESO_BRUTO")));
        // The weight from Q_PesoNota is preferred. If that query has no row or gives zero, the
        // note's own net weight is printed.
        const double peso = Parametro(f_.Q_PesoNota, "PESO_LIQUIDO");
        rd_.ImpCampo(54, 152,
                     rtl::FormatFloat("###.000", peso > 0 ? peso : Numero("PESO_LIQUIDO")));
    }

    // The ICMS summary by operation, or the transport-service block.
    void BlocoFiscal() {
        // This percentage selects the block: 0 prints the ICMS summary, a negative value nothing,
        // and a positive one the transport service, provided freight printing is on.
        const double percentual = Parametro(f_.Q_Parametros, "PERCENTUAL_BASE");
        const bool imprimeFrete = Parametro(f_.Q_Parametros, "IMPRIME_FRETE_NOTA") == 1;
        const double aliquotaFrete = Parametro(f_.Q_Frete, "ALIQUOTA_ICMS");
        const bool serosa = Numero("CATEGORIA_SEROSA") == 1;
        if (percentual == 0) {
            rd_.Imp(57, 10,
                    "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
            linha_ = 57;
            db::Query& resumo = f_.Q_Resumo;
            resumo.Close();
            resumo.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
            resumo.Open();
            const bool comFrete = imprimeFrete || serosa;
            const bool descontaFrete =
                comFrete && !(Numero("CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
            const rtl::Currency icmsFrete = Percentual(aliquotaFrete, frete_);
            for (resumo.First(); !resumo.Eof(); resumo.Next()) {
                auto campo = [&resumo](const char* nome) {
                    return rtl::CurrencyOf(resumo.FieldByName(nome).Value());
                };
                // Advanced before printing, so the first operation stands on row 58, under the
                // title, and linha_ ends on the last row used.
                ++linha_;
                rd_.ImpCampo(
                    linha_, 10,
                    AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
                rd_.ImpCampo(
                    linha_, 19,
                    Direita(campo("BASE_CALCULO") - (descontaFrete ? frete_ : rtl::Currency()), 12,
                            kMascaraResumo));
                rd_.Imp(linha_, 32,
                        AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
                rd_.ImpCampo(linha_, 57,
                             Direita(campo("IMPOSTO_DEBITADO") -
                                         (descontaFrete ? icmsFrete : rtl::Currency()),
                                     12, kMascaraResumo));
                rd_.ImpCampo(linha_, 74,
                             rtl::FormatFloat("##0.00", resumo.FieldByName("ALIQUOTA").AsFloat()));
            }
            // Without a freight line the summary ends here, with linha_ already right for Fecho.
            if (!comFrete)
                return;
            ++linha_;
            rd_.Imp(linha_, 10, "Base Cálculo FRETE:");
            rd_.ImpCampo(linha_, 30, Direita(frete_, 9, "##,##0.00"));
            rd_.Imp(linha_, 42, "Valor ICMS Frete:");
            rd_.ImpCampo(linha_, 58, Direita(icmsFrete, 9, "##,##0.00"));
            rd_.Imp(linha_, 67, " Aliq:");
            rd_.ImpCampo(linha_, 74, rtl::FormatFloat("##0.00", aliquotaFrete));
            return;
        }
        if (percentual < 0 || !imprimeFrete)
            return;
        rd_.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        linha_ = 58;
        rd_.ImpCampo(58, 10, "VALOR DA PRESTACAO R$        " + Direita(frete_, 12, kMascaraResumo));
        const db::Query& estados = f_.Q_PesquisaEmpresa;
        if (!estados.IsEmpty() && estados.FieldByName("UF_EMPRESA").AsString() !=
                                      estados.FieldByName("UF_NOTA").AsString()) {
            // The retained tax is worked out on the reduced base. Freight of 100.00 with 80
            // percent gives a base of 80.00, and a rate of 12 then gives 9.60.
            const rtl::Currency base = Percentual(percentual, frete_);
            rd_.ImpCampo(59, 10,
                         "BASE DE CALCULO    R$        " + Direita(base, 12, kMascaraResumo));
            rd_.ImpCampo(60, 10,
                         "ICMS A SER RETIDO  R$        " +
                             Direita(Percentual(aliquotaFrete, base), 12, kMascaraResumo));
            linha_ = 60;
        }
        // The responsible party's line falls on row 61 between different states and on 59
        // otherwise.
        ++linha_;
        const bool fob = f_.Q_Nota_Fiscal.FieldByName("TIPO_FRETE").AsString() == "F";
        // For freight type "F" a blank is printed, but the row is used up all the same, so the
        // closing lines do not move.
        rd_.Imp(linha_, 10, fob ? " " : responsavel_);
    }

    void Fecho() {
        db::Params p;
        p.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        // The query returns a row only for company 6 with debited tax above zero. Otherwise no
        // line is printed and linha_ stays put. The first column, values[0], is the base.
        if (const auto base = framework::FirstRow(kBaseIcmsEmpresa6, p))
            rd_.ImpCampo(++linha_, 10,
                         "BASE ICMS(R$ " +
                             rtl::FormatFloat("##,###,##0.00", base->values[0].AsFloat()) + ")");
        if (soap_) {
            rd_.Imp(linha_ + 1, 10,
                    "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
            rd_.Imp(linha_ + 2, 10,
                    "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
            rd_.Imp(linha_ + 3, 10, "DO RICMS.");
            // The three lines above count from the old linha_, so it is moved past them only here.
            linha_ += 3;
        }
        rd_.Imp(++linha_, 10,
                "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
        ++linha_;
        rd_.Imp(linha_, 10, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
        // The label is 13 characters long from column 10, so the order number starts at 23 and has
        // ten characters before this column.
        rd_.Imp(linha_, 33, " - " + Texto("SEQUENCIAL_REGIAO_VENDA"));
        rd_.Imp(linha_, 38, " - " + Data(nota_, "DATA_PEDIDO"));
        if (Numero("CODIGO_EMPRESA") == 60)
            rd_.Imp(69, 115, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
        // The number is repeated in expanded type at the fixed row of the stub, whatever row the
        // closing lines have reached.
        rd_.ImpCampo(68, 107, Numero(), Style::expandido);
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    // Null until Imprime sets it, and not valid after Imprime returns.
    TrabalhoUnico* trabalho_ = nullptr;
    std::string metodo_, responsavel_;
    double numero_ = 0;
    rtl::Currency frete_, totalProdutos_;
    int linha_ = 0;
    // The rows of the discount block (none: 0).
    int blocoDe_ = 0, blocoAte_ = 0;
    bool ipi_ = false, soap_ = false;
    rtl::Variant tipoFrete_;
};

}  // namespace
}  // namespace velta::printing

void impressao_nota_saida_quessado(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::NotaQuessado(**F_Nota_Faturada).Imprime();
}

// The untyped pointer must be the address of the screen's form pointer, because it is dereferenced
// twice before printing starts.
void ex_impressao_nota_saida_quessado(void* F_Nota_Faturada) {
    impressao_nota_saida_quessado(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
