// The filling of the slip layouts from a title: the bank's presentation of
// each part (logo, name, code, payment place), the instruction lines built
// from the title's amounts and dates, the payer's masks and the blanks some
// banks require.

#include "boleto/engine/qzCobranca.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "boleto/qzBoleto5.h"
#include "platform/report/GraphicElements.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::report::Image;
using velta::report::Label;
using velta::rtl::AnsiUpperCase;
using V = TBoleto::TVariante;

namespace {

std::string Data(TDateTime d) {
    return velta::rtl::FormatDateTime("dd/mm/yyyy", d);
}

std::string Valor(Currency v) {
    return velta::rtl::FormatCurr("#,##0.00", v.ToDouble());
}

std::string Reais(Currency v) {
    return velta::rtl::FormatCurr("R$ #,##0.00", v.ToDouble());
}

// Zero and negative amounts both give an empty text, so the field prints blank instead of showing
// 0,00.
std::string SeAcimaDeZero(Currency v) {
    return v > Currency() ? Valor(v) : std::string();
}

// The logo word and what becomes of the name label, by bank.
struct Cabecalho {
    // Compared with the three-character banco_, so a code is written with its leading zeros, as in
    // "033".
    const char* banco;
    // The word must equal the palavra of one of the layout's logos, or no picture is loaded for
    // the bank.
    const char* logo;  // nullptr: no logo
    // True blanks the name label where the logo stands for it; the name then also drops out of the
    // default payment place caption.
    bool apagaNome;
    // At 0 the size stays at the 10 that CabecalhoDaParte starts from.
    double tamanho;  // 0: the label's own size
};

// Read only for the default layout. A bank without a row gets no logo and keeps its name at size
// 10. Each code has one row, so the order of the rows does not matter.
constexpr Cabecalho kCabecalhos[] = {
    {"033", "Santander", true, 15}, {"246", "ABC", true, 15},       {"212", "Original", true, 15},
    {"399", "399", false, 0},       {"356", "Real", false, 0},      {"748", "Sicredi", true, 0},
    {"341", "Itau", true, 0},       {"653", "Voiter", true, 0},     {"707", "Daycoval", true, 0},
    {"224", "Fibra", true, 0},      {"756", "Sicoob", true, 0},     {"643", "Pine", true, 0},
    {"329", "QI", true, 0},         {"604", "Industrial", true, 0}, {"457", "UY3", true, 0},
    {"094", "Finaxis", true, 0},    {"274", "BMP", true, 0},        {"004", nullptr, false, 8},
};

// One filling of one layout. The object is good for a single Executar, because instrucoes_ is only
// ever appended to and a second run would repeat its lines.
class Preenchimento {
public:
    // Members are initialised in the order they are declared, so conta_ must stay declared before
    // banco_ and corr_, which read it. The variant comes from the layout given, not from the
    // title, so a caller may fill a layout other than the one the title's bank would select.
    Preenchimento(TqzTitulo& titulo, TBoleto& boleto)
        : t_(titulo),
          b_(boleto),
          v_(boleto.Variante()),
          conta_(titulo.Cedente.ContaBancaria),
          banco_(Z(conta_.Banco.Codigo(), 3)),
          corr_(conta_.BancoCorrespondente) {}

    void Executar();

private:
    // A name the layout lacks raises EReportError, so a renamed element breaks the filling at once
    // instead of leaving a blank field.
    Label& T(const std::string& nome) { return b_.Texto(nome); }
    void Define(const std::string& nome, const std::string& texto) { T(nome).Caption = texto; }
    // For elements that only some of the layouts have; a missing one is passed over.
    void DefineSeHouver(const std::string& nome, const std::string& texto) {
        if (b_.Tem(nome))
            Define(nome, texto);
    }
    void Esconde(const std::string& nome) {
        T(nome).Caption.clear();
        T(nome).Visible = false;
    }

    void TextosDoBanco();
    void Instrucoes();
    void CabecalhoDaParte(const std::string& sufixo);
    void CamposDaParte(const std::string& sufixo);
    void CamposDaEntrega();
    std::string NomeCedente(const std::string& sufixo) const;
    std::string TituloInstrucoes(const std::string& sufixo) const;

