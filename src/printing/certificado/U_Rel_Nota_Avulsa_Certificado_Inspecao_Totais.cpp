// The dialog's footer blocks of the Quessado certificate, the Falquero,
// Drusenti and Madrovel guides and the Madrovel certificate: the same
// twenty-seven items, each block with its own positions.

#include <array>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/Text.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "printing/certificado/EsqueletoCertificado.h"
#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using textprint::Style;
using namespace certificado;

namespace {

struct Posicao {
    int linha = 0;  // 0: the block does not print the item
    int coluna = 0;
};

enum class Origem { Banco, DigitadaSeHouver, BancoSemDados };

// One block: the positions of items 1 to 27 (index 0 unused), the plant's
// texts (settings) and the block's own rules.
struct Bloco {
    std::array<Posicao, 28> p;
    const char* firma = nullptr;     // item 12
    const char* registro = nullptr;  // item 15
    bool firmaComRegistro = false;   // item 12 is the firm and the registration
    Origem origem = Origem::Banco;   // item 9
    bool dataEmissao = false;        // the invoice's issue date, else today
};

// clang-format off
const Bloco kCertificadoMetodoC{{{
    {}, {23, 24}, {23, 44}, {23, 66}, {23, 87}, {23, 103}, {26, 31}, {26, 95}, {28, 97}, {},
    {26, 37}, {26, 103}, {27, 25}, {27, 89}, {27, 99}, {28, 47}, {28, 103}, {29, 28}, {29, 39},
    {29, 96}, {29, 92}, {30, 38}, {30, 89}, {31, 79}, {}, {34, 87}, {34, 97}, {34, 122}}},
    "CERTIFICADO_FIRMA", "CERTIFICADO_REGISTRO_SIF"};
const Bloco kCertificado{{{
    {}, {23, 32}, {23, 60}, {23, 76}, {23, 97}, {23, 113}, {}, {}, {}, {},
    {26, 37}, {26, 103}, {27, 33}, {27, 103}, {26, 95}, {28, 47}, {28, 103}, {29, 35}, {29, 39},
    {29, 96}, {29, 96}, {30, 47}, {30, 100}, {31, 87}, {}, {34, 94}, {34, 106}, {34, 135}}},
    "CERTIFICADO_FIRMA", "CERTIFICADO_REGISTRO_SIF"};
const Bloco kFalqueroMetodoC{{{
    {}, {23, 25}, {23, 55}, {23, 71}, {23, 92}, {23, 107}, {24, 31}, {24, 95}, {26, 97}, {26, 41},
    {26, 37}, {26, 103}, {25, 28}, {25, 98}, {25, 98}, {28, 47}, {28, 103}, {27, 30}, {29, 39},
    {27, 92}, {27, 92}, {28, 40}, {28, 96}, {29, 80}, {32, 25}, {32, 77}, {32, 95}, {32, 126}}},
    "CERTIFICADO_FIRMA", "CERTIFICADO_REGISTRO_SIF"};
const Bloco kFalquero{{{
    {}, {23, 32}, {23, 60}, {23, 76}, {23, 97}, {23, 113}, {}, {}, {}, {},
    {26, 37}, {26, 103}, {27, 33}, {27, 103}, {27, 103}, {28, 47}, {28, 103}, {28, 35}, {29, 39},
    {27, 92}, {29, 96}, {30, 47}, {30, 100}, {31, 87}, {}, {34, 94}, {34, 106}, {34, 135}}},
    "CERTIFICADO_FIRMA", "CERTIFICADO_REGISTRO_SIF"};
const Bloco kDrusenti{{{
    {}, {24, 25}, {24, 55}, {24, 71}, {24, 89}, {24, 107}, {27, 28}, {27, 88}, {29, 90}, {29, 36},
    {29, 37}, {29, 103}, {28, 26}, {28, 90}, {28, 90}, {29, 47}, {29, 103}, {30, 27}, {30, 39},
    {30, 87}, {30, 87}, {31, 38}, {31, 89}, {32, 78}, {35, 28}, {35, 73}, {35, 96}, {35, 121}}},
    "DRUSENTI_FIRMA", "DRUSENTI_REGISTRO_SIF", true, Origem::DigitadaSeHouver, true};
// The company's legal name (item 16) over the inspection registration, as
// the form places them.
const Bloco kMadrovel{{{
    {}, {38, 25}, {38, 83}, {}, {}, {38, 135}, {41, 34}, {41, 101}, {43, 100}, {43, 41},
    {}, {}, {}, {42, 103}, {42, 103}, {43, 41}, {43, 41}, {44, 33}, {44, 33},
    {44, 98}, {44, 98}, {45, 48}, {46, 30}, {47, 99}, {51, 68}, {51, 114}, {51, 125}, {51, 151}}},
    nullptr, "MADROVEL_REGISTRO_SIF", false, Origem::BancoSemDados};
// clang-format on

// Prints the block on the current page (columns from the dialog's Col).
void ImprimeBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const Bloco& b, int coluna0) {
    const bool dados = ImprimeDados(f);
    const auto texto = [&](int item) -> std::string {
        switch (item) {
            case 1:
                return Campo(f, "NOTAS");
            case 2:
                return f.edSerie.Text();
            case 3:
                return Numero(",0.000", f.Total_Peso, 15);
            case 4:
                return Numero(",0.00", f.Total_Quantidade, 10);
            case 5:
                return Temperatura(f);
            case 6:
                return Campo(f, "PONTO_EMBARQUE");
            case 7:
                return Campo(f, "REMETENTE");
            case 8:
                return Campo(f, "EMBARCADOR");
            case 9:
                if (b.origem == Origem::DigitadaSeHouver &&
                    !f.edtEstabelecimentoOrigem.Text().empty())
                    return f.edtEstabelecimentoOrigem.Text();
                return Campo(f, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif.Text();
            case 10:
                return f.CidadeEmpresa();
            case 11:
            case 16:
                return f.NomeEmpresa();
            case 12:
                return b.firmaComRegistro ? TextoCliente(b.firma) + " " + TextoCliente(b.registro)
                                          : TextoCliente(b.firma);
            case 13:
            case 19:
                return "DIVERSOS";
            case 14:
                return f.Consignatario_Ini;
            case 15:
                return TextoCliente(b.registro);
            case 17:
                return f.edMeioTransporte.Text();
            case 18:
                return "Rodoviário - " + f.edMeioTransporte.Text();
            case 20:
                return Campo(f, "DESTINO");
            case 21:
                return HoraLacre(f);
            case 22:
                return f.edNumeroLacre.Text();
            case 23:
                return Vias(f);
            case 24:
                return AlinhaDireita(Campo(f, "CIDADE"), 24) + ",";
            default:
                break;
        }
        const rtl::TDateTime data =
            b.dataEmissao ? f.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime() : rtl::Date();
        if (item == 25)
            return rtl::FormatDateTime("DD", data);
        if (item == 26)
            return NomeMes(DecompoeDataHora(data).Mes);
        return rtl::FormatDateTime("YYYY", data);
    };
    const auto imprime = [&](int item) {
        switch (item) {
            case 9:
                return b.origem != Origem::BancoSemDados || !dados;
            case 10:
            case 11:
            case 15:
            case 16:
            case 18:
                return dados;
            case 17:
                return !dados;
            case 13:
            case 19:
                return f.ImprimeDiversos;
            case 14:
            case 20:
                return !f.ImprimeDiversos;
            default:
                return true;
        }
    };
    for (int item = 1; item <= 27; ++item) {
        const Posicao& pos = b.p[static_cast<std::size_t>(item)];
        if (pos.linha == 0 || !imprime(item))
            continue;
        f.RDprint1.ImpF(pos.linha, coluna0 + pos.coluna, texto(item),
                        item >= 24 ? Style::normal : Style::comp17);
    }
}

}  // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() {
    ImprimeBloco(*this, MetodoC() ? kCertificadoMetodoC : kCertificado, Col);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoFalquero() {
    ImprimeBloco(*this, MetodoC() ? kFalqueroMetodoC : kFalquero, Col);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoDrusenti() {
    ImprimeBloco(*this, kDrusenti, Col);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioMadrovel() {
    ImprimeBloco(*this, kMadrovel, Col);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoMadrovel() {
    ImprimeBloco(*this, kMadrovel, Col);
}
