#pragma once

// A return-note form as data: its page, the place of every field, its limits
// and the points where its run departs from the common one. Each layout unit
// fills one and hands it to ImprimeNotasDevolucao.

#include <array>
#include <string>
#include <vector>

#include "platform/textprint/Style.h"
#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/Lugar.h"

namespace velta::printing {

// A number right-aligned in `largura` characters at `coluna` (0: not printed).
struct ColunaNumero {
    int coluna = 0;
    const char* mascara = "";
    int largura = 0;
};

// A text field: its place, cut to `largura` characters (0: whole), in its
// style.
struct Campo : Lugar {
    Campo() = default;
    Campo(int l, int c, int w = 0, textprint::Styles e = {}) : Lugar{l, c}, largura(w), estilo(e) {}
    int largura = 0;
    textprint::Styles estilo;
};

struct CabecalhoDevolucao {
    const char* marcaEntrada = "XX";
    Lugar xx, numero, natureza, documento, emissao, cep, entrada, uf, inscricao, hora;
    Campo cfop, cliente, endereco, bairro, cidade, fone;
    textprint::Styles estiloNatureza = textprint::Style::comp17;
    int larguraNatureza = 40;
    textprint::Styles estiloNumero = textprint::Style::expandido;
    // The header of a continued form prints the postal code as 99999-999
    // and the entry time instead of the clock's.
    bool continuacaoCepHora = false;
    // The number again at the foot of every form of the note.
    Lugar numeroRodape;
    // The client's code before its name ("10- NAME"); its tax number as
    // stored; the time as the entry's date-and-time text from its 11th
    // character, on every form.
    bool codigoCliente = false;
    bool documentoComoGuardado = false;
    bool horaDaEntrada = false;
    // The issue date of a continued form, when elsewhere.
    Lugar emissaoContinuacao;
    // The note's nature of operation as its first digit, "." and the rest.
    bool cfopComPonto = false;
    // A foreign client (person type "E") prints a tax number of zeros and
    // "ISENTO" as its registration.
    bool estrangeiroIsento = false;
};

struct ColunasItem {
    ColunaNumero codigo{6, "#######", 7};
    int descricao = 16;
    int larguraDescricao = 40;
    ColunaNumero quantidade{68, "00#.###", 7};
    int classificacao = 0;  // cut to 5
    int situacaoTributaria = 78;
    int unidade = 82;
    ColunaNumero peso{91, "#,###,###.000", 7};
    ColunaNumero unitario{104, "###,###,##0.00", 10};
    ColunaNumero total{122, "###,###,##0.00", 10};
    int aliquota = 134;
    const char* mascaraAliquota = "#0.0";
    // A missing rate through its own mask; the rate right-aligned in
    // `larguraAliquota` (0: not aligned).
    const char* mascaraAliquotaNula = nullptr;
    int larguraAliquota = 0;
    // The note of the item's ICMS group on the line below the item, cut to
    // `larguraNotaGrupo` (column 0: not printed); it counts as a row.
    int notaGrupo = 0;
    int larguraNotaGrupo = 80;
    int aliquotaIpi = 0;  // "#0"
    int valorIpi = 0;     // "###,###,##0.00"
    // The IPI rate through "0%" ("##%" when missing) and the IPI value
    // through "###,##0.00", right-aligned in these widths (0: as above).
    int larguraAliquotaIpi = 0, larguraValorIpi = 0;
    int descontoDescricao = 16;
    int descontoValor = 122;
    // The observation rows of the ICMS group, line by line.
    int multilinha = 16;
    // The item's product note below it (Plano).
    int notaProduto = 8;
    // A "KG" item: its pieces after the description (" - 00#.###") and its
    // weight in place of the quantity, here (column 0: the quantity); an
    // item of another unit then prints no quantity of 0.
    bool pecasNaDescricao = false;
    ColunaNumero pesoKg{0, "#,###,###.000", 12};
    // With pesoKg: an item of another unit prints its quantity of 0 too.
    bool quantidadeZero = false;
    // A "KG" item's description with its pieces cut to this (0: as others).
    int larguraDescricaoKg = 0;
    int larguraUnidade = 3;
    int larguraClassificacao = 5;
    // The item's own nature of operation, cut to `larguraNatureza`.
    int natureza = 0;
    int larguraNatureza = 25;
    // The rate only when the client has no SUFRAMA code.
    bool aliquotaSemSuframa = false;
    // A row without product: its description cut to this and its value as
    // the rows' total (when it has one) instead of the discount column.
    int larguraDescontoDescricao = 40;
    bool descontoNoTotal = false;
    // The style of every column of a row.
    textprint::Styles estilo;
};

// The second copy of the product rows on the stub (line 0: none).
struct SegundaVia {
    int linhaAntes = 0;
    int codigo = 0, descricao = 0, peso = 0, unitario = 0, total = 0;
};

struct TotaisDevolucao {
    int linha1 = 0, linha2 = 0;
    std::array<int, 5> colunas1{}, colunas2{};
    // The two substitution-tax boxes print "0,00"; the expenses box too.
    bool substituicaoZero = false;
    bool despesasZero = false;
    textprint::Styles estiloPlaca = textprint::Style::comp12;
    Lugar transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora,
        cidadeTransportadora, ufTransportadora, inscricaoTransportadora, volumes, especie,
        pesoBruto, pesoLiquido, marca;
    const char* mascaraPeso = "#,##0.000";
    int larguraPeso = 9;  // 0: not aligned
    // The amounts right-aligned in `larguraValor`, the last of each line in
    // `larguraTotal` (0: not aligned).
    int larguraValor = 0, larguraTotal = 0;
    // The volumes as the sum over the returned invoices.
    bool volumesDasNotas = false;
    // The volumes box shows 0 whatever the items.
    bool volumesZero = false;
    // The carrier's tax number masked by its person type ("J", "F").
    bool cgcPorTipo = false;
    // The carrier's tax number as a CNPJ whatever it holds ("." and an
    // empty number as stored).
    bool cgcMascarado = false;
    // The gross weight only for a foreign client (person type "E").
    bool pesoBrutoEstrangeiro = false;
};

// The returned invoices, one a line below the heading (first line 0: none).
struct ReferenciaDevolucao {
    int primeira = 0, ultima = 0, coluna = 0;
};

// The note's ICMS lines below their heading (heading line 0: none).
struct ResumoIcms {
    Lugar cabecalho;
    int natureza = 0, base = 0, observacao = 0, imposto = 0, aliquota = 0;
};

enum class PaginacaoDevolucao {
    // One form per return, refused above the row limit.
    Unica,
    // Continuous forms: rows carried onto further forms when one is full.
    Transporte,
    // Counted pages ("Folha 01 / 02"), rows carried between them.
    Folhas,
    // Sheets planned from the rows: an item with a product note counts one
    // line more (two above 30 characters), the estimate over
    // `linhasPorFolha` gives the sheets; a sheet breaks after
    // `transporte.limite` lines (one less once it brought a total forward).
    Plano,
};

enum class NumeracaoDevolucao {
    // The inbound note's number; the return marked unless it is 'I' or 'C'.
    NumeroDaNota,
    // The same, decided on the inbound note's own situation.
    SituacaoDaNota,
    // Under form control off, the company's next number of series 6.
    SerieSeis,
    // Under form control off, the company's next number of its sequence.
    Sequencia,
    // The inbound note's number; the return's situation alone written,
    // unless its note is 'C'.
    SoSituacao,
    // A return on the client's note or already printed: its inbound note's
    // number; else, under form control off and with its note neither 'I'
    // nor 'C', the company's next number of its sequence. Marked unless
    // already printed.
    Propria,
};

enum class ItensDaConsulta {
    // The returned items, then the discounts of their invoices.
    Frame,
    // The same in the order of the descriptions, each row with the count.
    PorDescricao,
    // The same with the invoices' body observation in pieces of 130.
    ObservacoesCorpo,
    // The returned items alone, in the order they were entered.
    Simples,
    // The returned items alone, in the order of their product codes.
    PorCodigo,
    // The returned items with their order item's description and unit, the
    // reversed nature of their ICMS rule and their fiscal classification,
    // then the discounts of their invoices, then the client's SUFRAMA code
    // where the invoice's category validates it; `ordenados`: products
    // first in the order of their codes.
    NaturezaReversa,
    // The returned items with the product note and the item's lots, then
    // the notes of their ICMS groups once each, then the returned invoices'
    // numbers in one row.
    LotesENotas,
};

struct LayoutDevolucao {
    const char* tag = "";
    int linhas = 96, colunas = 150;
    textprint::LinesPerInch lpp = textprint::LinesPerInch::Oito;
    textprint::Pitch fonte = textprint::Pitch::S20cpp;
    bool gerenciador = false;  // through the print manager
    bool dialogo = false;      // the calling screen's print dialog first
    bool setup = true;         // the component's set-up after it opens
    bool preview = false;      // the component's preview first
    // A text in a narrower pitch takes the columns its printed width covers
    // (a form of 10 cpi with rows in comp12 and fields in comp17).
    bool contaPasso = false;

