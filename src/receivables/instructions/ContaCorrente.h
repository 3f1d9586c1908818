#pragma once

// TContaCorrente: a bank account loaded by its key, with its bank and
// agency (the account a species change credits).

#include <string>

class TContaCorrente {
public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    std::string descricaoConta;
    std::string nomeBanco;
    std::string codigoAgencia;
    std::string nomeAgencia;

    // Every field from the account `chave`; an unknown key empties them.
    void carregaDados(double chave);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};