    TqzTitulo& t_;
    TBoleto& b_;
    V v_;
    const TqzContaBancaria& conta_;
    std::string banco_;
    std::string corr_;
    // The texts a bank may rewrite. After TextosDoBanco the parts must take these from here and
    // not from t_, or the bank's version would be lost.
    TqzTextosBoleto x_;
    // Built once and given to the three parts that have an instruction field.
    std::vector<std::string> instrucoes_;
    // Set in step 6 of Executar, before CabecalhoDaParte reads it.
    std::string nomeBanco_;
};

// The order of the steps matters: x_ gets its starting values, the bank rewrites them, and only
// then are the parts filled from it. Everything that can refuse the nosso número runs before the
// first write to the layout.
void Preenchimento::Executar() {
    // 1. Agency/code text.
    x_.AgenciaCodigoCedente = ((v_ == V::Padrao && banco_ == "399") || v_ == V::SemRegistro)
                                  ? t_.Cedente.CodigoCedente
                                  : conta_.CodigoAgencia + "/" + t_.Cedente.CodigoCedente;
    // 2. The nosso número must be a number other than zero.
    const std::string nn = velta::rtl::Trim(t_.NossoNumero);
    // The empty test comes first so that StrToInt64 is not handed an empty text. A number made
    // only of zeros, such as "000", converts to 0 and is refused as well.
    if (nn.empty() || velta::rtl::StrToInt64(nn) == 0)
        throw velta::rtl::Exception("Nosso Número em branco ou Inválido (" + t_.NossoNumero + ")!");
    // 3. Nosso-número text and the texts the bank may rewrite.
    x_.NossoNumero = t_.NossoNumero;
    // With the setting at 1, "12345" and check digit "7" become "12345-7". The digit goes into x_
    // only; t_.NossoNumero stays without it.
    if (v_ != V::SemRegistro && conta_.ImprimirDigitoBoleto == 1)
        x_.NossoNumero += "-" + t_.CalcularDigitoNossoNumero();
    // EspecieDocumento and UsoBanco get no value here: they stay as TqzTextosBoleto starts them
    // unless the bank's rules write them.
    x_.Carteira = t_.Carteira;
    // 4. The bank's own presentation.
    TextosDoBanco();
    // 5. Instruction lines.
    Instrucoes();
    // 6. Title of the report (the preview and the print queue show it).
    nomeBanco_ = conta_.Banco.Nome();
    b_.Report().Name = v_ == V::SemRegistro ? "Cobrança - " + t_.NumeroDocumento + " - " +
                                                  nomeBanco_ + " - Sacado: " + t_.Sacado.Nome
                                            : " Cobrança - " + t_.NumeroDocumento + "  " +
                                                  nomeBanco_ + " - Sacado: " + t_.Sacado.Nome;
    // 7 and 8. The parts.
    b_.QRBandComprovanteEntrega.Visible =
        t_.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    // Both visibilities must be settled before the first CabecalhoDaParte call, which reads them
    // to decide whether a part gets its picture.
    b_.QRFichaRegistro.Visible = t_.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    CabecalhoDaParte("Entrega");
    CamposDaEntrega();
    // The texts of a hidden registration slip are filled all the same; only its picture is left
    // out.
    for (const char* sufixo : {"", "2", "3"}) {
        CabecalhoDaParte(sufixo);
        CamposDaParte(sufixo);
    }
    // 9 and 10. Typed line and bars.
    const auto barra = t_.CodigoBarra();
    const std::string linha = barra->LinhaDigitavel();
    // The Caixa layout has an element of its own for the receipt's typed line, and the
    // unregistered layout gets the line on the compensation slip alone.
    if (v_ == V::Caixa) {
        Define("txtLinhaDigitavel4", linha);
    } else if (v_ != V::SemRegistro) {
        // lblReciboPagador and lblReciboSacado take turns: each branch sets the visibility of
        // both, so exactly one heading shows, and the typed line appears only with the first.
        if (t_.Cedente.LinhaDigitavelRecibPagador == "1") {
            Define("txtLinhaDigitavel", linha);
            Define("lblReciboPagador", "Recibo Pagador");
            T("txtLinhaDigitavel").Visible = T("lblReciboPagador").Visible = true;
            T("lblReciboSacado").Visible = false;
        } else {
            Esconde("txtLinhaDigitavel");
            Esconde("lblReciboPagador");
            T("lblReciboSacado").Visible = true;
        }
    }
    Define("txtLinhaDigitavel3", linha);
    // The bars and the typed line come from the same barra object, so the two always describe the
    // same code. TqzBarras reads the pattern when it paints, not here.
    b_.Barras("imgCodigoBarras3").Padrao = barra->GerarBarras();
}

// A bank without a rules class, or whose class does not publish FormatarBoleto, keeps the texts
// Executar put into x_.
void Preenchimento::TextosDoBanco() {
    auto regras = CriarBanco(NomeClasseBanco(banco_));
    if (regras && regras->Publica("FormatarBoleto"))
        regras->FormatarBoleto(t_, x_);
}

void Preenchimento::Instrucoes() {
    // The title's own lines are added exactly once: ahead of the generated ones for bank 329 on
    // the default layout, after them for every other title.
    auto proprias = [&] {
        for (int i = 0; i < t_.Instrucoes.Count(); ++i)
            instrucoes_.push_back(t_.Instrucoes[i]);
    };
    const bool qi = v_ == V::Padrao && banco_ == "329";
    if (qi)
        proprias();
    // The generated lines are opt-in. In this block a date of 0 means "not set", and an amount of
    // zero drops its line.
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
        const Currency zero;
        if (t_.DataProtesto != 0)
            instrucoes_.push_back("Protestar em " + Data(t_.DataProtesto));
        // A rebate without a date falls back to the due date, so this line always names a day; the
        // discount and interest lines below just leave out their date clause.
        if (t_.ValorAbatimento != zero)
            instrucoes_.push_back(
                "Conceder abatimento de " + Reais(t_.ValorAbatimento) + " para pagamento até " +
                Data(t_.DataAbatimento != 0 ? t_.DataAbatimento : t_.DataVencimento));
        if (t_.ValorDesconto != zero)
            instrucoes_.push_back("Conceder desconto de " + Reais(t_.ValorDesconto) +
                                  (t_.DataDesconto != 0
                                       ? " para pagamento até " + Data(t_.DataDesconto)
                                       : std::string()));
        if (t_.ValorMoraJuros != zero)
            instrucoes_.push_back(
                "Cobrar juros de " + Reais(t_.ValorMoraJuros) + " por dia de atraso" +
                (t_.DataMoraJuros != 0 ? " para pagamento a partir de " + Data(t_.DataMoraJuros)
                                       : std::string()));
    }
    if (!qi)
        proprias();
    const TqzCedente& c = t_.Cedente;
    const TqzEndereco& e = c.Endereco;
    const std::string endereco =
        e.Rua + ", " + e.Numero + " - " + e.CEP + " " + e.Bairro + " " + e.Cidade + " " + e.Estado;
    // Correspondent 320 adds the assignor's identification after all other lines. The default and
    // Caixa layouts also get the warning not to pay the assignor directly, the unregistered layout
    // gets the identification without it, and the Banestes layout gets neither.
    if (corr_ == "320" && (v_ == V::Padrao || v_ == V::Caixa)) {
        instrucoes_.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " +
                              c.RazaoSocial);
        instrucoes_.push_back(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
        instrucoes_.push_back(endereco);
    } else if (corr_ == "320" && v_ == V::SemRegistro) {
        instrucoes_.push_back(c.RazaoSocial + "CNPJ: " + c.NumeroCPFCGC);
        instrucoes_.push_back(endereco);
    }
}