    NumeracaoDevolucao numeracao = NumeracaoDevolucao::NumeroDaNota;
    // The number as its digits alone (else "000000").
    bool numeroSimples = false;
    // At most the number's last six digits (with numeroSimples).
    bool numeroSeisDigitos = false;
    // The client's own name and tax number, the returns in the order of
    // their note numbers.
    bool clienteProprio = false;
    // A note in situation 'C' is marked too.
    bool marcaCancelada = false;
    // A drawn number whose last six digits are all zero is skipped.
    bool saltaSeisZeros = false;
    // Propria: numbered whatever the form control, a return on the
    // client's note too; only a return numbered here is marked.
    bool numeraSempre = false;
    // The number also written into the product current-account entries of
    // the return's lots.
    bool carimbaLotes = false;
    // The address of the rural property of the first return's first
    // invoice for every return (else of the screen's property); or of the
    // property the return's inbound note names.
    bool propriedadeDaNota = false;
    bool propriedadeDaEntrada = false;

    ItensDaConsulta itens = ItensDaConsulta::Frame;
    bool ipi = false;  // the item's IPI rate and value
    // An item's total as its quantity times its unit value, whatever its
    // unit (else a "KG" item's weight times it).
    bool totalPorQuantidade = false;
    // The count of the rows for the pages (Folhas) takes each item's ICMS
    // group note as a line.
    bool contaNotaGrupo = false;
    // The observation of the ICMS group only for a client of the decree's
    // regime.
    bool regimeDecreto = false;

