#pragma once

// The e-mail re-send of service invoices through the document server, as
// both electronic-document consoles do it: the check of the selection and
// the e-mail of one NFS-e to each billing address ("FA") of its taker.

#include <functional>
#include <string>

class TManagerEdoc;
namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

// Walks the selection from its current row: rows not authorised or
// cancelled are refused by number ("Para a(s) NFSe(s) ... não é permitido
// envio de email! ..."), no row at all with "Atenção! Selecione uma NFS-e
// para prosseguir! "; each warning is shown and aborts.
void VerificaSelecaoReenviarEmailNFSe(velta::db::Dataset& selecao);

// The company and the console's log for one e-mail.
struct ContextoEmailNFSe {
    TManagerEdoc* servidor = nullptr;
    std::string cnpj;
    std::string cidade;
    double codigoEmpresa = 0;
    std::function<void(const std::string&, int)> log;
};

// One POST of "nfse/email" per billing address of the taker (the addresses
// from `emails`, whose SQL is sqlEmailNFSe); none logs in red.
void EnviarEmailNFSe(const ContextoEmailNFSe& contexto, velta::db::Query& emails,
                     double id_nota_fiscal, double id_entidade_dest,
                     const std::string& numero_documento, const std::string& nome_dest);