// Chooses logo, name and size first, then writes the pictures, the name label, the bank code and
// the payment place. The later steps depend on the earlier ones: the default payment place caption
// uses the name as it was left for the label.
void Preenchimento::CabecalhoDaParte(const std::string& sufixo) {
    const bool entrega = sufixo == "Entrega";
    const std::string nomeLabel = "txtNomeBanco" + sufixo;
    // Every logo of the part is blanked; the bank's own is put back.
    std::string logo;
    // These starting values stand for Banestes, for the unregistered layout and for default-layout
    // banks that have no row in kCabecalhos.
    bool apagaNome = false;
    double tamanho = 10;
    switch (v_) {
        case V::Caixa:
            logo = "Caixa";
            apagaNome = true;
            if (!entrega)
                tamanho = 15;
            break;
        case V::Banestes:
            logo = "Banestes";
            break;
        case V::SemRegistro:
            logo = "399";
            break;
        case V::Padrao:
            for (const Cabecalho& c : kCabecalhos) {
                if (banco_ != c.banco)
                    continue;
                // A std::string must not be assigned a null pointer, and the row of bank 004 has
                // one: it is there only for its size.
                logo = c.logo ? c.logo : "";
                apagaNome = c.apagaNome;
                if (c.tamanho > 0)
                    tamanho = c.tamanho;
            }
            // On the delivery receipt bank 033 shows its name in place of the picture. The size
            // from its row stays, so the name prints at 15.
            if (entrega && banco_ == "033") {
                logo.clear();
                apagaNome = false;
            }
            // These two also lose the picture on the delivery receipt, but their name stays
            // blanked as the table says.
            if (entrega && (banco_ == "707" || banco_ == "224"))
                logo.clear();
            break;
    }
    // Only a printed part gets its picture.
    const bool impressa = !((entrega && !b_.QRBandComprovanteEntrega.Visible) ||
                            (sufixo == "2" && !b_.QRFichaRegistro.Visible));
    // Restaurar leaves pictures alone, so this loop has to touch every logo of the part. Skipping
    // the ones that do not match would leave the previous title's bank on a reused layout.
    for (const TBoleto::Logo& l : b_.Logos(sufixo)) {
        Image& img = b_.Imagem(l.nome);
        if (l.palavra == logo && impressa)
            img.LoadFromBytes(t_.Logo(l.texto));
        else
            img.Clear();
    }
    std::string nomeBanco = apagaNome ? std::string() : nomeBanco_;
    // The name label is optional in a layout. Without it the name is emptied here too, so the
    // payment place caption below does not mention it either.
    if (b_.Tem(nomeLabel)) {
        T(nomeLabel).Caption = nomeBanco;
        T(nomeLabel).Font.size = tamanho;
    } else {
        nomeBanco.clear();
    }

    // Bank code.
    std::string codigo = banco_ + "-" + conta_.Banco.Digito();
    // Fixed codes that replace the bank's own digit, on the default layout only. Bank 237 gets
    // "237-2" with correspondent 229, "237-4" with 707, and its own digit otherwise; 094 differs
    // between the delivery receipt and the other parts. No two conditions can hold together, so
    // their order is free.
    if (v_ == V::Padrao) {
        if (banco_ == "237" && corr_ == "229")
            codigo = "237-2";
        else if (banco_ == "094")
            codigo = entrega ? "094-9" : "094-1";
        else if (banco_ == "748")
            codigo = "748-X";
        else if (banco_ == "237" && corr_ == "707")
            codigo = "237-4";
        else if (banco_ == "329")
            codigo = "329-8";
    }
    Define("txtCodigoBanco" + sufixo, codigo);

    // Payment place.
    std::string legenda;
    switch (v_) {
        case V::Caixa:
            legenda = "Local de Pagamento";
            break;
        case V::Banestes:
            legenda =
                entrega ? "Local de Pagamento"
                        : "Local de Pagamento (Pagável preferencialmente em qualquer agência até o "
                          "vencimento)";
            break;
        case V::SemRegistro:
            legenda = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
            break;
        // Banks with a wording of their own are tested first; the last branch puts the bank's name
        // into the general sentence. For 237 the short caption applies only with correspondent 229
        // or 707.
        case V::Padrao:
            if (banco_ == "341")
                legenda = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
            else if (banco_ == "399")
                legenda = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
            else if (banco_ == "409")
                legenda = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
            else if (banco_ == "001" || banco_ == "329" ||
                     (banco_ == "237" && (corr_ == "229" || corr_ == "707")))
                legenda = "Local de Pagamento";
            else
                legenda = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " +
                          nomeBanco + ")";
            break;
    }
    Define("lblLocalPagamento" + sufixo, legenda);
    Label& local = T("txtLocalPagamento" + sufixo);
    // Bank 409 on the default layout prints the place exactly as the title has it; everywhere else
    // it is upper-cased.
    local.Caption =
        (v_ == V::Padrao && banco_ == "409") ? t_.LocalPagamento : AnsiUpperCase(t_.LocalPagamento);
    // The size is written for every bank, not just 001, so it does not depend on what the layout
    // held before. The delivery receipt keeps its own size.
    if (!entrega)
        local.Font.size = (v_ == V::Padrao && banco_ == "001") ? 7 : 8;
}

