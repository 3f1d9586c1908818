/*
 * Prints the chosen notes through the invoiced-notes screen's own queries and printer, with
 * NotaVardomelense holding the state of one run. Imprime selects the notes and opens the job, and
 * TrabalhoUnico calls ImprimeNota back for the notes. Each note is numbered first, then its item
 * rows are printed, and what they leave behind (the row count, the freight type, the quantity)
 * steers the blocks below them. QuebraEmLinhas wraps the observations and is also open to other
 * callers.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Vardomelense.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida_camdex/TrabalhoUnico.h"

namespace velta::printing {

// Collects characters until the line passes the width, then cuts after the last blank noted and
// carries the rest over. With width 10, "abcd efgh ijkl" reaches 11 characters at the "i", is cut
// after the tenth, and gives "abcd efgh " and "ijkl". The blank stays at the end of the line it
// closes.
std::vector<std::string> QuebraEmLinhas(std::string_view texto, int largura) {
    std::u32string t;
    // Decoded to code points first, so that an accented letter counts as one column and a cut
    // cannot fall inside its bytes. DecodeUtf8 moves pos on.
    for (std::size_t pos = 0; pos < texto.size();)
        t.push_back(rtl::DecodeUtf8(texto, pos));
    auto utf8 = [](std::u32string_view u) {
        std::string s;
        for (char32_t c : u)
            rtl::AppendUtf8(s, c);
        return s;
    };
    std::vector<std::string> linhas;
    std::u32string linha;
    std::size_t quebra = std::u32string::npos;  // after the line's last blank
    char32_t aspas = 0;
    for (char32_t c : t) {
        linha.push_back(c);
        // Inside a quotation blanks are not noted as break points; a blank noted before it opened
        // still is one. Only the mark that opened it closes it, so an apostrophe within double
        // quotes changes nothing.
        if (aspas != 0) {
            if (c == aspas)
                aspas = 0;
        } else if (c == U'"' || c == U'\'') {
            aspas = c;
        } else if (c == U' ' || c == U'\t') {
            quebra = linha.size();
        }
        // The last test waits until something follows the blank, so a cut always leaves a rest to
        // carry over.
        if (static_cast<int>(linha.size()) > largura && quebra != std::u32string::npos &&
            quebra < linha.size()) {
            linhas.push_back(utf8(std::u32string_view(linha).substr(0, quebra)));
            // The cut was at the last blank noted, so the rest holds no break point and the search
            // starts afresh.
            linha.erase(0, quebra);
            quebra = std::u32string::npos;
        }
    }
    // An empty text gives no lines at all, so the caller's row does not move.
    if (!linha.empty())
        linhas.push_back(utf8(linha));
    return linhas;
}

namespace {

constexpr const char* kMascara = "###,###,##0.00";
constexpr const char* kMascaraFiscal = "#,###,##0.00";

// A computed amount of the fiscal block, to the cent of the currency.
rtl::Currency Percentual(double percentual, rtl::Currency valor) {
    return valor.Percent(rtl::Currency::FromDouble(percentual));
}

// Works on references to the screen's queries and printer, so it moves their cursors and must not
// outlive the screen. The fields below them carry values from one step of a note to the next.
class NotaVardomelense {
public:
    explicit NotaVardomelense(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()) {}

    void Imprime() {
        // Read once for the run; Produtos compares it for every note.
        metodo_ = ValorConfiguracao("calculo_faturamento").AsString();
        SelecionaNotasChave0(f_);
        if (nota_.IsEmpty()) {
            nota_.Close();
            return;
        }
        // The printer dialog picks the printer: a preview takes none.
        if (!rd_.OpcoesPreview.Preview && !f_.PrintDialog1.Execute())
            return;
        // The parameters of the console's company, as they stand now.
        AbreParametrosEFrete(f_, rtl::Variant());
        // The form size and pitch are set before Abrir opens the job.
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = 166;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
        rd_.Abrir();
        TrabalhoUnico trabalho(f_, rd_, base_);
        // Points at a local object, so it is good only while Imprime runs; Numera relies on it
        // being set before the first callback.
        trabalho_ = &trabalho;
        trabalho.Imprime(nota_, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    rtl::Variant Campo(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    static std::string Direita(double numero, int largura, const char* mascara = kMascara) {
        return RetRec(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(rtl::Currency valor, int largura, const char* mascara = kMascara) {
        return RetRec(rtl::FormatCurr(mascara, valor), largura);
    }
    // A closed or empty query reads as 0, which the callers take as an option switched off or a
    // rate of zero.
    static double Parametro(const db::Query& q, const char* campo) {
        return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).AsFloat() : 0;
    }

    // A note printed before keeps its number and stores nothing; else the
    // next number under the lock, or the typed one, stored with the mark.
    void Numera() {
        if (Texto("SITUACAO") == "I") {
            numero_ = Numero("NOTA_SAIDA");
            return;
        }
        // With 0 the number comes from ProximoNumero and is copied to the screen. Otherwise the
        // screen's number is used, after RecusaDigitadoJaUtilizado has checked it against the
        // notes of the same company and species.
        if (f_.controla_formulario == 0) {
            numero_ = trabalho_->ProximoNumero(Numero("CODIGO_EMPRESA"));
            f_.numero_nota_inicial = numero_;
        } else {
            numero_ = f_.numero_nota_inicial;
            trabalho_->RecusaDigitadoJaUtilizado(numero_, Numero("CODIGO_EMPRESA"),
                                                 rtl::Variant("1"), Campo("ESPECIE"),
                                                 Numero("SEQUENCIAL_NOTA_SAIDA"));
        }
        db::Params p;
        p.CreateParam("nota").SetAsFloat(numero_);
        p.CreateParam("empresa").SetValue(Campo("CODIGO_EMPRESA"));
        p.CreateParam("sequencial_pedido").SetValue(Campo("SEQUENCIAL_PEDIDO"));
        p.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        // The statement belongs to the screen's query, so the parameter names created above must
        // match the ones in its text. The lambda takes copies of the text and the parameters.
        const std::string marca = f_.Q_Atualiza_Nota.SQL().Text();
        trabalho_->Grava(numero_,
                         [this, marca, p]() mutable { trabalho_->ExecutaSemCommit(marca, p); });
        // Moves on only after Grava returns. Typed as 500, three new notes take 500, 501 and 502;
        // a reprint among them returns earlier and uses up no number.
        if (f_.controla_formulario > 0)
            f_.numero_nota_inicial = f_.numero_nota_inicial + 1;
    }

    // The order matters: the number is needed by the heading and the stub, Produtos sets the
    // freight type and quantity used further down, and the weight query and frete_ must be ready
    // before Totais and BlocoFiscal read them.
    void ImprimeNota() {
        Numera();
        Cabecalho();
        if (Parametro(f_.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
            rd_.Imp(15, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
        const int produtos = Produtos();
        // Items start at row 23, so 10 of them end at row 32 and the observations start at 34; 12
        // end at row 34 and move the start to 35; 13 end at row 35 and move it to 36.
        linha_ = produtos <= 10 ? 34 : produtos <= 12 ? 35 : 36;
        Observacoes();
        // Opened again now that the items have given the freight type; for a note without items it
        // is still null. BlocoFiscal reads both queries.
        AbreParametrosEFrete(f_, tipoFrete_);
        db::Query& peso = f_.Q_PesoNota;
        peso.Close();
        peso.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        peso.Open();
        frete_ = rtl::CurrencyOf(nota_.FieldByName("FRETE").Value());
        Totais();
        BlocoFiscal();
        rd_.ImpCampo(61, 86, rtl::FormatFloat("000000", numero_));
        rd_.Imp(63, 20, Texto("NOME_CLIENTE"));
        rd_.ImpCampo(63, 75, "R$ " + rtl::FormatFloat(kMascara, Numero("VALOR_TOTAL")));
    }

    void Cabecalho() {
        rd_.Imp(2, 61, "XX");
        rd_.ImpCampo(2, 88, rtl::FormatFloat("000000", numero_));
        // 28 characters from column 2 end at column 29, which leaves column 30 blank before the
        // operation code at 31.
        rd_.Imp(7, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
        rd_.Imp(7, 31, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("NOME_ENTIDADE_CLIENTE"));
        rd_.Imp(10, 62, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(10, 86, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 53, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(12, 86, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 37, Texto("FONE_CLIENTE"));
        rd_.Imp(14, 57, Texto("UF_CLIENTE"));
        // The registration is formatted by a database function, which also takes the person type
        // and the state. If no row comes back the field stays blank.
        db::Params p;
        p.CreateParam("inscricao").SetValue(Campo("INSCRICAO_ESTADUAL_CLIENTE"));
        p.CreateParam("tipo_pessoa").SetValue(Campo("TIPO_PESSOA"));
        p.CreateParam("uf").SetValue(Campo("UF_CLIENTE"));
        const auto inscricao = framework::FirstRow(
            "Select velta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
            "INSCRICAO_ESTADUAL_CLIENTE From DUAL",
            p);
        if (inscricao)
            rd_.Imp(14, 62, inscricao->values[0].AsString());
    }

    // One line per row of the item query from row 23, none broken to a new
    // form; the number of rows.
    int Produtos() {
        // Closed before its text is exchanged. The METODO_J statement has to offer the same
        // parameter and the same columns as the usual one, since the loop below reads both alike.
        item_.Close();
        if (metodo_ == "METODO_J")
            item_.SQL().SetText(f_.Q_Item_Nota_MetodoC.SQL().Text());
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        int linha = 23, produtos = 0;
        tipoFrete_ = rtl::Variant();
        quantidade_ = 0;
        for (item_.First(); !item_.Eof(); item_.Next(), ++linha, ++produtos) {
            // Overwritten on each row, like the quantity below, so after the loop both hold the
            // values of the last item.
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            quantidade_ = ItemNumero("QUANTIDADE");
            rd_.ImpCampo(linha, 1, Direita(ItemNumero("CODIGO_PRODUTO"), 5, "#####"));
            rd_.Imp(linha, 7, rtl::Copy(Item("DESCRICAO"), 1, 40));
            rd_.Imp(linha, 51, Item("CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(linha, 55, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3));
            // The widths leave a blank column between amounts: 7 characters from column 57 end at
            // 63 and the weight starts at 65; its 6 end at 70 and the unit price starts at 72.
            rd_.ImpCampo(linha, 57, Direita(quantidade_, 7, "00#.###"));
            rd_.ImpCampo(linha, 65, Direita(ItemNumero("PESO_LIQUIDO"), 6, "#####.00"));
            rd_.ImpCampo(linha, 72, Direita(ItemNumero("VALOR_UNITARIO"), 8, "###,##0.00"));
            rd_.ImpCampo(linha, 83, Direita(ItemQuantia("TOTAL_ITEM"), 10));
            rd_.ImpCampo(linha, 94, rtl::FormatFloat("#0", ItemNumero("ALIQUOTA_ICMS")));
        }
        return produtos;
    }

    // Prints from linha_ and leaves it on the next free row, so successive texts stack without the
    // caller counting lines. A width of 61 from column 11 reaches column 71.
    void Observacao(const std::string& texto) {
        for (const std::string& l : QuebraEmLinhas(TextoEmUmaLinha(texto), 61))
            rd_.Imp(linha_++, 11, l);
    }

    // The note's own body text comes first, then the rows of Q_Observacao in query order. linha_
    // must already be set from the number of items.
    void Observacoes() {
        AbreObservacoes(f_);
        if (!nota_.FieldByName("OBSERVACOES_CORPO").IsNull())
            Observacao(Texto("OBSERVACOES_CORPO"));
        db::Query& obs = f_.Q_Observacao;
        for (obs.First(); !obs.Eof(); obs.Next())
            Observacao(obs.FieldByName("OBSERVACAO").AsString());
    }

    void Totais() {
        if (!nota_.FieldByName("OBSERVACOES").IsNull())
            rd_.Imp(38, 40, Texto("OBSERVACOES"));
        auto valor = [this](const char* campo) {
            return rtl::FormatFloat(kMascara, Numero(campo));
        };
        rd_.ImpCampo(40, 14, valor("BASE_ICMS"));
        rd_.ImpCampo(40, 30, valor("IMPOSTO_ICMS"));
        rd_.Imp(40, 55, "0,00");
        rd_.Imp(40, 70, "0,00");
        rd_.ImpCampo(40, 82, valor("TOTAL_PRODUTOS"));
        rd_.Imp(42, 14, CaixaFrete(f_));
        rd_.Imp(42, 30, "0,00");
        rd_.ImpCampo(42, 55, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(42, 70, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(42, 82, valor("VALOR_TOTAL"));
        rd_.Imp(45, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(45, 57, Texto("TIPO_FRETE"));
        rd_.Imp(45, 59, Texto("PLACA_VEICULO"));
        rd_.Imp(45, 75, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(47, 2, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(47, 48, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(47, 70, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(47, 75, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(49, 10, Texto("QUANTIDADE_VOLUMES"));
        // quantidade_ is what Produtos left: 1 or less prints the stored species, while 2 prints
        // DIVERSOS.
        rd_.Imp(49, 20, quantidade_ <= 1 ? Texto("ESPECIE_VOLUMES") : "DIVERSOS");
        rd_.ImpCampo(49, 67, rtl::FormatFloat("###.000", Numero("PESO_BRUTO")));
        rd_.ImpCampo(49, 84, rtl::FormatFloat("###.000", Parametro(f_.Q_PesoNota, "PESO_LIQUIDO")));
        rd_.Imp(51, 20, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
    }

    static std::string Fiscal(rtl::Currency valor) {
        return AlinhaDireita(rtl::FormatCurr(kMascaraFiscal, valor), 12);
    }

    // The freight-service ICMS retention, or the ICMS summary by operation.
    void BlocoFiscal() {
        // A percentage other than zero selects the retention block, which prints only when it is
        // positive and freight printing is on. Zero selects the summary. For freight of 1,000.00,
        // a base of 80 percent and a rate of 12 percent, the retention shows a base of 800.00 and
        // ICMS of 96.00.
        const double percentual = Parametro(f_.Q_Parametros, "PERCENTUAL_BASE");
        const bool imprimeFrete = Parametro(f_.Q_Parametros, "IMPRIME_FRETE_NOTA") == 1;
        const double aliquotaFrete = Parametro(f_.Q_Frete, "ALIQUOTA_ICMS");
        if (percentual != 0) {
            if (percentual < 0 || !imprimeFrete)
                return;
            const rtl::Currency base = Percentual(percentual, frete_);
            rd_.Imp(52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
            rd_.ImpCampo(53, 5, "VALOR DA PRESTACAO R$        " + Fiscal(frete_));
            rd_.ImpCampo(54, 5, "BASE DE CALCULO    R$        " + Fiscal(base));
            rd_.ImpCampo(55, 5,
                         "ICMS A SER RETIDO  R$        " + Fiscal(Percentual(aliquotaFrete, base)));
            return;
        }
        rd_.Imp(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq");
        db::Query& resumo = f_.Q_Resumo;
        resumo.Close();
        resumo.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        resumo.Open();
        // Taken on the whole freight, without the base percentage, which is zero on this path.
        const rtl::Currency icmsFrete = Percentual(aliquotaFrete, frete_);
        // Starts on the title's row and is raised before each print, so the first summary row
        // falls on 53.
        int linha = 52;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++linha;
            auto campo = [&resumo](const char* nome) {
                return rtl::CurrencyOf(resumo.FieldByName(nome).Value());
            };
            rd_.ImpCampo(
                linha, 2,
                AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            const std::string aliquota =
                rtl::FormatFloat("##0.00", resumo.FieldByName("ALIQUOTA").AsFloat());
            if (!imprimeFrete) {
                rd_.ImpCampo(linha, 10, Fiscal(campo("BASE_CALCULO")));
                rd_.ImpCampo(linha, 25, Fiscal(campo("IMPOSTO_DEBITADO")));
                rd_.Imp(linha, 39, aliquota);
                continue;
            }
            // The freight is taken out of the row because it has its own line below. With one row
            // of base 5,000.00 and ICMS 600.00, and freight of 1,000.00 at 12 percent, this prints
            // 4,000.00 and 480.00, then 1,000.00 and 120.00 for the freight.
            rd_.ImpCampo(linha, 11, Fiscal(campo("BASE_CALCULO") - frete_));
            rd_.Imp(linha, 24, AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
            rd_.ImpCampo(linha, 49, Fiscal(campo("IMPOSTO_DEBITADO") - icmsFrete));
            rd_.Imp(linha, 66, aliquota);
        }
        if (!imprimeFrete)
            return;
        // Directly under the last summary row, or on row 53 when the summary is empty.
        ++linha;
        rd_.Imp(linha, 2, "Base de Cálculo do Frete: ");
        rd_.ImpCampo(linha, 31, Fiscal(frete_));
        rd_.Imp(linha, 57, "ICMS Frete: ");
        rd_.ImpCampo(linha, 66, Fiscal(icmsFrete));
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    TrabalhoUnico* trabalho_ = nullptr;
    std::string metodo_;
    double numero_ = 0;
    rtl::Currency frete_;
    double quantidade_ = 0;
    // Next free row for the observations; reset for each note from its number of items.
    int linha_ = 0;
    rtl::Variant tipoFrete_;
};

}  // namespace
}  // namespace velta::printing

void impressao_nota_saida_vardomelense(TF_Nota_Faturada** F_Nota_Faturada) {
    // The screen is taken by reference, so both pointer levels must be set.
    velta::printing::NotaVardomelense(**F_Nota_Faturada).Imprime();
}

// Expects the address of the screen pointer as an untyped pointer; the cast cannot detect anything
// else.
void ex_impressao_nota_saida_vardomelense(void* F_Nota_Faturada) {
    impressao_nota_saida_vardomelense(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
