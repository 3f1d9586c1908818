/*
 * Holds the slip side of bank 104: check digit, free field of the bar code, printed texts and the
 * short names of document kinds. The nosso número is taken at 17 positions throughout.
 */
#include "boleto/engine/qzCob104.h"

std::string TqzBanco104::CalcularDigitoNossoNumero(const TqzTitulo& t) const {
    return Modulo11(Z(NN(t), 17), 9);
}

std::string TqzBanco104::GetCampoLivreCodigoBarra(const TqzTitulo& t) const {
    const std::string n = ZNN(t, 17);
    // Either form fills 7 positions: a 7-position code alone, or a 6-position code followed by its
    // digit.
    const std::string x = t.Cedente.Cedente7posicoes ? ZCed(t, 7) : ZCed(t, 6) + ZDigCed(t, 1);
    // The number is cut up and reordered: 14123456000000789 becomes 123, 1, 456, 4, 000000789.
    // With the 7 positions in front that makes 24, and the digit computed over them is the 25th.
    const std::string s =
        x + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    return s + Modulo11(s, 9);
}

void TqzBanco104::FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const {
    // The width follows the same Cedente7posicoes flag as the free field, so slip and bar code
    // show the code alike.
    x.AgenciaCodigoCedente =
        Z(Ag(t), 4) + "/" + Z(Ced(t), t.Cedente.Cedente7posicoes ? 7 : 6) + "-" + DigCed(t);
    x.NossoNumero = Z(NN(t), 17) + "-" + CalcularDigitoNossoNumero(t);
    x.Carteira = L(Cart(t), 2);
    x.EspecieDocumento = Especie104(t.EspecieDocumento);
    x.UsoBanco = Uso(t);
}

// A kind that is not listed gives an empty text, not an error.
std::string TqzBanco104::Especie104(TEspecieDocumento e) {
    using E = TEspecieDocumento;
    switch (e) {
        case E::edApoliceSeguro:
            return "AP";
        case E::edCheque:
            return "CH";
        case E::edDuplicataMercantil:
            return "DM";
        case E::edDuplicataMercantialIndicacao:
            return "DMI";
        case E::edDuplicataRural:
            return "DR";
        case E::edDuplicataServico:
            return "DS";
        case E::edDuplicataServicoIndicacao:
            return "DSI";
        case E::edFatura:
            return "FAT";
        case E::edLetraCambio:
            return "LC";
        case E::edMensalidadeEscolar:
            return "ME";
        case E::edNotaCreditoComercial:
            return "NCC";
        case E::edNotaCreditoExportacao:
            return "NCE";
        case E::edNotaCreditoIndustrial:
            return "NCI";
        case E::edNotaCreditoRural:
            return "NCR";
        case E::edNotaDebito:
            return "ND";
        case E::edNotaPromissoria:
            return "NP";
        case E::edNotaPromissoriaRural:
            return "NPR";
        case E::edNotaSeguro:
            return "NS";
        case E::edParcelaConsorcio:
            return "PC";
        case E::edRecibo:
            return "RC";
        case E::edTriplicataMercantil:
            return "TM";
        case E::edTriplicataServico:
            return "TS";
        default:
            return {};
    }
}

VELTA_REGISTRA_BANCO(104)
