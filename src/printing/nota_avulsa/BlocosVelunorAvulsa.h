#pragma once

// The blocks the Velunor standalone forms share, each at the form's
// positions: the header, the totals with carrier and volumes, the ICMS tax
// lines and the fiscal classifications of the note.

#include <vector>

#include "platform/textprint/Style.h"
#include "printing/nota_saida/NotaVelunor.h"

namespace velta::db {
class Query;
}

namespace velta::printing {

class ConsultasDaNota;

// A box at row 0 is not on the form.
struct CabecalhoVelunor {
    Posicao xx, numero, numeroRodape, natureza;
    textprint::Styles estiloNatureza;
    Posicao cfop, cliente, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, hora;
    // The fonts of "XX", of the number at the head and at the foot.
    textprint::Styles estiloXX;
    textprint::Styles estiloNumero = textprint::Style::comp12;
    textprint::Styles estiloNumeroRodape = textprint::Style::comp12;
};

struct TotaisVelunor {
    int linha1 = 43, linha2 = 45;
    int colunas1[5] = {21, 46, 75, 101, 126};
    int colunas2[5] = {21, 46, 75, 101, 126};
    Posicao transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora,
        cidadeTransportadora, ufTransportadora, inscricaoTransportadora;
    Posicao volumes, especie, pesoBruto, pesoLiquido;
    int larguraPesos = 0;  // 0: as formatted
    const char* mascaraPesos = "###.00";
    // The substitution boxes print "0,00" instead of the note's amounts.
    bool substituicaoZerada = false;
    // The ICMS base box prints 0 when the note carries no ICMS.
    bool baseZeradaSemIcms = false;
    // The freight box shows the freight whoever pays it (else only for
    // freight not paid by the issuer, "0,00" otherwise).
    bool freteSempre = false;
    textprint::Styles estiloPlaca = textprint::Style::comp12;
};

void ImprimeCabecalhoVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                             const CabecalhoVelunor& c, double numero);
void ImprimeTotaisVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                          const TotaisVelunor& t);
// The tax lines from `linha`; the row after the last.
int ImprimeResumoVelunor(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                         int linha, const int (&colunas)[5], ConsultasDaNota* consultas = nullptr);
// The classifications from `linha`, as many a row as `colunas`, `maximo`
// at most (0: all).
void ImprimeClassificacoesVelunor(textprint::TextPrinter& rd, const db::Query& nota,
                                  const char* tag, int linha, const std::vector<int>& colunas,
                                  int maximo, ConsultasDaNota* consultas = nullptr);

}  // namespace velta::printing
