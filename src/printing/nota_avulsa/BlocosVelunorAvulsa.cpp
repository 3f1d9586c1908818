/*
 * Fills the boxes of a form from the current record of the note: header, totals with carrier and
 * volumes, ICMS tax lines and fiscal classifications. The header and totals take a structure of
 * positions and options and read only the note. The tax lines and classifications open their own
 * look-up through AbreDaNota and print one record after another from a starting row. The tax lines
 * hand back the next free row, which callers can use to tell whether anything was printed.
 */
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"

#include <optional>
#include <string>

#include "framework/global/Rotinas.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

// This test is what makes a position at row 0 mean that the form has no such box. The amounts in
// ImprimeTotaisVelunor go straight to the printer without it, so `linha1` and `linha2` have to be
// real rows.
void Imp(textprint::TextPrinter& rd, const Posicao& p, std::string_view texto,
         textprint::Styles estilo = {}) {
    if (p.linha > 0)
        rd.ImpF(p.linha, p.coluna, texto, estilo);
}

}  // namespace

void ImprimeCabecalhoVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                             const CabecalhoVelunor& c, double numero) {
    const auto texto = [&nota](const char* campo) { return nota.FieldByName(campo).AsString(); };
    // The mask pads with zeros to six digits: 1234 prints as 001234, the same at the head and at
    // the foot.
    const std::string n = rtl::FormatFloat("000000", numero);
    Imp(rd, c.xx, "XX", c.estiloXX);
    Imp(rd, c.numero, n, c.estiloNumero);
    Imp(rd, c.numeroRodape, n, c.estiloNumeroRodape);
    // Copy counts from 1, so this keeps the first 40 characters of the description.
    Imp(rd, c.natureza, rtl::Copy(texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), c.estiloNatureza);
    Imp(rd, c.cfop, Cfop(texto("CODIGO_NATUREZA_OPERACAO")));
    Imp(rd, c.cliente, texto("NOME_CLIENTE"));
    Imp(rd, c.documento, CnpjCpfCliente(nota));
    Imp(rd, c.emissao, Data(nota, "DATA_EMISSAO"));
    Imp(rd, c.endereco, texto("ENDERECO_CLIENTE"));
    Imp(rd, c.bairro, texto("BAIRRO_CLIENTE"));
    Imp(rd, c.cep, texto("CEP_CLIENTE"));
    Imp(rd, c.saida, Data(nota, "DATA_SAIDA"));
    Imp(rd, c.cidade, texto("CIDADE_CLIENTE"));
    Imp(rd, c.fone, texto("FONE_CLIENTE"));
    Imp(rd, c.uf, texto("UF_CLIENTE"));
    // Type "E" prints ISENTO whatever registration is stored on the note.
    Imp(rd, c.inscricao,
        texto("TIPO_PESSOA") == "E" ? std::string("ISENTO") : texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // The row is tested before the call because arguments are evaluated first: HORA_SAIDA is
    // looked up only for forms that have the box. The other fields here are looked up even when
    // their box is at row 0, so the note's query must supply them.
    if (c.hora.linha > 0)
        Imp(rd, c.hora, texto("HORA_SAIDA"));
}

void ImprimeTotaisVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                          const TotaisVelunor& t) {
    const auto texto = [&nota](const char* campo) { return nota.FieldByName(campo).AsString(); };
    const auto valor = [&nota](const char* campo) { return Valor(nota.FieldByName(campo)); };
    const auto peso = [&nota, &t](const char* campo) {
        const std::string p = rtl::FormatFloat(t.mascaraPesos, nota.FieldByName(campo).AsFloat());
        return t.larguraPesos > 0 ? AlinhaDireita(p, t.larguraPesos) : p;
    };
    const int* a = t.colunas1;
    const int* b = t.colunas2;
    // The test is on the tax, not on the base: with the option set, a base of 1000 and a tax of 0
    // prints a zero base. Without the option the stored 1000 is printed.
    const bool semIcms = t.baseZeradaSemIcms && nota.FieldByName("IMPOSTO_ICMS").AsFloat() == 0;
    rd.ImpCampo(t.linha1, a[0], semIcms ? Valor(rtl::Currency()) : valor("BASE_ICMS"));
    rd.ImpCampo(t.linha1, a[1], valor("IMPOSTO_ICMS"));
    rd.ImpCampo(t.linha1, a[2], t.substituicaoZerada ? "0,00" : valor("BASE_ICMS_SUBSTITUICAO"));
    rd.ImpCampo(t.linha1, a[3], t.substituicaoZerada ? "0,00" : valor("VALOR_ICMS_SUBSTITUICAO"));
    rd.ImpCampo(t.linha1, a[4], valor("TOTAL_PRODUTOS"));
    // `||` binds tighter than `?:`, so either the option or freight type "2" selects the note's
    // amount.
    rd.ImpCampo(t.linha2, b[0],
                t.freteSempre || texto("TIPO_FRETE") == "2" ? valor("FRETE") : std::string("0,00"));
    // The second box of this row is a constant on every form; no field of the note feeds it.
    rd.Imp(t.linha2, b[1], "0,00");
    rd.ImpCampo(t.linha2, b[2], valor("DESPESAS_ACESSORIAS"));
    rd.ImpCampo(t.linha2, b[3], valor("VALOR_TOTAL_IPI"));
    rd.ImpCampo(t.linha2, b[4], valor("VALOR_TOTAL"));
    Imp(rd, t.transportadora, texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(rd, t.tipoFrete, texto("TIPO_FRETE"));
    Imp(rd, t.placa, texto("PLACA_VEICULO"), t.estiloPlaca);
    Imp(rd, t.cgcTransportadora, texto("CGC_TRANSPORTADORA"));
    Imp(rd, t.enderecoTransportadora, texto("ENDERECO_TRANSPORTADORA"));
    Imp(rd, t.cidadeTransportadora, texto("CIDADE_TRANSPORTADORA"));
    Imp(rd, t.ufTransportadora, texto("UF_TRANSPORTADORA"));
    Imp(rd, t.inscricaoTransportadora, texto("INSCRICAO_ESTADUAL_TRANSP"));
    Imp(rd, t.volumes, texto("QUANTIDADE_VOLUMES"));
    Imp(rd, t.especie, texto("ESPECIE_VOLUMES"));
    Imp(rd, t.pesoBruto, peso("PESO_BRUTO"));
    Imp(rd, t.pesoLiquido, peso("PESO_LIQUIDO"));
}

int ImprimeResumoVelunor(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                         int linha, const int (&c)[5], ConsultasDaNota* consultas) {
    std::optional<db::Query> local;
    db::Query& resumo =
        AbreDaNota(consultas, local, "Q_Resumo", nota, SqlResumo(tag), "SEQUENCIAL_NOTA_SAIDA");
    // `linha` advances with each record and there is no upper limit, so the form must leave room
    // below for every tax line of the note.
    for (resumo.First(); !resumo.Eof(); resumo.Next(), ++linha) {
        const auto f = [&resumo](const char* n) { return resumo.FieldByName(n).AsFloat(); };
        rd.ImpCampo(linha, c[0],
                    AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        rd.ImpCampo(linha, c[1],
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", f("BASE_CALCULO")), 12));
        // SqlResumo already cuts the observation to 20 characters, so it fits the width of 22.
        rd.Imp(linha, c[2], AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
        rd.ImpCampo(linha, c[3],
                    AlinhaDireita(rtl::FormatFloat("#,###,##0.00", f("IMPOSTO_DEBITADO")), 12));
        rd.ImpCampo(linha, c[4], rtl::FormatFloat("##0.00", f("ALIQUOTA")));
    }
    // With no tax line this is the starting row unchanged, which ImprimeResumoComTitulo relies on
    // to omit its heading.
    return linha;
}

void ImprimeClassificacoesVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                                  const char* tag, int linha, const std::vector<int>& colunas,
                                  int maximo, ConsultasDaNota* consultas) {
    std::optional<db::Query> local;
    db::Query& classificacoes =
        AbreDaNota(consultas, local, "Q_Classificacao", nota, SqlClassificacoes(tag), "SEQ_NOTA");
    // `colunas` needs at least one entry, because the position of each classification comes from
    // dividing by its size.
    const std::size_t porLinha = colunas.size();
    std::size_t i = 0;
    // The quotient gives the row and the remainder the column. With three columns from row 60, the
    // fifth classification has `i` = 4 and goes to row 61, second column. The limit is compared
    // only when `maximo` is not 0.
    for (classificacoes.First();
         !classificacoes.Eof() && (maximo == 0 || i < static_cast<std::size_t>(maximo));
         classificacoes.Next(), ++i)
        rd.Imp(linha + static_cast<int>(i / porLinha), colunas[i % porLinha],
               classificacoes.FieldByName("Codigo_Classificacao").AsString() + "-" +
                   classificacoes.FieldByName("Classificacao_Fiscal").AsString());
}

}  // namespace velta::printing