    CabecalhoDevolucao cabecalho;
    PaginacaoDevolucao paginacao = PaginacaoDevolucao::Unica;
    int linhaAntesItens = 21;
    int limite = 20;  // rows of a return (Unica)
    ColunasItem item;
    // The inbound note's observation in one line, in chunks of `largura`
    // below the rows (0: not printed).
    int larguraObservacao = 122;
    int colunaObservacao = 16;
    // A line left empty before the chunks, which count as rows.
    bool observacaoContada = true;
    // The return's own observation on two lines (Unica), or in
    // `pedacosObservacaoDevolucao` pieces of `larguraPedacoDevolucao`, one a
    // line.
    Lugar observacaoDevolucao;
    int pedacosObservacaoDevolucao = 0, larguraPedacoDevolucao = 80;
    textprint::Styles estiloObservacaoDevolucao;
    // The setting's text of the client's registration (after `prefixoRegistro`),
    // on every sheet.
    Lugar registro;
    const char* configuracaoRegistro = "TEXTO_REGISTRO_MINISTERIO";
    const char* prefixoRegistro = "";
    // The packaging declaration with the setting's place of return of
    // empty packaging, in pieces of 60 one a line.
    Lugar declaracao;
    TotaisDevolucao totais;
    ReferenciaDevolucao referencia;
    ResumoIcms resumo;
    Lugar numeroFinal;
    // The number at the foot of a continued form, when not numeroFinal.
    Lugar numeroContinuacao;
    textprint::Styles estiloNumeroFinal = textprint::Style::expandido;
    // The last sheet's number through this mask (else as the others).
    const char* mascaraNumeroFinal = nullptr;
    // "Cliente: " with the client's name and "Valor Total: " with the
    // note's total at the foot of every form.
    Lugar rodapeCliente, rodapeValor;
    SegundaVia segundaVia;

    // Continued forms: the rows a form holds, the carry lines and the
    // asterisks (Transporte), and the continuation block (Folhas).
    LimitesTransporte transporte;
    // Folhas: the rows a counted page holds, and whether a full page always
    // starts the next whatever the count; the brought-forward line also for
    // a negative total.
    int linhasPorFolha = 13;
    bool sempreNovaFolha = false;
    // The page break checked before a row (else after it).
    bool quebraAntes = false;
    bool transporteNaoZero = false;
    Lugar autorizacao;
    Lugar folha;
    // The sheet text: "Folha " and the continuation's " - Continua..." are
    // left out for a form that prints the counts alone.
    bool folhaSoContagem = false;
    // Folhas: the brought-forward line takes a row of the page's count
    // (else the page still holds its full count of rows after it).
    bool deTransporteOcupaLinha = true;
    // NaturezaReversa: in the order of the product codes.
    bool ordenados = true;
    // The stub at the foot of every form: the client's name (cut to 60,
    // comp17) and the note's total ("#0.00" right-aligned in 10).
    Lugar canhotoCliente, canhotoValor;
    // The observations of the ICMS rules of the first returned invoice, in
    // up to three pieces of 70 a line (comp17), below the returned
    // invoices, when the note's product total differs from its ICMS base.
    bool observacoesIcms = false;
};

}  // namespace velta::printing
