#pragma once

// The clients' expedition files after a send, as both electronic-document
// consoles queue them: for each invoice whose client asks for it (an active
// expedition layout), the shipped boxes in the client's layout written to a
// file of the private temporary folder named from the note's digits, queued
// by e-mail (the company's expedition auto text, process 7) to each billing
// address of the client with the file attached, and deleted. A layout
// refused, an invoice without data, a client without address or a format
// the database rejects is a red line; the next invoice follows.

#include <string>

#include "edoc/common/IntegracoesPagamento.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

// A console's queries and state of its expedition run.
struct EstadoExpedicaoConsole {
    velta::db::Query& verificaLayout;
    velta::db::Query& layoutCampos;
    // The client's billing addresses (EMAIL; parameters ID_ENTIDADE and
    // CODIGO_EMPRESA).
    velta::db::Query& email;
    // 1 once a file was built, 0 after any red line.
    int& controlaExibicao;
    // The company has the expedition auto text.
    bool& existeAutoTexto;
    // The column being written ("N - name"), for the format message.
    std::string& campoLayoutAtual;
    LogIntegracao log;
};

// The run over the invoices of `query` (ID_NOTA_FISCAL, NUMERO_DOCUMENTO,
// CODIGO_EMPRESA), its closing line when a file was queued.
void EnviarArquivosExpedicao(EstadoExpedicaoConsole& e, velta::db::Dataset& query);
// One invoice's file in the layout of `campos`, queued to each address.
void GerarArquivoExpedicao(EstadoExpedicaoConsole& e, velta::db::Dataset& campos,
                           const std::string& numeroNota, double codigoEmpresa, double idLayout,
                           double idNotaFiscal, double idEntidadeDest);
// One queued e-mail of the file (notification and attachment together or
// not at all, never committing the caller's transaction).
void NotificarArquivoExpedicao(EstadoExpedicaoConsole& e, const std::string& arquivo,
                               const std::string& destinatario, double codigoEmpresa,
                               const std::string& chave, const std::string& numeroPedido);