// The first rule that applies wins. The name is upper-cased before anything is appended, so the
// added text keeps its own case.
std::string Preenchimento::NomeCedente(const std::string& sufixo) const {
    const bool entrega = sufixo == "Entrega";
    const std::string nome = AnsiUpperCase(t_.Cedente.Nome);
    const std::string& doc = t_.Cedente.NumeroCPFCGC;
    if (v_ == V::SemRegistro) {
        if (corr_ == "707")
            return nome + " / BANCO DAYCOVAL S.A";
        return (!entrega && !doc.empty()) ? nome + "CNPJ: " + doc : nome;
    }
    // This comes before the correspondent rules, so on the Banestes layout only the registration
    // slip can carry a correspondent's addition.
    if (v_ == V::Banestes && sufixo != "2")
        return nome;
    if (corr_ == "707")
        return nome + " / BANCO DAYCOVAL S.A";
    // For example, name "Loja" with document "123" gives "LOJA      CNPJ: 123" on the three larger
    // parts and plain "LOJA" on the delivery receipt.
    if (corr_ == "637" && !entrega && !doc.empty())
        return nome + "      CNPJ: " + doc;
    return nome;
}

std::string Preenchimento::TituloInstrucoes(const std::string& sufixo) const {
    // Only an exact "S" names the guarantor; any other value, an empty one included, names the
    // beneficiary.
    const bool avalista = conta_.BoletoResponsabilidade == "S";
    if (v_ == V::Caixa) {
        // The registration slip's guarantor text differs from the other parts' only by the full
        // stop after "Avalista"; the beneficiary text is the same in both.
        if (sufixo == "2")
            return avalista ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                            : "Instruções (Texto de Responsabilidade do Beneficiário)";
        return avalista ? "Instruções (Texto de Responsabilidade do Sacador/Avalista)"
                        : "Instruções (Texto de Responsabilidade do Beneficiário)";
    }
    return avalista ? "Instruções (Todas as informações deste bloqueto são de exclusiva "
                      "responsabilidade do Sacador/Avalista.)"
                    : "Instruções (Todas as informações deste bloqueto são de exclusiva "
                      "responsabilidade do beneficiário.)";
}

