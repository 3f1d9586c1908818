#pragma once

// Short names the bank rule units share: the account, beneficiary and title
// fields the rules combine, and the digit rule of the Bradesco family.

#include <memory>
#include <string>
#include <string_view>

#include "boleto/engine/qzRegistroBancos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace qzregras {

inline const TqzContaBancaria& Conta(const TqzTitulo& t) {
    return t.Cedente.ContaBancaria;
}
inline const std::string& Ag(const TqzTitulo& t) {
    return Conta(t).CodigoAgencia;
}
inline const std::string& DigAg(const TqzTitulo& t) {
    return Conta(t).DigitoAgencia;
}
inline const std::string& NumConta(const TqzTitulo& t) {
    return Conta(t).NumeroConta;
}
inline const std::string& DigConta(const TqzTitulo& t) {
    return Conta(t).DigitoConta;
}
inline const std::string& Posto(const TqzTitulo& t) {
    return Conta(t).PostoAgencia;
}
inline const std::string& Corr(const TqzTitulo& t) {
    return Conta(t).BancoCorrespondente;
}
inline const std::string& Ced(const TqzTitulo& t) {
    return t.Cedente.CodigoCedente;
}
inline const std::string& DigCed(const TqzTitulo& t) {
    return t.Cedente.DigitoCodigoCedente;
}
inline const std::string& Conv(const TqzTitulo& t) {
    return t.Cedente.CodigoConvenio;
}
inline const std::string& NN(const TqzTitulo& t) {
    return t.NossoNumero;
}
inline const std::string& Cart(const TqzTitulo& t) {
    return t.Carteira;
}
inline std::string Uso(const TqzTitulo& t) {
    return velta::rtl::Trim(Conta(t).UsoBanco);
}
inline int Tam(std::string_view s) {
    return velta::rtl::Length(s);
}
// The first `n` characters.
inline std::string Inicio(std::string_view s, int n) {
    return velta::rtl::Copy(s, 1, n);
}

// The numbers of the free field, zero-filled to their slot and refused when
// they do not fit it (the digit rules and the display texts keep Z).
inline std::string ZNN(const TqzTitulo& t, int n) {
    return Z(NN(t), n, "nosso número");
}
inline std::string ZAg(const TqzTitulo& t, int n) {
    return Z(Ag(t), n, "agência");
}
inline std::string ZDigAg(const TqzTitulo& t, int n) {
    return Z(DigAg(t), n, "dígito da agência");
}
inline std::string ZConta(const TqzTitulo& t, int n) {
    return Z(NumConta(t), n, "conta");
}
inline std::string ZDigConta(const TqzTitulo& t, int n) {
    return Z(DigConta(t), n, "dígito da conta");
}
inline std::string ZCart(const TqzTitulo& t, int n) {
    return Z(Cart(t), n, "carteira");
}
inline std::string ZCed(const TqzTitulo& t, int n) {
    return Z(Ced(t), n, "código do cedente");
}
inline std::string ZDigCed(const TqzTitulo& t, int n) {
    return Z(DigCed(t), n, "dígito do cedente");
}
inline std::string ZConv(const TqzTitulo& t, int n) {
    return Z(Conv(t), n, "convênio");
}
inline std::string ZPosto(const TqzTitulo& t, int n) {
    return Z(Posto(t), n, "posto da agência");
}

// Bradesco's digit: remainder 1 gives "P", 0 gives "0", otherwise 11 - r.
std::string DigitoB(std::string_view s);
// The beneficiary code's width in the agency text: 7, or its length.
int LarguraCedente(const TqzTitulo& t);
// The bank-use text of banks 329, 748 and 094: Z(UsoBanco, 7) when filled.
void UsoBancoZ7(const TqzTitulo& t, TqzTextosBoleto& x);

// Display texts shared by two banks each: 246 and 212; 457 and 274.
void FormatarAbcOriginal(const TqzTitulo& t, TqzTextosBoleto& x);
void FormatarUy3Bmp(const TqzTitulo& t, TqzTextosBoleto& x);

}  // namespace qzregras

// The agency, wallet and agreement family (707, 246, 212, 643, 224, 604):
// one digit and one free field.
template <class Base>
class TqzBancoFamiliaConvenio : public Base {
public:
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        using namespace qzregras;
        return Modulo10(Z(Ag(t), 4) + Z(Cart(t), 3) + Z(NN(t), 10));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        using namespace qzregras;
        return ZAg(t, 4) + ZCart(t, 3) + ZConv(t, 7) + ZNN(t, 10) + CalcularDigitoNossoNumero(t);
    }
};

// The wallet and account family (329, 457, 274): Bradesco's digit over
// wallet and nosso número, and agency, wallet, nosso número and account in
// the free field.
template <class Base>
class TqzBancoFamiliaConta : public Base {
public:
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        using namespace qzregras;
        return DigitoB(Z(Cart(t), 2) + Z(NN(t), 11));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        using namespace qzregras;
        return ZAg(t, 4) + ZCart(t, 2) + ZNN(t, 11) + ZConta(t, 7) + "0";
    }
};

// Registration routine of one bank unit.
#define VELTA_REGISTRA_BANCO(NNN)                                                          \
    void Registrar_qzCob##NNN() {                                                          \
        RegistrarBanco("TqzBanco" #NNN,                                                    \
                       [] { return std::unique_ptr<TqzBancoRegras>(new TqzBanco##NNN); }); \
    }
