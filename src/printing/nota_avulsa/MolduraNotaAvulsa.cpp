/*
 * Prints the body of framed note forms: the items with their observations over as many sheets as
 * needed, the titles, and the tax and carrier boxes. ItensMoldura works in two passes over the
 * item query: AbreItens opens it and counts the lines the note will need, then Itens prints and
 * compares that count with the sheet's capacity. QuebraPagina is the one place where a sheet is
 * closed and the running total carried to the next. The free functions print or describe single
 * areas and keep no state between calls.
 */
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

namespace velta::printing {

namespace {

using rtl::Currency;

// Both the length of an observation's first line and the limit above which AbreItens counts an
// extra line for it; the two uses must agree.
constexpr int kObservacaoCurta = 55;
// Length of the second and last line, so at most 155 characters of an observation are printed.
constexpr int kObservacaoResto = 100;

}  // namespace

// An item whose unit is '0' gets quantity and unit price 0 but keeps its total. The left joins
// keep items that have no product, material or product line. With porTipo the items are grouped by
// type, and the item sequence orders them within it.
std::string SqlItensMoldura(const char* tag, bool porTipo) {
    return std::string(" SELECT ") + tag +
           "\n"
           "    NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
           "    DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
           "    (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END)"
           " VALOR_UNITARIO,\n"
           "    NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS,\n"
           "    NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "    NS.CODIGO_UNIDADE_MEDIDA, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, NS.TIPO,"
           " L.DESCRICAO NOME_LINHA\n"
           " FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
           "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
           "  LEFT JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
           "  LEFT JOIN VELTA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
           "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "ORDER BY " +
           (porTipo ? "NS.TIPO, " : "") + "NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// Follows the same rule as the SQL that renumbers the titles, so paper and database agree. With
// number 250, "100-2" becomes "250-2" (the copy starts at the hyphen) and "100" becomes "250".
std::string TituloRenumerado(double numero, const std::string& titulo) {
    const int hifen = rtl::Pos("-", titulo);
    return rtl::FormatFloat("0", numero) + (hifen > 0 ? rtl::Copy(titulo, hifen) : std::string());
}

void ImprimeAdicionais42(textprint::TextPrinter& rd, const db::Query& nota, int linha, int coluna,
                         int inteiro, bool semAcentos) {
    const db::Field& campo = nota.FieldByName("OBSERVACOES_ADICIONAIS");
    if (campo.IsNull())
        return;
    const std::string texto = TextoEmUmaLinha(campo.AsString());
    const auto limpo = [semAcentos](const std::string& t) {
        return semAcentos ? RetiraAcentos(t) : t;
    };
    // A text that fits in `inteiro` characters goes on one line in the normal style. The length is
    // taken before the accents are removed.
    if (rtl::Length(texto) <= inteiro) {
        rd.Imp(linha, coluna, limpo(texto));
        return;
    }
    // A longer text is cut into at most four lines of 42 characters in condensed type, so anything
    // after character 168 is not printed.
    for (const std::string& t : Trechos(texto, 42, 4))
        rd.ImpF(linha++, coluna, limpo(t), textprint::Style::comp12);
}

void ImprimeTitulosAldroveno(textprint::TextPrinter& rd, const db::Query& nota, double numero,
                             int linha) {
    db::Query titulos("Q_Titulos");
    AbreDaNota(titulos, nota,
               " SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
               " FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELTA_FIN.TITULO_RECEBER T\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               " AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
               " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO",
               "SEQUENCIAL_NOTA_SAIDA");
    // On a first print the titles in the database still have their old numbers, as marks are
    // written after the job, so the new number is worked out here. A reprint shows them as stored.
    const bool renumera = nota.FieldByName("SITUACAO").AsString() != "I";
    constexpr int kColunas[2][3] = {{2, 17, 31}, {50, 65, 78}};
    // Fills the left half downwards and then the right half: titles 1 and 2 go on `linha` and
    // `linha + 1` at the left, 3 and 4 on the same lines at the right. Further titles are not
    // printed.
    for (int i = 0; i < 4 && !titulos.Eof(); ++i, titulos.Next()) {
        const int l = linha + i % 2;
        const int* c = kColunas[i / 2];
        const std::string titulo = titulos.FieldByName("NUMERO_TITULO").AsString();
        rd.Imp(l, c[0], renumera ? TituloRenumerado(numero, titulo) : titulo);
        rd.Imp(l, c[1], Data(titulos, "DATA_VENCIMENTO"));
        rd.ImpCampo(l, c[2], RetRec(Valor(titulos.FieldByName("VALOR")), 15));
    }
}

// `linha` is the first row of boxes and the last is `linha + 9`. The two totals arrive as ready
// text, so the caller decides what those boxes show. Only names, address and city pass through the
// accent removal.
void ImprimeCaixasAldroveno(textprint::TextPrinter& rd, const db::Query& nota, int linha,
                            const std::string& produtos, const std::string& total,
                            bool semAcentos) {
    const auto texto = [&nota](const char* campo) { return nota.FieldByName(campo).AsString(); };
    const auto nome = [&](const char* campo) {
        return semAcentos ? RetiraAcentos(texto(campo)) : texto(campo);
    };
    const auto valor = [&nota](const char* campo) { return Valor(nota.FieldByName(campo)); };
    // Three decimals and no leading zeros, so a weight below one starts at the decimal separator.
    const auto peso = [&nota](const char* campo) {
        return rtl::FormatFloat("###.000", nota.FieldByName(campo).AsFloat());
    };
    rd.ImpCampo(linha, 8, valor("BASE_ICMS"));
    rd.ImpCampo(linha, 24, valor("IMPOSTO_ICMS"));
    rd.Imp(linha, 50, "0,00");
    rd.Imp(linha, 70, "0,00");
    rd.Imp(linha, 82, produtos);
    rd.ImpCampo(linha + 2, 8, valor("FRETE"));
    rd.Imp(linha + 2, 24, "0,00");
    rd.ImpCampo(linha + 2, 50, valor("DESPESAS_ACESSORIAS"));
    rd.ImpCampo(linha + 2, 70, valor("VALOR_TOTAL_IPI"));
    rd.Imp(linha + 2, 82, total);
    rd.Imp(linha + 5, 4, nome("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(linha + 5, 58, texto("TIPO_FRETE"));
    rd.Imp(linha + 5, 60, texto("PLACA_VEICULO"));
    rd.Imp(linha + 5, 75, texto("CGC_TRANSPORTADORA"));
    rd.Imp(linha + 7, 4, nome("ENDERECO_TRANSPORTADORA"));
    rd.Imp(linha + 7, 48, nome("CIDADE_TRANSPORTADORA"));
    rd.Imp(linha + 7, 71, texto("UF_TRANSPORTADORA"));
    rd.Imp(linha + 7, 75, texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(linha + 9, 10, texto("QUANTIDADE_VOLUMES"));
    rd.Imp(linha + 9, 20, texto("ESPECIE_VOLUMES"));
    rd.Imp(linha + 9, 72, peso("PESO_BRUTO"));
    rd.Imp(linha + 9, 85, peso("PESO_LIQUIDO"));
}

// Gives the fillers for the boxes of ImprimeCaixasAldroveno, at the same lines and columns. A box
// moved there has to be moved here as well. Nothing is printed; the caller receives the list.
std::vector<TextoFixo> AsteriscosAldroveno(int linha) {
    std::vector<TextoFixo> t;
    for (int l : {linha, linha + 2})
        for (int coluna : {8, 24, 50, 70, 82})
            t.push_back({l, coluna, "******"});
    const std::vector<TextoFixo> resto = {{linha + 5, 4, std::string(16, '*')},
                                          {linha + 5, 58, "***"},
                                          {linha + 5, 60, std::string(8, '*')},
                                          {linha + 5, 75, "***"},
                                          {linha + 7, 4, std::string(16, '*')},
                                          {linha + 7, 48, std::string(16, '*')},
                                          {linha + 7, 71, "***"},
                                          {linha + 7, 75, std::string(9, '*')},
                                          {linha + 9, 10, "***"},
                                          {linha + 9, 20, "*****"},
                                          {linha + 9, 72, std::string(7, '*')},
                                          {linha + 9, 85, std::string(7, '*')}};
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

ItensMoldura::ItensMoldura(textprint::TextPrinter& rd, db::Query& nota, double numero,
                           const LayoutMoldura& layout, ConsultasDaNota* consultas)
    : rd_(rd),
      nota_(nota),
      numero_(numero),
      layout_(layout),
      consultas_(consultas),
      itens_(consultas != nullptr ? consultas->Consulta("Q_Itens") : proprio_.emplace("Q_Itens")),
      linha_(layout.primeiraLinha) {}

// Must run before Itens, which relies on the open query and the line count. The count is added to
// and not reset, so call it once per object.
void ItensMoldura::AbreItens() {
    const std::string sql = SqlItensMoldura(layout_.tag, layout_.porTipo);
    if (consultas_ != nullptr)
        consultas_->Abre("Q_Itens", nota_, sql, "SEQ_NOTA");
    else
        AbreDaNota(itens_, nota_, sql, "SEQ_NOTA");
    for (itens_.First(); !itens_.Eof(); itens_.Next()) {
        // One line per item, plus one for an observation over 55 characters. Three items, one of
        // them with an observation of 80, give 4. Further description lines are added while
        // printing.
        ++orcamento_;
        if (layout_.observacoes && rtl::Length(item_("OBSERVACAO").AsString()) > kObservacaoCurta)
            ++orcamento_;
        // One item that uses lot and expiry is enough to set the flag for the whole note.
        if (item_("UTILIZA_LOTE_VALIDADE").AsString() == "S")
            lote_ = true;
    }
}

void ItensMoldura::Itens() {
    linha_ = layout_.primeiraLinha;
    // AbreItens left the query at its end, so the printing pass has to go back to the first item.
    for (itens_.First(); !itens_.Eof();) {
        // Added before the item is printed, so a sheet that breaks in the middle of an item
        // already carries its full value.
        transporte_ += CurrencyOf(item_("VALOR_TOTAL").Value());
        // Such an item takes no line in the table, but its value stays in the carried total. Its
        // observation is printed even when the layout has observations switched off.
        if (ForaDaArea(item_)) {
            ItemForaDaArea(item_);
            if (!item_("OBSERVACAO").IsNull())
                Observacao(item_("OBSERVACAO").AsString());
        } else {
            ++linhasFolha_;
            LinhaItem(item_, linha_);
            const std::string descricao =
                TextoEmUmaLinha(RetiraAcentos(item_("DESCRICAO").AsString()));
            const int largura = layout_.larguraDescricao;
            rd_.Imp(linha_, layout_.colunaDescricao, rtl::Copy(descricao, 1, largura));
            // With width 40, a limit of 3 pieces and a text of 90 characters, the pieces are 1-40,
            // 41-80 and 81-90. Text beyond the limit is dropped.
            for (int k = 1; k < layout_.trechosDescricao && rtl::Length(descricao) > k * largura;
                 ++k) {
                // The line moves on either here or inside QuebraPagina, depending on
                // avancaNaQuebra; doing both would leave a blank line.
                if (!layout_.avancaNaQuebra)
                    ++linha_;
                ++linhasFolha_;
                // AbreItens counted one line for the description, so the extra one is added before
                // the page test that uses it.
                ++orcamento_;
                QuebraPagina(true);
                rd_.Imp(linha_, layout_.colunaDescricao,
                        rtl::Copy(descricao, k * largura + 1, largura));
            }
            if (!layout_.avancaNaQuebra)
                ++linha_;
            if (layout_.observacoes && !item_("OBSERVACAO").IsNull())
                Observacao(item_("OBSERVACAO").AsString());
        }
        // Moves on first, so that the page test knows whether another item follows. After the last
        // item no sheet is broken.
        itens_.Next();
        QuebraPagina(!itens_.Eof());
    }
}

void ItensMoldura::Observacao(const std::string& texto) {
    const auto parte = [this](const std::string& t) {
        // The line is counted and the page tested before printing, so a piece that no longer fits
        // starts on the new sheet.
        ++linhasFolha_;
        QuebraPagina(true);
        rd_.ImpF(linha_++, layout_.colunaObservacao,
                 layout_.observacaoSemAcentos ? RetiraAcentos(t) : t, textprint::Style::comp17);
    };
    parte(rtl::Copy(texto, 1, kObservacaoCurta));
    if (rtl::Length(texto) > kObservacaoCurta)
        parte(rtl::Copy(texto, kObservacaoCurta + 1, kObservacaoResto));
}

// A full sheet goes on on the next while anything of the note is left.
void ItensMoldura::QuebraPagina(bool resta) {
    // A sheet breaks by count only if the whole note exceeds one sheet. With capacity 20 and 25
    // lines needed, the first sheet breaks at 20 lines and later ones at 19, because the carried
    // total takes one. A note of exactly 20 lines does not break by count, but FolhaCheia can
    // still force it.
    if (resta &&
        ((linhasFolha_ >= layout_.capacidade - trazido_ && orcamento_ > layout_.capacidade) ||
         FolhaCheia())) {
        pendente_ = true;
        if (layout_.avancaNaQuebra)
            ++linha_;
        rd_.Imp(linha_, 28, "A TRANSPORTAR....    " + Montante("##,###,##0.00", transporte_));
        // The old sheet is closed before the page change and the new one opened after it, so that
        // each prints on its own page.
        FechaFolha();
        rd_.Novapagina();
        AbreFolha();
        linha_ = layout_.linhaContinuacao > 0 ? layout_.linhaContinuacao : layout_.primeiraLinha;
        linhasFolha_ = 0;
    }
    if (layout_.avancaNaQuebra)
        ++linha_;
    // Stays pending until the total is above zero, so a carried zero is not printed. trazido_
    // keeps its value from then on and lowers the capacity of the following sheets by one line.
    if (pendente_ && transporte_ > Currency()) {
        rd_.Imp(linha_, layout_.colunaDeTransporte,
                layout_.textoDeTransporte + Montante("###,###,##0.00", transporte_));
        trazido_ = 1;
        pendente_ = false;
        ++linha_;
        AposDeTransporte();
    }
}

}  // namespace velta::printing