// The delivery receipt has a shorter set of fields than the other parts and no instruction lines,
// so it does not go through CamposDaParte.
void Preenchimento::CamposDaEntrega() {
    const std::string s = "Entrega";
    Define("txtNomeCedente" + s, NomeCedente(s));
    Define("txtAgenciaCodigoCedente" + s, x_.AgenciaCodigoCedente);
    Define("txtDataVencimento" + s, Data(t_.DataVencimento));
    Define("txtNumeroDocumento" + s, t_.NumeroDocumento);
    // The processing date is the day of the filling, not a date of the title, so filling the same
    // title again on a later day prints another date.
    Define("txtDataProcessamento" + s, Data(velta::rtl::Date()));
    Define("txtNossoNumero" + s, x_.NossoNumero);
    Define("txtEspecieMoeda" + s,
           (v_ == V::SemRegistro || (v_ == V::Padrao && banco_ == "399")) ? "REAL" : "R$");
    Define("txtValorDocumento" + s, Valor(t_.ValorDocumento));
    Define("txtSacadoNome" + s, AnsiUpperCase(t_.Sacado.Nome));
}

// Element names are the field name plus the suffix `s`, which is empty, "2" or "3". Apart from the
// fields checked with Tem, a layout must have every name used for its variant in all three parts.
void Preenchimento::CamposDaParte(const std::string& s) {
    const bool padrao = v_ == V::Padrao;
    const bool semRegistro = v_ == V::SemRegistro;
    // Unregistered collection at bank 341 blanks the carteira, the discount, the other credits,
    // the charged amount and two labels further down.
    const bool itauSemRegistro = padrao && banco_ == "341" && t_.CobrancaRegistrada == 0;

    Define("txtNomeCedente" + s, NomeCedente(s));
    Label& endereco = T("txtEnderecoCedente" + s);
    // An address made only of spaces counts as none. The test trims a copy; the caption gets the
    // text untrimmed.
    const bool mostraEndereco = !semRegistro && !(v_ == V::Banestes && s == "3") &&
                                !velta::rtl::Trim(t_.Cedente.EnderecoCedente).empty();
    endereco.Caption = mostraEndereco ? t_.Cedente.EnderecoCedente : std::string();
    endereco.Visible = mostraEndereco;
    // A line under the name (the address, or the unregistered receipt's
    // address lines) moves the name up and makes it smaller, between the
    // field's heading and that line; otherwise it takes the whole field.
    Label& nome = T("txtNomeCedente" + s);
    // With a line below, the name runs from 20.9 to 23.9 at size 6.5; without one it runs from
    // 21.6 to 25.6 at size 8. The unregistered receipt counts as having one because its address
    // lines are filled at the end of this method.
    const bool linhaAbaixo = mostraEndereco || (semRegistro && s.empty());
    nome.Top = linhaAbaixo ? 20.9 : 21.6;
    nome.Height = linhaAbaixo ? 3 : 4;
    nome.Font.size = linhaAbaixo ? 6.5 : 8;
    Define("txtAgenciaCodigoCedente" + s, x_.AgenciaCodigoCedente);
    Define("txtDataVencimento" + s, Data(t_.DataVencimento));
    Define("txtDataDocumento" + s, Data(t_.DataDocumento));
    Define("txtNumeroDocumento" + s, t_.NumeroDocumento);
    // The registration slip's element is spelled "txtCip2", the others "txtCIP" and "txtCIP3". Not
    // every layout need have the field.
    DefineSeHouver(s == "2" ? "txtCip2" : "txtCIP" + s, conta_.CIP);
    Define("txtEspecieDocumento" + s, semRegistro                   ? std::string()
                                      : (padrao && banco_ == "399") ? std::string("PD")
                                                                    : x_.EspecieDocumento);
    // Any value other than adNao prints "S".
    Define("txtAceite" + s, semRegistro                                     ? std::string()
                            : t_.AceiteDocumento == TAceiteDocumento::adNao ? "N"
                                                                            : "S");
    Define("txtDataProcessamento" + s, semRegistro ? std::string() : Data(velta::rtl::Date()));
    Define("txtNossoNumero" + s, x_.NossoNumero);
    Define("txtUsoBanco" + s, x_.UsoBanco);
    // A copy, because the changes below must not reach x_, which the next part reads again.
    std::string carteira = x_.Carteira;
    // Tested on the carteira as the bank's rules left it, so a rewritten "101" no longer becomes
    // "RCR".
    if (padrao && banco_ == "033" && carteira == "101")
        carteira = "RCR";
    if (itauSemRegistro)
        carteira.clear();
    Define("txtCarteira" + s, carteira);
    Define("txtEspecieMoeda" + s, (semRegistro || (padrao && banco_ == "399")) ? "REAL" : "R$");
    Define("txtQuantidadeMoeda" + s, "");
    Define("txtValorMoeda" + s, "");
    Define("txtValorDocumento" + s, Valor(t_.ValorDocumento));
    Define("txtValorDescontoAbatimento" + s,
           itauSemRegistro ? std::string() : SeAcimaDeZero(t_.DescontoAbatimento));
    Define("txtValorDescontoAbatimentoB" + s, "");
    Define("txtValorMoraMulta" + s, "");
    Define("txtValorMoraMultaB" + s,
           itauSemRegistro ? std::string() : SeAcimaDeZero(t_.ValorOutrosCreditos));
    Define("txtValorCobrado" + s, itauSemRegistro ? std::string() : SeAcimaDeZero(t_.ValorCobrado));
    // No other branch writes these labels. A layout kept between titles gets their texts back from
    // Restaurar before the next filling.
    if (itauSemRegistro) {
        Define("lblOutrasDeducoes" + s, "");
        Define("lblOutrosAcrescimos" + s, "");
    }
    velta::report::Memo& memo = b_.Memo("txtInstrucoes" + s);
    // GerarPDF reads the lines back from the payer's receipt memo to fill MensagemInstrucao, so
    // they must be complete here.
    memo.Lines = instrucoes_;
    Define("lblInstrucoes" + s, TituloInstrucoes(s));

    const TqzPessoa& sacado = t_.Sacado;
    Define("txtSacadoNome" + s, AnsiUpperCase(sacado.Nome));
    // A payer whose registration type is neither person nor company keeps the number as stored,
    // with no prefix or mask. For a person, 12345678901 prints as "CPF: 123.456.789-01".
    std::string documento = sacado.NumeroCPFCGC;
    if (sacado.TipoInscricao == TTipoInscricao::tiPessoaFisica)
        documento = "CPF: " + FormatarMascara("!000\\.000\\.000\\-00;0; ", sacado.NumeroCPFCGC);
    else if (sacado.TipoInscricao == TTipoInscricao::tiPessoaJuridica)
        documento =
            "CNPJ: " + FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", sacado.NumeroCPFCGC);
    Define("txtSacadoCPFCGC" + s, documento);
    const TqzEndereco& e = sacado.Endereco;
    Define("txtSacadoRuaNumeroComplemento" + s,
           AnsiUpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento));
    Define("txtSacadoCEPBairroCidadeEstado" + s,
           AnsiUpperCase(FormatarMascara("00000-000;0; ", e.CEP) + "    " + e.Bairro + "    " +
                         e.Cidade + "    " + e.Estado));
    // CriarLayoutBoleto gives an unregistered 399 title the SemRegistro layout, so the second
    // condition matters when a caller builds a plain TBoleto itself, as ImagemBoleto does.
    Define("txtCodigoBaixa" + s,
           (semRegistro || (padrao && banco_ == "399" && t_.CobrancaRegistrada == 0))
               ? std::string()
               : x_.NossoNumero);
    // The name element stands for the whole group: a layout that has it must also have the heading
    // and the document field, or Define raises.
    if (b_.Tem("txtSacadoAvalistaNome" + s)) {
        const TqzPessoa& avalista = t_.SacadoAvalista;
        if (!avalista.Nome.empty()) {
            Define("lblSacadoAvalista" + s, "Sacador / Avalista ");
            Define("txtSacadoAvalistaNome" + s, AnsiUpperCase(avalista.Nome));
            Define("txtSacadoAvalistaCPFCGC" + s,
                   "CNPJ: " +
                       FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", avalista.NumeroCPFCGC));
        } else {
            Define("lblSacadoAvalista" + s, "");
            Define("txtSacadoAvalistaNome" + s, "");
            Define("txtSacadoAvalistaCPFCGC" + s, "");
        }
    }
    if (semRegistro) {
        Define("txtParcela" + s, t_.Parcela);
        // Only the payer's receipt of this layout has the assignor's address lines; they are what
        // the raised name above makes room for.
        if (s.empty()) {
            Define("txtCedenteRuaNumeroComplementoBairro", t_.Cedente.Endereco.Rua);
            Define("txtCedenteCEPEstado", t_.Cedente.Endereco.Complemento);
        }
    }
    // These elements are numbered from 1, so the receipt's empty suffix becomes "1" here:
    // txtChaveASBACE1, then 2 and 3.
    if (v_ == V::Banestes)
        Define("txtChaveASBACE" + std::string(s.empty() ? "1" : s),
               "CHAVE ASBACE: " + t_.ChaveASBACE);
}

}  // namespace

// The title and the layout are only borrowed for the call. An exception from a later step can
// leave the layout partly filled; LayoutGuardado restores a kept layout before using it again.
void PreencherBoleto(TqzTitulo& titulo, TBoleto& boleto) {
    Preenchimento(titulo, boleto).Executar();
}

// LayoutGuardado compares this result with the kept layout's Variante to decide whether it can be
// reused, so both must follow the same rules.
TBoleto::TVariante VarianteDoLayout(const TqzTitulo& titulo) {
    const std::string banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
    // A registered 399 title passes this test by and ends on the default layout.
    if (banco == "399" && titulo.CobrancaRegistrada == 0)
        return V::SemRegistro;
    if (banco == "104")
        return V::Caixa;
    if (banco == "021")
        return V::Banestes;
    return V::Padrao;
}

// The caller owns the layout. Each class must report the variant of its case, or LayoutGuardado
// would never recognise the kept one and would build a new layout for every title.
std::unique_ptr<TBoleto> CriarLayoutBoleto(const TqzTitulo& titulo) {
    switch (VarianteDoLayout(titulo)) {
        case V::SemRegistro:
            return std::make_unique<TBoletoSemRegistro>();
        case V::Caixa:
            return std::make_unique<TBoleto104>();
        case V::Banestes:
            return std::make_unique<TBoleto021>();
        case V::Padrao:
            break;
    }
    return std::make_unique<TBoleto>();
}
